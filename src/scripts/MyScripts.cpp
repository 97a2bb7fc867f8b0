/*
 * Builds the runtime description of MyScripts, which exposes fields "a" and "s" by name, and adds
 * the class to the global class registry.
 */
#include "scripts/MyScripts.h"

#include "runtime/ClassRegistry.h"

namespace scripts {

const runtime::ClassInfo& MyScripts::staticClassInfo() {
    static const runtime::ClassInfo info =
        runtime::ClassBuilder<MyScripts>("scripts.MyScripts").field("a", &MyScripts::a).field("s", &MyScripts::s).build();
    return info;
}

void MyScripts::registerClasses() { runtime::ClassRegistry::global().add<MyScripts>(); }

}  // namespace scripts
