/*
 * Wires the third-template bosses. ATTACKS maps each ThirdAttack value to its pattern function,
 * and call<...> turns a list of attacks into a timetable task that runs them through the virtual
 * attack(). The row's timetable gets FIRST_CYCLE, 0, CYCLE_MS and LATER_CYCLE. FIRST_CYCLE is
 * LATER_CYCLE with only its last task replaced. row753 and row1048 are built once from
 * thirdTemplate(). 1048 changes start values, damage rules, HP divisor and the death steps.
 */
#include "scripts/bosses/ThirdTemplateBoss.h"

#include <array>

#include "scripts/bosses/BossParts.h"

namespace scripts::bosses {

namespace {

using namespace parts;
using tessark::behavior::Script;
using A = ThirdAttack;

// In the order of ThirdAttack.
constexpr std::array<Pattern, 16> ATTACKS{
    patterns::p1, third::p2,  third::p3,  third::p3b,     third::p4,     third::p5,  third::p6,      third::p7,
    third::p8,    third::p9,  third::p10, third::phase6,  third::phase6b, third::p11, third::phase6c, third::phase6d};

// A timetable task: the attacks in order, through the boss's attack().
template <A... attacks>
void call(BossScript& b) {
    // The cast is unchecked, so a task made by call must only run on a ThirdTemplateBoss. The fold
    // runs the attacks left to right in one call: call<P3, P3b> fires P3, then P3b.
    auto& boss = static_cast<ThirdTemplateBoss&>(b);
    (boss.attack(attacks), ...);
}

// _target starts at 512, the value P3's spread and P3b's stream take as their stop mark. A P3b
// started before anything changes _target fires once and stops.
constexpr auto START = std::to_array<AttrValue>({{Attr::force, 40},
                                                 {Attr::force2, 40},
                                                 {Attr::force1, 12},
                                                 {Attr::target, 512},
                                                 {Attr::velocity, 0},
                                                 {Attr::fire, 0},
                                                 {Attr::HP, 10000},
                                                 {Attr::delaydead, 1}});
// The survival copy's start values come from START, with 1000 passed to withHP.
constexpr auto START_1048 = withHP(START, 1000);

// The glide in, at rest from 2 s.
constexpr auto GLIDE_IN = std::to_array<LadderStep>({{1000, 12},
                                                     {1100, 10},
                                                     {1200, 8},
                                                     {1300, 7},
                                                     {1400, 6},
                                                     {1500, 5},
                                                     {1600, 4},
                                                     {1700, 3},
                                                     {1800, 2},
                                                     {1900, 1},
                                                     {2000, 0}});

// A 57-second cycle after the first; entries due together run in this order.
constexpr auto LATER_CYCLE = std::to_array<TimetableEntry>({{2000, call<A::P3>},
                                                            {2000, call<A::P9>},
                                                            {4000, call<A::P9>},
                                                            {6000, call<A::P9>},
                                                            {7500, call<A::P7>},
                                                            {8000, call<A::P7>},
                                                            {8500, call<A::P7>},
                                                            {9500, call<A::P3>},
                                                            {9500, call<A::P9>},
                                                            {11000, call<A::P9>},
                                                            {12500, call<A::P9>},
                                                            {14500, call<A::P7>},
                                                            {15000, call<A::P7>},
                                                            {15500, call<A::P7>},
                                                            {16000, call<A::P8>},
                                                            {16600, call<A::P8>},
                                                            {16600, call<A::P1>},
                                                            {17200, call<A::P8>},
                                                            {18000, call<A::P8>},
                                                            {18600, call<A::P8>},
                                                            {18600, call<A::P1>},
                                                            {19000, call<A::P7>},
                                                            {19200, call<A::P8>},
                                                            {19500, call<A::P7>},
                                                            {20000, call<A::P7>},
                                                            {22000, call<A::P3, A::P3b>},
                                                            {28000, call<A::P8>},
                                                            {28500, call<A::P8>},
                                                            {28800, call<A::P10>},
                                                            {33000, call<A::Phase6, A::Phase6b>},
                                                            {33000, call<A::P11>},
                                                            {35000, call<A::P11>},
                                                            {37000, call<A::P11>},
                                                            {39000, call<A::Phase6c, A::Phase6d>},
                                                            {40000, call<A::P10>},
                                                            {42000, call<A::P10>},
                                                            {44000, call<A::Phase6, A::Phase6b>},
                                                            {46000, call<A::P11>},
                                                            {48000, call<A::P11>},
                                                            {50000, call<A::Phase6c, A::Phase6b>}});

// The first cycle closes with a P11 that the later ones leave out.
constexpr auto FIRST_CYCLE = [] {
    // Built at compile time. Only the task of the last entry (due at 50000) is replaced, so both
    // cycles keep the same times.
    auto cycle = LATER_CYCLE;
    cycle.back().first = call<A::Phase6c, A::Phase6b, A::P11>;
    return cycle;
}();

// The later cycle's last entry is at 50000, inside this 57000 length.
constexpr int CYCLE_MS = 57000;

// The mission boss takes the plain TORPEDO rule. 1048 swaps in the latched torpedo pair.
constexpr auto DAMAGE = std::to_array<DamageRule>({MAIN_GUN, TORPEDO, CONTACT, DRONE, POD, SECONDARY});
// Both torpedo groups share the one latch; the second listener comes last.
constexpr auto DAMAGE_1048 =
    std::to_array<DamageRule>({MAIN_GUN, LATCHED_TORPEDO, CONTACT, DRONE, POD, SECONDARY, LATCHED_TORPEDO_2});

// The actor type created at the boss late in the mission boss's death chain.
constexpr int RESULTS_M3 = 1001;
// Sound passed first to the death record in thirdTemplate().
constexpr int BOSS_BLAST_SOUND = 860;

// BOSS_EXPLOSIONS, then RESULTS_M3 created at the boss on the front layer at 4000, then the boss
// recycled at 4200.
constexpr auto DEATH =
    joined(BOSS_EXPLOSIONS, std::array{createAtBoss(4000, RESULTS_M3, Script::FRONT), recycleBoss(4200)});
// The survival copy creates nothing. It sets bossalive false at 1000 and recycles at the same
// 4200.
constexpr auto DEATH_1048 = joined(BOSS_EXPLOSIONS, std::array{setFalse(1000, "bossalive"), recycleBoss(4200)});

}  // namespace

// Indexes ATTACKS by the enum's value, so ATTACKS must keep ThirdAttack's order. Being virtual, a
// subclass can route an attack elsewhere.
void ThirdTemplateBoss::attack(ThirdAttack a) { ATTACKS[std::size_t(a)](*this); }

// The mission-3 row that the other rows copy and edit.
BossRow thirdTemplate() {
    BossRow r;
    r.startValues = START;
    r.entryPose = false;
    // Enters moving down at 14; GLIDE_IN steps the speed down to 0 by 2000.
    r.startYVelocity = 14;
    r.ladder = GLIDE_IN;
    // First cycle, its start, the period, and the table for each cycle after the first.
    r.timetable = {FIRST_CYCLE, 0, CYCLE_MS, LATER_CYCLE};
    r.reward = {100, -50};
    r.damage = DAMAGE;
    // The mission boss uses 100; the survival copy 10.
    r.hpDivisor = 100;
    // The death record: blast sound, 6, and the DEATH steps.
    r.death = {BOSS_BLAST_SOUND, 6, DEATH};
    return r;
}

// Built on the first call and shared by every 753 boss.
const BossRow& row753() {
    static const BossRow r = thirdTemplate();
    return r;
}

const BossRow& row1048() {
    static const BossRow r = [] {
        BossRow r = thirdTemplate();
        r.startValues = START_1048;
        r.damage = DAMAGE_1048;
        r.hpDivisor = 10;
        // Only the steps are replaced; the sound and the other death fields stay as in the mission
        // row.
        r.death.steps = DEATH_1048;
        return r;
    }();
    return r;
}

// Both bosses bind the same events through describe, Death included.
TESSARK_SCRIPT_TABLE(ActorEvents_753, "scripts.ActorEvents_753", t) { describe(t); }
TESSARK_SCRIPT_TABLE(ActorEvents_1048, "scripts.ActorEvents_1048", t) { describe(t); }

}  // namespace scripts::bosses
