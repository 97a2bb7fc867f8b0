#include "scripts/ScriptClasses.h"

#include "scripts/MyAssets.h"

namespace scripts {

void registerClasses() {
    MyAssets::registerClasses();
}

}  // namespace scripts
