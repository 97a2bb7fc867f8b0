/*
 * Registers every designer behaviour class with the script registry. There is one add per class;
 * each class brings its own table name.
 */
#include "scripts/design/DesignClasses.h"

#include "scripts/design/CameraFollow.h"
#include "scripts/design/Design_40_40_bublibubli.h"
#include "scripts/design/Design_477_477_blink.h"
#include "scripts/design/Design_65_65_Combos.h"
#include "scripts/design/Design_7_7_Alwaysactiveandkill.h"
#include "scripts/design/SmallBehaviours.h"

namespace scripts::design {

void registerDesignClasses() {
    using tessark::behavior::ScriptRegistry;
    // The two camera classes share a base, but each is added on its own, because each has its own
    // table and name.
    ScriptRegistry::add<Design_83_83_CameraFollow>();
    ScriptRegistry::add<Design_6_6_GridCameraFollow>();
    ScriptRegistry::add<Design_7_7_Alwaysactiveandkill>();
    ScriptRegistry::add<Design_65_65_Combos>();
    ScriptRegistry::add<Design_477_477_blink>();
    ScriptRegistry::add<Design_477_477_filtercalled>();
    ScriptRegistry::add<Design_475_475_filters>();
    ScriptRegistry::add<Design_40_40_bublibubli>();
    ScriptRegistry::add<Design_30_30_BackgroundMusic>();
    ScriptRegistry::add<Design_150_150_scoring>();
    // The bounty class carries only an attribute, yet it is still registered, so scenes that use
    // it can create it.
    ScriptRegistry::add<Design_327_327_Bounty>();
}

}  // namespace scripts::design
