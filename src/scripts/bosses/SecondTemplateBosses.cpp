/*
 * Builds the rows of the two second-template bosses from one function: the same start values, 3.5
 * s descent, 38 s timetable, damage rules and death settings. row717 keeps the mission-2 death
 * chain. row1008 copies the row and swaps in a chain that cross-fades layers and creates the final
 * boss's third stage. Both rows are function-local statics, built on first call. init adds a 5 s
 * timer that zeroes `_kilrep`.
 */
#include "scripts/bosses/SecondTemplateBosses.h"

#include <array>

#include "engine/behavior/TimedTask.h"
#include "scripts/bosses/BossParts.h"

namespace scripts::bosses {

namespace {

using namespace parts;
using tessark::behavior::Script;
using tessark::behavior::TimedTask;

constexpr int RESULTS_M2 = 999;
constexpr int FINAL_STAGE_3 = 1010;
constexpr int BOSS_BLAST_SOUND = 860;
constexpr int KILREP_PERIOD = 5000;

constexpr auto START = std::to_array<AttrValue>(
    {{Attr::velocity, 0}, {Attr::fire, 0}, {Attr::HP, 13000}, {Attr::delaydead, 1}, {Attr::force, 40}});

// The glide down into place from a start velocity of 16: at rest from 3.5 s.
constexpr auto DESCENT = std::to_array<LadderStep>(
    {{1000, 10}, {1500, 8}, {1700, 6}, {1900, 4}, {2100, 3}, {2400, 2}, {2800, 1}, {3500, 0}});

using namespace patterns2;
// Thirteen entries in a 38 s cycle. p2 here is the first template's (patterns::p2), and the rest
// come from patterns2; the entries at 5000 and 13000 pair p2 with phase4.
constexpr auto TIMETABLE = std::to_array<TimetableEntry>({{2000, phase6},
                                                          {3000, phase6b},
                                                          {5000, patterns::p2, phase4},
                                                          {10000, phase6},
                                                          {11000, phase6b},
                                                          {13000, patterns::p2, phase4},
                                                          {18000, phase3},
                                                          {19000, phase3},
                                                          {20000, phase5},
                                                          {23000, phase1},
                                                          {26000, phase7, phase1},
                                                          {29000, phase1},
                                                          {33000, phase7b, phase4}});
constexpr int CYCLE = 38000;

constexpr auto DAMAGE = std::to_array<DamageRule>({MAIN_GUN, TORPEDO, CONTACT, DRONE, POD, SECONDARY});

// Both chains join BOSS_EXPLOSIONS with steps at 4 s and 4.2 s, creating the next actor at 4 s
// before recycleBoss at 4.2 s.
constexpr auto DEATH_717 =
    joined(BOSS_EXPLOSIONS, std::array{createAtBoss(4000, RESULTS_M2, Script::FRONT), recycleBoss(4200)});
// The final boss hands over to its third stage and cross-fades the backdrop.
constexpr auto DEATH_1008 =
    joined(std::array{fadeLayer(0, "descent1", 0.0), fadeLayer(0, "tech", 1.0)}, BOSS_EXPLOSIONS,
           std::array{fadeLayer(4000, "tech", 0.1), fadeLayer(4000, "ctvrtA", 1.0),
                      createAt(4000, FINAL_STAGE_3, 410, 8700, Script::MIDDLE), recycleBoss(4200)});

BossRow secondTemplate() {
    BossRow r;
    r.startValues = START;
    r.entryPose = false;
    r.startYVelocity = 16;
    r.ladder = DESCENT;
    r.timetable = {TIMETABLE, 0, CYCLE, TIMETABLE};
    r.reward = {100, -50};
    r.damage = DAMAGE;
    // Matches the starting HP: 13000 / 130 = 100.
    r.hpDivisor = 130;
    r.death = {BOSS_BLAST_SOUND, 6, DEATH_717};
    return r;
}

}  // namespace

const BossRow& row717() {
    static const BossRow r = secondTemplate();
    return r;
}

const BossRow& row1008() {
    static const BossRow r = [] {
        BossRow r = secondTemplate();
        // Swaps only the steps, so 1008 keeps 717's sound, the 6 and every other field.
        r.death.steps = DEATH_1008;
        return r;
    }();
    return r;
}

void SecondTemplateBoss::init() {
    BossScript::init();
    auto me = self();
    // Captures `self()` like the patterns' timers. Nothing clears `repeats`, so the reset runs
    // every 5 s for the boss's life.
    every(KILREP_PERIOD, [me](TimedTask&) { me->set(Attr::kilrep, 0); });
}

TESSARK_SCRIPT_TABLE(ActorEvents_717, "scripts.ActorEvents_717", t) { describe(t); }
TESSARK_SCRIPT_TABLE(ActorEvents_1008, "scripts.ActorEvents_1008", t) { describe(t); }

}  // namespace scripts::bosses
