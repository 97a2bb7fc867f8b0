#pragma once
#include "engine/behavior/ScriptClass.h"

namespace scripts::design {

// Every 500 ms a bubble puff at a random spot of the scene's bubble band.
class Design_40_40_bublibubli : public tessark::behavior::SceneScript {
    TESSARK_SCRIPT(Design_40_40_bublibubli)
    using SceneScript::SceneScript;

    double _xbubli = 0;  // where the last bubble was placed
    double _ybubli = 0;

    static constexpr int BUBBLE = 74;
    static constexpr double INTERVAL_MS = 500;
    static constexpr int LEFT = 5, RIGHT = 635, TOP = 9100, BOTTOM = 9590;

    void init() override;

private:
    void bubble();
};

}  // namespace scripts::design
