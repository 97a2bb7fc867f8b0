/*
 * Two light trailing enemies, 440 and 925, built on TrailingEnemy and on rows that trailingRow
 * makes identical except for their late death steps. Each calls beginTrailing first, which puts
 * _point at 1. Later it calls launchAlongFacing, which clears _point, sets speed 45 along
 * _facingvector and starts a trail of puffs. 440 turns its nose toward the ship on every update
 * while _point is 1 and launches at 2000 ms. 925 launches at 100 ms along whatever _facingvector
 * holds then.
 */
#include "scripts/enemies/TrailingEnemies.h"

#include <cmath>

#include "engine/models/actor/Actor.h"
#include "scripts/enemies/DeathRows.h"

namespace scripts {

namespace {
using death::SHAKING_EXPLOSION;
using death::SMALL_EXPLOSION;
using tessark::behavior::Script;

constexpr int TRAIL_PUFF = 442;
constexpr int SOUND_SMALL_BLAST = 70;

constexpr Spawn BURST[] = {
    {death::SCORE_POPUP, From::Centre, 0, From::Centre, 0, Script::FRONT},
    {SHAKING_EXPLOSION, From::Centre, -20, From::Centre, -14, Script::MIDDLE},
};
constexpr Spawn AT_100[] = {{SHAKING_EXPLOSION, From::Corner, -30, From::Corner, -10, Script::MIDDLE}};
constexpr Spawn AT_300[] = {
    {SMALL_EXPLOSION, From::Centre, -10, From::Centre, 0, Script::FRONT},
    {SHAKING_EXPLOSION, From::Centre, 0, From::Centre, -20, Script::FRONT, 10, 20},
};
// The minion measures its 200 ms blast from its centre, the trailing enemy from its corner.
constexpr Spawn AT_200_MINION[] = {
    {SMALL_EXPLOSION, From::Centre, -30, From::Centre, 0, Script::FRONT},
    {SHAKING_EXPLOSION, From::Centre, 0, From::Centre, -20, Script::FRONT, 30, 60},
};
constexpr Spawn AT_200_TRAILING[] = {
    {SMALL_EXPLOSION, From::Centre, -30, From::Centre, 0, Script::FRONT},
    {SHAKING_EXPLOSION, From::Corner, 0, From::Centre, -20, Script::FRONT, 30, 60},
};
// Both lists share the 100 ms and 300 ms spawns; the 200 ms entry is the only one that differs.
constexpr LateStep LATE_MINION[] = {{100, AT_100}, {200, AT_200_MINION, false, true}, {300, AT_300, true}};
constexpr LateStep LATE_TRAILING[] = {{100, AT_100}, {200, AT_200_TRAILING, false, true}, {300, AT_300, true}};

// Both differ only in their late steps.
constexpr EnemyRow trailingRow(std::span<const LateStep> late) {
    return {
        .startHP = 10,
        .timeout = 10000,
        .laserHurts = false,
        .absorbsShots = false,
        .contact = Contact::Drain,
        .contactDamage = 50,
        .bandLeft = 280,
        .bandRight = 720,
        .death = {{}, SOUND_SMALL_BLAST, 8, BURST, late, true},
    };
}
constexpr EnemyRow ROW_440 = trailingRow(LATE_MINION);
constexpr EnemyRow ROW_925 = trailingRow(LATE_TRAILING);
}  // namespace

// The two init methods build on this state; 440's aiming listener depends on _point being 1 from
// here on.
void TrailingEnemy::beginTrailing() {
    startRecycleTimer();
    actor->makeAlwaysSimulate();
    set(_point, "_point", 1);
    set(_HP, "_HP", row_.startHP);
    set(_delaydead, "_delaydead", 1);
}

void TrailingEnemy::launchAlongFacing() {
    set(_point, "_point", 0);
    // _facingvector is in degrees, in the form 440's update listener stores it.
    actor->setVelocity(_facingvector, 45);
    // Every 50 ms from launch on, a puff appears at the centre with x jittered between -3 and +3.
    every(50, [this] { create(TRAIL_PUFF, actor->getXCenter() + randomInt(-3, 3), actor->getYCenter()); });
}

TESSARK_SCRIPT_TABLE(ActorEvents_440, "scripts.ActorEvents_440", table) { describe(table); }

ActorEvents_440::ActorEvents_440(int, tessark::models::Actor* actor, tessark::Engine* engine)
    : TrailingEnemy(actor, engine, ROW_440) {}

void ActorEvents_440::init() {
    beginTrailing();
    damageTable().resetTorpedoLatch();
    after(2000, [this] { launchAlongFacing(); });
    addDeathWatch();
    addDamageTable();
    // Until the launch the nose follows the ship's corner; the launch flies the last aim.
    onUpdate([this] {
        actor->killSelfAfterLeavingScreen();
        // Only _point == 1 lets the aim run, and launchAlongFacing sets it to 0.
        if (_point != 1) return;
        // Degrees from the actor's centre to the ship's position, with y pointing down: a ship
        // straight below gives 90, a ship to the right gives 0.
        double a = std::atan2(gameNumber(*this, "y of ship") - actor->getYCenter(),
                              gameNumber(*this, "x of ship") - actor->getXCenter()) *
                   57.29577951308402;
        // The sprite is rotated by a - 90 converted to radians, so a ship straight below gives
        // rotation 0 and one to the right gives -90 degrees (about -1.571).
        actor->setAngle((a - 90) * 0.01745329251994278);
        set(_facingvector, "_facingvector", a);
    });
    addBandCheck();
    onUpdate([this] {
        // Each update checks the "killkill" game attribute; at 1 the minion leaves a small
        // explosion at its top-left corner and is recycled.
        if (!sameAs(getGameAttribute("killkill"), runtime::Value(1))) return;
        create(SMALL_EXPLOSION, actor->getX(), actor->getY());
        recycleActor(actor);
    });
}

TESSARK_SCRIPT_TABLE(ActorEvents_925, "scripts.ActorEvents_925", table) { describe(table); }

ActorEvents_925::ActorEvents_925(int, tessark::models::Actor* actor, tessark::Engine* engine)
    : TrailingEnemy(actor, engine, ROW_925) {}

void ActorEvents_925::init() {
    beginTrailing();
    set(_delay, "_delay", 0);
    every(200, [this] {
        set(_fire, "_fire", 1);
        set(_explo, "_explo", 1);
    });
    // 925 never aims, so _facingvector is used as it stands at 100 ms.
    after(100, [this] { launchAlongFacing(); });
    addDeathWatch();
    addDamageTable();
    onUpdate([this] { actor->killSelfAfterLeavingScreen(); });
    addBandCheck();
}

}  // namespace scripts
