/*
 * Builds the last stage's row from the ring boss row with its own death chain, and defines the
 * three steps that chain calls. After the ring explosions, the chain books the score and unlocks
 * at 4000 ms, updates the best at 4100 ms, switches to the menu hub at 4200 ms and recycles the
 * boss at 4300 ms.
 */
#include "scripts/bosses/FinalBossLastStage.h"

#include "scripts/GameScript.h"
#include "scripts/bosses/BossParts.h"

namespace scripts::bosses {

namespace {

constexpr int MENU_HUB = 23;
constexpr double LEAVE_SECONDS = 1;
constexpr double ENTER_SECONDS = 2;
constexpr std::uint32_t BLACK = 0;
constexpr std::uint32_t WHITE = 0xFFFFFF;

// The 100 ms gap puts bookMission5 before bookBest5, which reads the "M5last" value the first one
// writes.
constexpr auto DEATH_1012 = parts::joined(ringboss::RING_EXPLOSIONS,
                                          std::to_array<ChainStep>({callAt(4000, ActorEvents_1012::bookMission5),
                                                                    callAt(4100, ActorEvents_1012::bookBest5),
                                                                    callAt(4200, ActorEvents_1012::returnToMenuHub),
                                                                    recycleBoss(4300)}));

}  // namespace

const BossRow& row1012() {
    // Built once on first call; the static outlives every boss script, which keeps a reference to
    // its row.
    static const BossRow r = ringboss::ringBossRow(DEATH_1012);
    return r;
}

void ActorEvents_1012::bookMission5(BossScript& b) {
    b.setGameAttribute("M5last", b.getGameAttribute("score"));
    for (const char* unlock : {"d3unlock", "M6unlock", "f3unlock"}) b.setGameAttribute(unlock, runtime::Value(true));
}

// A best score never booked counts as 0, so the first finish is booked as the best.
void ActorEvents_1012::bookBest5(BossScript& b) {
    // Example: last 1200 over best 900 books 1200; an equal score leaves the best as it is, since
    // the test is strict.
    double last = gameNumber(b, "M5last");
    if (last > gameNumber(b, "M5best")) b.setGameAttribute("M5best", runtime::Value(last));
}

void ActorEvents_1012::returnToMenuHub(BossScript& b) {
    // Fades out over 1 s in black, then fades in over 2 s in white.
    b.switchScene(MENU_HUB, Script::createFadeOut(LEAVE_SECONDS, BLACK), Script::createFadeIn(ENTER_SECONDS, WHITE));
}

TESSARK_SCRIPT_TABLE(ActorEvents_1012, "scripts.ActorEvents_1012", t) { describe(t); }

}  // namespace scripts::bosses
