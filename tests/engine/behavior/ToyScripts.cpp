/*
 * Declares the attribute and custom-event tables of the three test scripts under their "scripts."
 * names, then adds each class to the script registry.
 */
#include "ToyScripts.h"

namespace behaviortest {

TESSARK_SCRIPT_TABLE(Toy, "scripts.Toy", s) {
    s.attr("Count", &Toy::_Count)
        .attr("Speed", &Toy::_Speed)
        .attr("On", &Toy::_On)
        .attr("Label", &Toy::_Label)
        .attr("Tint", &Toy::_Tint, "color")
        .attr("Key", &Toy::_Key, "control")
        .attr("Items", &Toy::_Items)
        .attr("Table", &Toy::_Table)
        .attr("Boom", &Toy::_Boom)
        .attr("Face", &Toy::_Face)
        .attr("Kind", &Toy::_Kind)
        .attr("Team", &Toy::_Team)
        .attr("Target", &Toy::_Target)
        .attr("Stage", &Toy::_Stage)
        .event("ping", &Toy::_customEvent_ping)
        .event("fail", &Toy::_customEvent_fail);
}

TESSARK_SCRIPT_TABLE(Quiet, "scripts.Quiet", s) { (void)s; }

// The declared name "Left speed" keeps a space that the field name lacks.
TESSARK_SCRIPT_TABLE(Mover, "scripts.Mover", s) { s.attr("Left speed", &Mover::_Leftspeed); }

void registerToyScripts() {
    ScriptRegistry::add<Toy>();
    ScriptRegistry::add<Quiet>();
    ScriptRegistry::add<Mover>();
}

}  // namespace behaviortest
