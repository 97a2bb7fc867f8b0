#pragma once
// The missions' frame values and timelines, in the parts their scene scripts
// register them in. Times are ms from the registration of their table.
#include <string>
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

// Missions 2 (scene 8 "descent") and 3 (scene 22 "infinity"): a level timeline and a
// scenery timeline with the layer fades; the effect volumes are set before the timeline.
struct SceneryMission {
    MissionMusic music;
    std::vector<ParallaxLayer> parallax;
    Timeline level;
    Actions startScenery;  // "flow" := 0, layers hidden, the first scenery
    Timeline scenery;      // scenery and layer fades (mission 2: then the flow ramp's wave)
};
// Enemies to 58 s, then the waves of 60 s and 120 s with boss 746 and boss 717.
const SceneryMission& mission2();
// Enemies to 60 s, then wave 2 with the flow ramp, the cue and boss 753.
const SceneryMission& mission3();

// Mission 4, scene 21 "end".
struct Mission4 {
    MissionMusic music;
    std::vector<ParallaxLayer> parallax;
    std::string additiveLayer;  // the tile layer drawn with additive blending
    Actions start;              // "flow" := 5, "end5" hidden, the first scenery
    Timeline level;             // the flow ramp, boss 917 at 93 s, boss 919 at 192 s
};
const Mission4& mission4();

// Mission 5, scene 25 "boss alley".
struct Mission5 {
    MissionMusic music;
    std::vector<ParallaxLayer> parallax;
    Actions hideLayers;
    Timeline level;
};
const Mission5& mission5();

}  // namespace scripts::missions
