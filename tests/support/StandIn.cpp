/*
 * Registers Inert, a script that does nothing, under a type's script name, so that type's actors
 * run it instead of their own.
 */
#include "support/StandIn.h"

#include <deque>
#include <string>

#include "engine/behavior/ScriptClass.h"
#include "runtime/ClassInfo.h"

namespace testsupport {

const runtime::ClassInfo& Inert::staticClassInfo() {
    static const runtime::ClassInfo info =
        runtime::ClassBuilder<Inert>("testsupport.Inert").base<tessark::behavior::ActorScript>().noFactory().build();
    return info;
}

void standInFor(int typeID) {
    static std::deque<tessark::behavior::ScriptClass> classes;  // the registry keeps references
    tessark::behavior::ScriptBuilder<Inert> b("scripts.ActorEvents_" + std::to_string(typeID));
    classes.push_back(b.build());
    tessark::behavior::ScriptRegistry::add(classes.back());
}

}  // namespace testsupport
