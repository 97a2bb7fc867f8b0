#pragma once
// The missions' frame values and timelines, in the parts their scene scripts
// register them in. Times are ms from the registration of their table.
#include <vector>

#include "scripts/missions/MissionScene.h"
#include "scripts/missions/Timeline.h"

namespace scripts::missions {

// Mission 1, scene 24 "ondricing".
struct Mission1 {
    MissionMusic music;
    std::vector<ParallaxLayer> parallax;
    Actions intro;         // the level-intro prop
    Timeline level;        // warning, boss music and boss first, then 15 s to 60 s and wave 2
    Actions startScenery;  // "flow" := 0 and the scenery in place at start
    Timeline scenery;      // one-shot and repeating scenery
    Timeline ramp;         // the flow steps from 175 s, then wave 3
};
const Mission1& mission1();

// Mission 2, scene 8 "descent".
struct Mission2 {
    MissionMusic music;
    std::vector<ParallaxLayer> parallax;
    Timeline level;        // enemies to 58 s, then the waves of 60 s and 120 s
    Actions startScenery;  // "flow" := 0, "arrow back" hidden, the first scenery
    Timeline scenery;      // scenery and layer fades, then the flow ramp's wave
};
const Mission2& mission2();

// Mission 5, scene 25 "boss alley".
struct Mission5 {
    MissionMusic music;
    std::vector<ParallaxLayer> parallax;
    Actions hideLayers;
    Timeline level;
};
const Mission5& mission5();

}  // namespace scripts::missions
