#pragma once
#include <memory>

#include "engine/behavior/Script.h"
#include "runtime/Object.h"
#include "scripts/MyAssets.h"

namespace scripts {

// A plain holder of the settings object and a script; nothing in the game makes one.
class MyScripts : public runtime::Object {
    RUNTIME_CLASS(MyScripts)
public:
    std::shared_ptr<MyAssets> a;
    std::shared_ptr<tessark::behavior::Script> s;

    static void registerClasses();
};

}  // namespace scripts
