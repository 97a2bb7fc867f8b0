#pragma once
#include "engine/behavior/Script.h"

namespace tessark::behavior {

// A behaviour of the scene. A plain one also stands in for a script whose class is missing.
class SceneScript : public Script {
    RUNTIME_CLASS(SceneScript)

public:
    explicit SceneScript(Engine* engine) : Script(engine) {}
    // The form the behaviour model creates scene scripts with (the number is unused).
    SceneScript(int, Engine* engine) : Script(engine) {}
};

}  // namespace tessark::behavior
