/*
 * Declares the two second-template bosses, 717 and 1008, as thin subclasses of one script class.
 * That class maps nine custom events onto the pattern functions and publishes twenty attributes.
 * Each subclass only picks its row, row717 or row1008, so behaviour, timetable and events are
 * shared and only the death chain differs.
 */
#pragma once
// The second-template bosses: the mission-2 boss 717 and the final boss's second
// stage 1008. Both glide down into place, stand still and fire nine patterns from
// a 38 s timetable; they differ only in their death chains.
#include "scripts/bosses/BossScript.h"
#include "scripts/bosses/FirstTemplatePatterns.h"
#include "scripts/bosses/SecondTemplatePatterns.h"

namespace scripts::bosses {

const BossRow& row717();
const BossRow& row1008();

class SecondTemplateBoss : public BossScript {
public:
    using BossScript::BossScript;
    // The frame, and `_kilrep` cleared every 5 s (nothing reads it).
    void init() override;

    void _customEvent_Phase1() { patterns2::phase1(*this); }
    // The "Phase2" event runs the first template's p2 rather than a patterns2 function, the same
    // p2 the timetable uses.
    void _customEvent_Phase2() { patterns::p2(*this); }
    void _customEvent_Phase3() { patterns2::phase3(*this); }
    void _customEvent_Phase4() { patterns2::phase4(*this); }
    void _customEvent_Phase5() { patterns2::phase5(*this); }
    void _customEvent_Phase6() { patterns2::phase6(*this); }
    void _customEvent_Phase6b() { patterns2::phase6b(*this); }
    void _customEvent_Phase7() { patterns2::phase7(*this); }
    void _customEvent_Phase7b() { patterns2::phase7b(*this); }

    template <class T>
    static void describe(ScriptBuilder<T>& t) {
        // The second list is the first in reverse order.
        publishAttributes(t,
                          {Attr::HP, Attr::explo, Attr::velocity, Attr::fire, Attr::delaydead, Attr::delay,
                           Attr::speed, Attr::phase, Attr::uhel, Attr::uhel2, Attr::angplus, Attr::angdva,
                           Attr::inistep, Attr::kilrep, Attr::force, Attr::count2, Attr::count, Attr::count4,
                           Attr::count3, Attr::uhel3},
                          {Attr::uhel3, Attr::count3, Attr::count4, Attr::count, Attr::count2, Attr::force,
                           Attr::kilrep, Attr::inistep, Attr::angdva, Attr::angplus, Attr::uhel2, Attr::uhel,
                           Attr::phase, Attr::speed, Attr::delay, Attr::delaydead, Attr::fire, Attr::velocity,
                           Attr::explo, Attr::HP});
        // Death is BossScript's own handler, and the nine phase events are registered from Phase7b
        // down to Phase1.
        t.event("Death", &BossScript::_customEvent_Death)
            .event("Phase7b", &SecondTemplateBoss::_customEvent_Phase7b)
            .event("Phase7", &SecondTemplateBoss::_customEvent_Phase7)
            .event("Phase6b", &SecondTemplateBoss::_customEvent_Phase6b)
            .event("Phase6", &SecondTemplateBoss::_customEvent_Phase6)
            .event("Phase5", &SecondTemplateBoss::_customEvent_Phase5)
            .event("Phase4", &SecondTemplateBoss::_customEvent_Phase4)
            .event("Phase3", &SecondTemplateBoss::_customEvent_Phase3)
            .event("Phase2", &SecondTemplateBoss::_customEvent_Phase2)
            .event("Phase1", &SecondTemplateBoss::_customEvent_Phase1);
    }
};

// The constructor ignores its int argument and takes its row from row717(), built once.
class ActorEvents_717 : public SecondTemplateBoss {
    TESSARK_SCRIPT(ActorEvents_717)
    ActorEvents_717(int, tessark::models::Actor* a, tessark::Engine* e) : SecondTemplateBoss(a, e, row717()) {}
};

// The same as 717 but with row1008(), whose death chain creates the third stage.
class ActorEvents_1008 : public SecondTemplateBoss {
    TESSARK_SCRIPT(ActorEvents_1008)
    ActorEvents_1008(int, tessark::models::Actor* a, tessark::Engine* e) : SecondTemplateBoss(a, e, row1008()) {}
};

}  // namespace scripts::bosses
