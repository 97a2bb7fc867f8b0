/*
 * Defines the rows of five bosses as constant data. firstTemplate is the base for 869, 1006 and
 * 1044, and midBoss is the base for 917 and 1050. Each variant copies its base and overwrites only
 * the fields it differs in: start values, first-pass timetable, damage table, HP divisor or death
 * chain. Start values, timetables, damage tables and death chains are constexpr arrays. Each row
 * accessor builds its row once in a function-local static and returns a reference that the boss
 * script holds for its whole life.
 */
#include "scripts/bosses/FirstTemplateBosses.h"

#include <array>
#include <limits>

#include "scripts/bosses/BossParts.h"

namespace scripts::bosses {

namespace {

using namespace patterns;
using namespace parts;
using tessark::behavior::Script;

constexpr double INF = std::numeric_limits<double>::infinity();

constexpr int RESULTS_M1 = 997;
constexpr int FINAL_STAGE_2 = 1008;
constexpr int BOSS_BLAST_SOUND = 860;

// A copy of a timetable that comes earlier.
template <std::size_t N>
constexpr std::array<TimetableEntry, N> earlier(std::array<TimetableEntry, N> table, int ms) {
    // No lower bound is checked: shifting TIMETABLE_M1 by 2000 moves its first entry from 4000 to
    // 2000 ms and its last from 19000 to 17000 ms.
    for (TimetableEntry& e : table) e.ms -= ms;
    return table;
}

// delaydead starts at 1; the death watch uses it as its guard so that Death is called once.
constexpr auto START_869 = std::to_array<AttrValue>({{Attr::velocity, 0},
                                                     {Attr::fire, 0},
                                                     {Attr::HP, 8000},
                                                     {Attr::delaydead, 1},
                                                     {Attr::force, 40},
                                                     {Attr::force2, 40},
                                                     {Attr::force3, 15}});
// Same values with 1000 HP, paired with divisor 10 so that the display still reads 100 at the
// start.
constexpr auto START_1044 = withHP(START_869, 1000);
constexpr auto START_917 = std::to_array<AttrValue>({{Attr::force, 40},
                                                     {Attr::force1, 30},
                                                     {Attr::force2, 30},
                                                     {Attr::force3, 14},
                                                     {Attr::velocity, 0},
                                                     {Attr::fire, 0},
                                                     {Attr::HP, 2000},
                                                     {Attr::delaydead, 1}});
constexpr auto START_1050 = withHP(START_917, 1000);

// Open-ended outer bands put any HP above 7500 in the first band and any below 2500 (including
// negative HP) in the third. Examples: 8000 falls in band one, 5000 in band two, 1000 in band
// three.
constexpr auto HP_BANDS = std::to_array<SwayBand>({{7500, INF, 1}, {2500, 7500, 2}, {-INF, 2500, 3}});

// The second half repeats the first with an 8000 ms offset (4000→12000, 9200→17200). The final
// entry fires phase3 and phase5 together.
constexpr auto TIMETABLE_M1 = std::to_array<TimetableEntry>({{4000, phase1},
                                                      {5000, phase2},
                                                      {6000, phase1},
                                                      {7000, phase2},
                                                      {7300, phase2},
                                                      {8000, phase4},
                                                      {8600, phase4_2},
                                                      {9200, phase4},
                                                      {12000, phase1},
                                                      {13000, phase2},
                                                      {14000, phase1},
                                                      {15000, phase2},
                                                      {15300, phase2},
                                                      {16000, phase4},
                                                      {16600, phase4_2},
                                                      {17200, phase4},
                                                      {19000, phase3, phase5}});

// The survival copy's first pass comes 2 s early; its re-armed passes do not.
constexpr auto TIMETABLE_1044_FIRST = earlier(TIMETABLE_M1, 2000);

// Uses the mid-boss patterns p1 and p2 among the shared ones; there is no phase3 or phase5 entry.
constexpr auto TIMETABLE_917 = std::to_array<TimetableEntry>({{3000, p2},
                                                       {4000, p1},
                                                       {5000, phase1},
                                                       {6000, phase1},
                                                       {7000, p2},
                                                       {8000, p1},
                                                       {9000, p2},
                                                       {10000, p1},
                                                       {11000, phase4},
                                                       {12000, phase4_2}});

// Rules become collision listeners in this order. 1044 differs from 869 only in the torpedo rule;
// 917 has no CONTACT rule, and 1050 appends LATCHED_TORPEDO_2 after 917's rules.
constexpr auto DAMAGE_869 = std::to_array<DamageRule>({MAIN_GUN, TORPEDO, CONTACT, DRONE, POD, SECONDARY});
constexpr auto DAMAGE_1044 = std::to_array<DamageRule>({MAIN_GUN, LATCHED_TORPEDO_2, CONTACT, DRONE, POD, SECONDARY});
constexpr auto DAMAGE_917 = std::to_array<DamageRule>({MAIN_GUN, LATCHED_TORPEDO, DRONE, POD, SECONDARY});
constexpr auto DAMAGE_1050 = std::to_array<DamageRule>({MAIN_GUN, LATCHED_TORPEDO, DRONE, POD, SECONDARY, LATCHED_TORPEDO_2});

// After the explosions, the results actor for mission 1 appears at the boss in the front layer at
// 4000 ms, and the boss is recycled at 4200 ms.
constexpr auto DEATH_869 =
    joined(BOSS_EXPLOSIONS, std::array{createAtBoss(4000, RESULTS_M1, Script::FRONT), recycleBoss(4200)});
// Cross-fades the layers: at 0 ms "tech" is shown and "odr1" hidden; at 4000 ms "tech" drops to
// 0.1, "descent1" is shown and stage 1008 is created in the middle layer.
constexpr auto DEATH_1006 =
    joined(std::array{fadeLayer(0, "tech", 1.0), fadeLayer(0, "odr1", 0.0)}, BOSS_EXPLOSIONS,
           std::array{fadeLayer(4000, "tech", 0.1), fadeLayer(4000, "descent1", 1.0),
                      createAt(4000, FINAL_STAGE_2, 370, 8600, Script::MIDDLE), recycleBoss(4200)});
// "bossalive" turns false at 1000 ms, long before the 4200 ms recycle.
constexpr auto DEATH_SURVIVAL = joined(BOSS_EXPLOSIONS, std::array{setFalse(1000, "bossalive"), recycleBoss(4200)});
constexpr auto DEATH_917 = joined(BOSS_EXPLOSIONS, std::array{recycleBoss(4200)});

// The stop value 410 is the midpoint of the 360 to 460 range.
constexpr Centring CENTRING{.on = true, .left = 360, .right = 460, .stop = 410, .nudge = 0.2};

// What the first-template bosses share; each row then states its differences.
BossRow firstTemplate() {
    // Only this base turns on HP-band sway, step descent, flow scenery and centring.
    BossRow r;
    r.startValues = START_869;
    r.sway = Sway::HpBands;
    r.swayBands = HP_BANDS;
    r.startYVelocity = -24;
    r.ladder = ENTRY_LADDER_FIGHT_LOOK;
    r.timetable = {TIMETABLE_M1, 4000, 16000, TIMETABLE_M1};
    r.stepDescent = true;
    r.reward = {50, -40};
    r.flowScenery = true;
    r.damage = DAMAGE_869;
    r.centring = CENTRING;
    // floor(HP / 80 + 0.5): 8000 HP shows "100" and 4000 HP shows "50".
    r.hpDivisor = 80;
    r.death = {BOSS_BLAST_SOUND, 6, DEATH_869};
    return r;
}

BossRow midBoss() {
    BossRow r;
    r.startValues = START_917;
    r.sway = Sway::Sine;
    r.startYVelocity = -24;
    r.ladder = ENTRY_LADDER;
    r.exitLadder = EXIT_LADDER;
    r.timetable.firstPass = TIMETABLE_917;
    r.reward = {100, -50};
    r.damage = DAMAGE_917;
    // 2000 HP / 20 shows "100" at the start.
    r.hpDivisor = 20;
    r.death = {-1, 6, DEATH_917};
    // Of the rows here, only the midBoss rows set this.
    r.removeAboveView = true;
    return r;
}

}  // namespace

const BossRow& row869() {
    static const BossRow r = firstTemplate();
    return r;
}

const BossRow& row1006() {
    static const BossRow r = [] {
        BossRow r = firstTemplate();
        // Replaces the whole death entry, so the first slot is -1 as in midBoss. 1044 and 1050
        // replace only the steps and keep their base's first slot.
        r.death = {-1, 6, DEATH_1006};
        return r;
    }();
    return r;
}

const BossRow& row1044() {
    static const BossRow r = [] {
        BossRow r = firstTemplate();
        r.startValues = START_1044;
        // Only the first pass is shifted; the re-arm table stays TIMETABLE_M1.
        r.timetable.firstPass = TIMETABLE_1044_FIRST;
        r.flowScenery = false;
        r.damage = DAMAGE_1044;
        // Example: 537 HP gives floor(53.7 + 0.5) = "54".
        r.hpDivisor = 10;
        r.death.steps = DEATH_SURVIVAL;
        return r;
    }();
    return r;
}

const BossRow& row917() {
    static const BossRow r = midBoss();
    return r;
}

const BossRow& row1050() {
    static const BossRow r = [] {
        BossRow r = midBoss();
        r.startValues = START_1050;
        r.damage = DAMAGE_1050;
        r.hpDivisor = 10;
        r.death.steps = DEATH_SURVIVAL;
        return r;
    }();
    return r;
}

// Each table registers its class under the given script name through its base's describe.
TESSARK_SCRIPT_TABLE(ActorEvents_869, "scripts.ActorEvents_869", t) { describe(t); }
TESSARK_SCRIPT_TABLE(ActorEvents_1006, "scripts.ActorEvents_1006", t) { describe(t); }
TESSARK_SCRIPT_TABLE(ActorEvents_1044, "scripts.ActorEvents_1044", t) { describe(t); }
TESSARK_SCRIPT_TABLE(ActorEvents_917, "scripts.ActorEvents_917", t) { describe(t); }
TESSARK_SCRIPT_TABLE(ActorEvents_1050, "scripts.ActorEvents_1050", t) { describe(t); }

}  // namespace scripts::bosses
