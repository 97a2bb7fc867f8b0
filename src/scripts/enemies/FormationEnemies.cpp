/*
 * Gives the four formation enemies one shared row and one init: the template blocks, two aiming
 * shots at 2 and 4 s, the reward drop, then an entry path. An empty path span selects the dive
 * toward x 512. Otherwise the diagonal table is applied, mirrored when the enemy starts right of
 * 512. The macro ties each script class to its path table.
 */
#include "scripts/enemies/FormationEnemies.h"

#include "engine/models/actor/Actor.h"
#include "platform/Tween.h"
#include "scripts/enemies/DeathRows.h"

namespace scripts {

namespace {
constexpr int AIMING_SHOT = 41;

// Five hit points, a 15 s timeout, a reward threshold of 50, the band from 280 to 720, and the
// nose aimed at height 9500.
constexpr EnemyRow FORMATION{
    .startHP = 5,
    .timeout = 15000,
    .drop = {50},
    .bandLeft = 280,
    .bandRight = 720,
    .facing = Facing::Height,
    .aimHeight = 9500,
    .death = death::STANDARD,
};

// The dive: brakes by 2 every 100 ms to a stop, then turns its drift round and climbs.
constexpr VelocityStep DIVE[] = {
    {500, KEEP, 28},  {600, KEEP, 26},  {700, KEEP, 24},  {800, KEEP, 22},       {900, KEEP, 20},
    {1000, KEEP, 18}, {1100, KEEP, 16}, {1200, KEEP, 14}, {1300, KEEP, 12},      {1400, KEEP, 10},
    {1500, KEEP, 8},  {1600, KEEP, 6},  {1700, KEEP, 4},  {1800, KEEP, 2},       {1900, KEEP, 0},
    {2000, KEEP, -2, -1}, {2100, KEEP, -4}, {2200, KEEP, -6}, {2300, KEEP, -8},  {2400, KEEP, -10},
    {2500, KEEP, -12}, {2600, KEEP, -14}, {2700, KEEP, -16}, {2800, KEEP, -18},
};

// The diagonals from the left; the right side negates every x.
constexpr VelocityStep CLIMB_837[] = {
    {0, 13, -13}, {400, 11, -11}, {800, 9, -9}, {1200, 8, -8}, {1500, 4}, {1600, 0},
};
// Like 837's start but heading down; at 2000 ms x stops, and at 2100 ms it moves at -8 (+8 on the
// right side).
constexpr VelocityStep DESCENT_833[] = {
    {0, 13, 13}, {400, 11, 11}, {800, 9, 9}, {1200, 8, 8}, {2000, 0}, {2100, -8},
};
// Ends at 8, 8 with no later step in the table.
constexpr VelocityStep DESCENT_829[] = {
    {0, 13, 13}, {400, 11, 11}, {800, 9, 9}, {1200, 8, 8},
};
}  // namespace

FormationEnemy::FormationEnemy(tessark::models::Actor* actor, tessark::Engine* engine,
                               std::span<const VelocityStep> diagonal)
    : Enemy(actor, engine, FORMATION), diagonal_(diagonal) {}

void FormationEnemy::init() {
    beginTemplate();
    for (int t : {2000, 4000}) after(t, [this] { createAtCentre(AIMING_SHOT); });
    startRewardDrop();
    if (diagonal_.empty())
        dive();
    else
        diagonalEntry();
    addDamageTable();
    addDeathWatch();
    addBandCheck();
    addFacing();
}

// Uses the centre, so an enemy centred exactly on 512 keeps its x velocity and falls straight; y
// starts at 32 and DIVE takes over from 500 ms.
void FormationEnemy::dive() {
    double cx = actor->getXCenter();
    if (cx > 512) actor->setXVelocity(-2);
    if (cx < 512) actor->setXVelocity(2);
    actor->setYVelocity(32);
    applySteps(DIVE);
}

// An enemy created with its left edge exactly at 512 gets no path at all.
void FormationEnemy::diagonalEntry() {
    actor->growTo(0.8, 0.8, 0, platform::Linear::easeNone);
    double x = actor->getX();
    // Side 1 on the left and -1 on the right: CLIMB_837's first step gives (13, -13) or (-13,
    // -13).
    if (x < 512) applySteps(diagonal_, 1);
    if (x > 512) applySteps(diagonal_, -1);
    after(100, [this] { actor->growTo(1, 1, 0.3, platform::Linear::easeNone); });
}

#define ONDRIC_FORMATION_ENEMY(ID, PATH)                                                                \
    TESSARK_SCRIPT_TABLE(ActorEvents_##ID, "scripts.ActorEvents_" #ID, table) {                                 \
        publish(table, {"HP", "inistep", "explo", "delay dead", "velocity", "fire", "delay", "rng", "step"}); \
    }      \
    ActorEvents_##ID::ActorEvents_##ID(int, tessark::models::Actor* actor, tessark::Engine* engine)     \
        : FormationEnemy(actor, engine, PATH) {}
ONDRIC_FORMATION_ENEMY(841, {})
ONDRIC_FORMATION_ENEMY(837, CLIMB_837)
ONDRIC_FORMATION_ENEMY(833, DESCENT_833)
ONDRIC_FORMATION_ENEMY(829, DESCENT_829)
#undef ONDRIC_FORMATION_ENEMY

}  // namespace scripts
