/*
 * Builds stage 3's row as the third template with only its death chain replaced: at 0 ms it hides
 * "ctvrtA" and shows "tech", runs the boss explosions, then at 4000 ms dims "tech", shows "end1",
 * creates stage 1012 and recycles the boss at 4200 ms.
 */
#include "scripts/bosses/FinalBossStage3.h"

#include <array>

#include "scripts/bosses/BossParts.h"

namespace scripts::bosses {

namespace {

using namespace parts;
using tessark::behavior::Script;

constexpr int FINAL_STAGE_4 = 1012;

constexpr auto DEATH_1010 =
    joined(std::array{fadeLayer(0, "ctvrtA", 0.0), fadeLayer(0, "tech", 1.0)}, BOSS_EXPLOSIONS,
           std::array{fadeLayer(4000, "tech", 0.1), fadeLayer(4000, "end1", 1.0),
                      createAt(4000, FINAL_STAGE_4, 360, 8600, Script::MIDDLE), recycleBoss(4200)});

}  // namespace

const BossRow& row1010() {
    static const BossRow r = [] {
        BossRow r = thirdTemplate();
        r.death.steps = DEATH_1010;
        return r;
    }();
    return r;
}

TESSARK_SCRIPT_TABLE(ActorEvents_1010, "scripts.ActorEvents_1010", t) { describe(t); }

}  // namespace scripts::bosses
