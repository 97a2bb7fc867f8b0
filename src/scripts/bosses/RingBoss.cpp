/*
 * Builds the row shared by the ring bosses: starting attributes, an entry glide, the 65 s
 * timetable, the damage rules and the death settings. Only the death chain is left to the caller.
 * ringBossRow fills a fresh BossRow from the constants here on each call, so the bosses' rows
 * differ only in the chain each passes in.
 */
#include "scripts/bosses/RingBoss.h"

#include "scripts/bosses/BossParts.h"

namespace scripts::bosses::ringboss {

namespace {

constexpr int BOSS_BLAST_SOUND = 860;

// `_target` starts at 512, the value that ends p3's spreads (TARGET_STOP in RingBossPatterns.cpp).
// That is why p3 sets it to 400 before it starts ticking. HP 17000 pairs with hpDivisor 170.
constexpr auto START = std::to_array<AttrValue>({{Attr::force, 40},
                                                 {Attr::force2, 40},
                                                 {Attr::force1, 12},
                                                 {Attr::target, 512},
                                                 {Attr::velocity, 0},
                                                 {Attr::fire, 0},
                                                 {Attr::HP, 17000},
                                                 {Attr::delaydead, 1}});

// Glides down from 18 to a stop at 2 s.
constexpr auto ENTRY_LADDER = std::to_array<LadderStep>({{1000, 14},
                                                         {1100, 12},
                                                         {1200, 8},
                                                         {1300, 7},
                                                         {1400, 6},
                                                         {1500, 5},
                                                         {1600, 4},
                                                         {1700, 3},
                                                         {1800, 2},
                                                         {1900, 1},
                                                         {2000, 0}});

// One 65 s cycle; the last entry falls on the next cycle's start.
constexpr auto TIMETABLE = std::to_array<TimetableEntry>({{3000, p1, p10},
                                                          {4000, p1, p10},
                                                          {5000, p4, p11},
                                                          {6000, p11},
                                                          {10000, p7},
                                                          {16000, phase6, phase6b},
                                                          {17000, p11},
                                                          {19000, p3, p10},
                                                          {20000, p10},
                                                          {22000, fan},
                                                          {25000, p1, phase2},
                                                          {26000, phase2},
                                                          {26500, p1, phase2},
                                                          {27000, phase2},
                                                          {28000, pinwheels},
                                                          {29000, p8},
                                                          {42000, phase6, phase6b},
                                                          {45000, p3},
                                                          {47000, phase2},
                                                          {48000, phase2},
                                                          {48500, phase2},
                                                          {49000, phase2},
                                                          {49300, phase2},
                                                          {49600, phase2},
                                                          {51000, pinwheels},
                                                          {53000, p9},
                                                          {60000, p3, fan},
                                                          {65000, phase2}});
// Matches the timetable's last entry at 65000, so that entry's phase2 falls as the next cycle
// begins. p2, p5 and p6 have no entry in the timetable. The two p10 entries are 1 s apart, and
// each p10 runs its volleys over 1 s.
constexpr int CYCLE_MS = 65000;

// Every weapon hit costs its damage and every torpedo counts; touching the ship
// costs the ship contact damage and the boss nothing.
constexpr auto DAMAGE = std::to_array<DamageRule>(
    {parts::MAIN_GUN, parts::TORPEDO, parts::CONTACT, parts::DRONE, parts::POD, parts::SECONDARY});

}  // namespace

// Per the header, the steps behind `death` must outlive the row, which holds them as given;
// DEATH_919 is a namespace-scope constant.
BossRow ringBossRow(std::span<const ChainStep> death) {
    BossRow r;
    r.startValues = START;
    r.entryPose = false;
    // Velocity 18 at the start; ENTRY_LADDER then steps it down to 14 at 1 s and to 0 at 2 s,
    // where the boss stands for its patterns.
    r.startYVelocity = 18;
    r.ladder = ENTRY_LADDER;
    r.timetable = {TIMETABLE, 0, CYCLE_MS, TIMETABLE};
    r.reward = {100, -50};
    r.damage = DAMAGE;
    // Matches the starting HP: 17000 / 170 = 100.
    r.hpDivisor = 170;
    // Only `death` varies between ring bosses; the blast sound 860 and the 6 are the same for
    // both.
    r.death = {BOSS_BLAST_SOUND, 6, death};
    r.torpedoLatch = false;
    return r;
}

}  // namespace scripts::bosses::ringboss
