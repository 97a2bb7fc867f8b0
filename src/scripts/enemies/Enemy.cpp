/*
 * Implements the behaviour that enemy scripts share, driven by an EnemyRow. beginTemplate resets
 * the attribute fields and starts the torpedo latch and the timeout recycle, so it runs before the
 * add calls that attach update handlers and collision listeners. deathWatch runs on each update.
 * Once hit points reach 0, it plays the row's death sound, spawns its burst and schedules its late
 * steps. The other helpers turn velocity tables, angles and spawn lists into actor calls.
 */
#include "scripts/enemies/Enemy.h"

#include <cmath>
#include <stdexcept>

#include "engine/models/actor/Actor.h"
#include "platform/Tween.h"

namespace scripts {

using tessark::models::Actor;

// Searches the display names one by one. "fire" and "fire?" both reach _fire, and an unknown name
// throws std::logic_error.
double Enemy::*Enemy::attributeField(std::string_view displayName) {
    struct Entry {
        std::string_view name;
        double Enemy::*field;
    };
    static constexpr Entry FIELDS[] = {
        {"HP", &Enemy::_HP},       {"inistep", &Enemy::_inistep}, {"explo", &Enemy::_explo},
        {"delay dead", &Enemy::_delaydead}, {"velocity", &Enemy::_velocity}, {"fire", &Enemy::_fire},
        {"fire?", &Enemy::_fire},  {"delay", &Enemy::_delay},     {"rng", &Enemy::_rng},
        {"step", &Enemy::_step},   {"uhel", &Enemy::_uhel},       {"speed", &Enemy::_speed},
    };
    for (const Entry& e : FIELDS)
        if (e.name == displayName) return e.field;
    throw std::logic_error("no enemy attribute " + std::string(displayName));
}

void Enemy::beginTemplate() {
    actor->makeAlwaysSimulate();
    set(_velocity, "_velocity", 0);
    set(_fire, "_fire", 0);
    set(_HP, "_HP", row_.startHP);
    set(_delaydead, "_delaydead", 1);
    damageTable().resetTorpedoLatch();
    startRecycleTimer();
}

void Enemy::startRecycleTimer() {
    after(row_.timeout, [this] { recycleActor(actor); });
}

void Enemy::addDamageTable() {
    DamageTable table = damageTable();
    table.addWeaponHit(group::MAIN_GUN, row_.absorbsShots);
    table.addTorpedoHit(group::TORPEDO, true);
    table.addShipContact(row_.contact, row_.contactDamage);
    table.addWeaponHit(group::DRONE_SHOT, row_.absorbsShots);
    table.addWeaponHit(group::POD_SHOT, row_.absorbsShots);
    // Laser hits count only when the row enables them, and each one costs laserTimes times the
    // laser damage.
    if (row_.laserHurts) table.addWeaponHit(group::LASER_SHOT, row_.absorbsShots, row_.laserTimes);
}

void Enemy::addDeathWatch() {
    onUpdate([this] { deathWatch(); });
}

void Enemy::addBandCheck() {
    onUpdate([this] {
        if (actor->getX() < row_.bandLeft) recycleActor(actor);
        if (actor->getX() > row_.bandRight) recycleActor(actor);
    });
}

void Enemy::addFacing() {
    onUpdate([this] {
        // Facing::Height keeps the ship's centre x but aims at the row's fixed aimHeight.
        double ty = row_.facing == Facing::ShipCentre ? gameNumber(*this, "y center") : row_.aimHeight;
        faceToward(gameNumber(*this, "x center"), ty);
    });
}

void Enemy::deathWatch() {
    if (!(_HP <= 0)) return;  // hit points that are not a number do not count as dead
    const DeathRow& death = row_.death;
    // With lateOnce, only the first dead update acts. Without it, the spin and the scheduling of
    // late steps repeat on every update while HP stays at or below 0.
    if (death.lateOnce && _delaydead != 1) return;
    if (death.spin.on) {
        int angle = death.spin.lo == death.spin.hi ? death.spin.lo : randomInt(death.spin.lo, death.spin.hi);
        actor->spinBy(angle, 0.3, platform::Linear::easeNone);
    }
    if (_delaydead == 1) {
        playDeathSound();
        set(_delaydead, "_delaydead", 0);
        spawn(death.burst);
        if (death.lateOnce) scheduleLateSteps();
    }
    if (!death.lateOnce) scheduleLateSteps();
}

void Enemy::playDeathSound() {
    if (soundOn(*this)) playSoundOnChannel(getSound(row_.death.sound), row_.death.channel);
}

void Enemy::scheduleLateSteps() {
    for (const LateStep& step : row_.death.late) {
        after(step.delay, [this, &step] {
            if (step.replaySound) playDeathSound();
            spawn(step.spawns);
            if (step.recycle) recycleActor(actor);
        });
    }
}

void Enemy::spawn(std::span<const Spawn> spawns) {
    for (const Spawn& s : spawns) {
        if (s.type == SCREEN_SHAKE) {
            startShakingScreen(0.2, 0.5);
            continue;
        }
        double x = (s.fromX == From::Centre ? actor->getXCenter() : actor->getX()) + s.dx;
        double y = (s.fromY == From::Centre ? actor->getYCenter() : actor->getY()) + s.dy;
        // Jitter is subtracted. SHAKING_EXPLOSION_UP lands at centre x minus 10 to 20 and at
        // centre y minus 20.
        if (s.jitterLo != s.jitterHi) x -= randomInt(s.jitterLo, s.jitterHi);
        if (s.type == MULTIPLIER_COIN)
            dropMultiplierCoin(*this, x, y);
        else
            create(s.type, x, y, s.layer);
    }
}

void Enemy::applySteps(std::span<const VelocityStep> steps, double side) {
    for (const VelocityStep& step : steps) {
        auto apply = [this, &step, side] {
            // xScale runs before x, so a step that gives both ends on x. side flips only x, so
            // SWEEP's 20 becomes -20 with side -1.
            if (!std::isnan(step.xScale)) actor->setXVelocity(actor->getXVelocity() * step.xScale);
            if (!std::isnan(step.x)) actor->setXVelocity(step.x * side);
            if (!std::isnan(step.y)) actor->setYVelocity(step.y);
        };
        // Steps at time 0 apply at once; the others become timers, with their times counted from
        // this call.
        if (step.time == 0)
            apply();
        else
            after(step.time, apply);
    }
}

void Enemy::swayStep(double amplitude) {
    set(_velocity, "_velocity", _velocity + 0.1);
    // _velocity is a phase in radians that grows by 0.1 per call, so one full sway takes about 63
    // calls.
    actor->setXVelocity(std::sin(_velocity) * amplitude);
}

void Enemy::faceToward(double tx, double ty) {
    // The 90° shift makes angle 0 face +y: for a target straight ahead in +y, atan2 gives 90°, and
    // minus 90 gives 0.
    double degrees = std::atan2(ty - actor->getYCenter(), tx - actor->getXCenter()) * 57.29577951308402 - 90;
    actor->setAngle(degrees * 0.01745329251994278);
}

double Enemy::angleToShip() {
    double dx = gameNumber(*this, "x of ship") + 20 - actor->getXCenter();
    double dy = gameNumber(*this, "y of ship") + 30 - actor->getYCenter();
    // Unlike faceToward, this returns plain degrees with no 90° shift, aimed at the ship's x + 20,
    // y + 30.
    return std::atan2(dy, dx) * 57.29577951308402;
}

Actor* Enemy::create(int type, double x, double y, int layer) {
    return createRecycledActor(getActorType(type), x, y, layer);
}

void Enemy::launch(int type, double x, double y, double angle, double strength, int layer) {
    launchShot(*this, type, x, y, angle, strength, layer);
}

void Enemy::firePairAlongHeading() {
    constexpr int SHOT = 404;
    // The two shots leave from centre x - 45 and centre x + 15, both at y + 20.
    launch(SHOT, actor->getXCenter() - 45, actor->getY() + 20, headingDegrees(), 30);
    launch(SHOT, actor->getXCenter() + 15, actor->getY() + 20, headingDegrees(), 30);
}

void Enemy::fireOpeningPair() {
    constexpr int SHOT = 414;
    // The pair spreads ±5° around _uhel and ±20 px around the centre x.
    launch(SHOT, actor->getXCenter() - 20, actor->getYCenter(), _uhel + 5, 30);
    launch(SHOT, actor->getXCenter() + 20, actor->getYCenter(), _uhel - 5, 30);
}

void Enemy::exhaustPuff() {
    constexpr int PUFF = 512;
    // The puff lands at centre x plus randomInt(-30, 20) and centre y plus 40.
    create(PUFF, actor->getXCenter() + randomInt(-30, 20), actor->getYCenter() + 40);
}

}  // namespace scripts
