// The ship's guns, loadout and gun sounds: part of ActorEvents_2.
#include <string>

#include "engine/behavior/TimedTask.h"
#include "scripts/ship/ActorEvents_2.h"
#include "scripts/ship/ShipAttributes.h"

namespace scripts {

using ship::Control;
using ship::GameAttr;
using ship::RearVolley;
using tessark::behavior::TimedTask;
using tessark::models::Actor;

namespace {
constexpr int VOLLEY_GAP = 100;  // ms between the shots of one volley
constexpr double SHOT_DY = 15;
}  // namespace

// Ship picture, damage values and rearm timers of the hangar's choice. The ready
// flags start at 0, so each weapon's first shot comes at its timer's first tick.
void ActorEvents_2::applyLoadout() {
    runtime::Value fslot = getGameAttribute(GameAttr::fslot);
    runtime::Value bslot = getGameAttribute(GameAttr::bslot);
    front_ = ship::frontWeapon(fslot);
    rear_ = ship::rearWeapon(bslot);
    if (front_ && rear_) actor->setAnimation(std::to_string(3 * (fslot.asInt() - 1) + bslot.asInt()));
    auto rearm = [this](int period, double ActorEvents_2::*flag, const char* name) {
        runPeriodically(period, [s = self(), flag, name](TimedTask&) { s->set(s.get()->*flag, name, 1); }, actor);
    };
    if (front_) {
        setAttr(GameAttr::mainDamage, front_->mainDamage);
        setAttr(GameAttr::laserDamage, front_->laserDamage);
        rearm(front_->mainPeriod, &ActorEvents_2::_mainCD, "_mainCD");
        rearm(front_->laserPeriod, &ActorEvents_2::_secondaryCD, "_secondaryCD");
    }
    if (rear_) {
        if (rear_->damage) setAttr(GameAttr::rearDamage, *rear_->damage);
        rearm(rear_->period, &ActorEvents_2::_podCD, "_podCD");
        if (rear_->laserPeriod > 0) rearm(rear_->laserPeriod, &ActorEvents_2::_podScd, "_podScd");
    }
}

// ---- Front weapon ----

void ActorEvents_2::fireFrontWeapons() {
    if (!front_) return;
    if (attrIs(GameAttr::autofire, 1) && _mainCD == 1) {
        fireMainShot();
        // The later shots of a volley read the ship's position as it is then.
        for (int k = 1; k < front_->mainVolley; ++k)
            runLater(VOLLEY_GAP * k, [s = self()](TimedTask&) { s->fireMainShot(); }, actor);
        set(_mainCD, "_mainCD", 0);
    }
    if (attrIs(GameAttr::autofire, 2) && _secondaryCD == 1) {
        create(front_->laserShot, attr(GameAttr::xOfShip) + front_->laserDx, attr(GameAttr::yOfShip) + SHOT_DY,
               MIDDLE);
        set(_secondaryCD, "_secondaryCD", 0);
        createMuzzleFlash();
    }
}

void ActorEvents_2::fireMainShot() {
    create(front_->mainShot, attr(GameAttr::xCenter) + front_->mainDx, attr(GameAttr::yOfShip) + SHOT_DY, MIDDLE);
}

// One draw of 1..4: 1 and 2 give their own flash and the fourth as well, 3 gives the
// third alone, 4 the fourth alone.
void ActorEvents_2::createMuzzleFlash() {
    set(_rng, "_rng", randomInt(1, 4));
    double x = attr(GameAttr::xOfShip) - 5;
    double y = attr(GameAttr::yOfShip);
    if (_rng == 1) create(MUZZLE_FLASHES[0], x, y, FRONT);
    if (_rng == 2) create(MUZZLE_FLASHES[1], x, y, FRONT);
    if (_rng == 3)
        create(MUZZLE_FLASHES[2], x, y, FRONT);
    else
        create(MUZZLE_FLASHES[3], x, y, FRONT);
}

// ---- Rear weapon ----

void ActorEvents_2::fireRearWeapons() {
    if (!rear_) return;
    if (attrIs(GameAttr::autofire, 1) && _podCD == 1) fireRearVolley(rear_->normal, _podCD);
    if (attrIs(GameAttr::autofire, 2)) {
        double& flag = rear_->laser.laserFlag ? _podScd : _podCD;
        if (flag == 1) fireRearVolley(rear_->laser, flag);
    }
}

void ActorEvents_2::fireRearVolley(const RearVolley& volley, double& flag) {
    if (volley.damage) setAttr(GameAttr::rearDamage, *volley.damage);
    fireRearShots(volley);
    for (int k = 1; k < volley.volleys; ++k)
        runLater(VOLLEY_GAP * k, [s = self(), &volley](TimedTask&) { s->fireRearShots(volley); }, actor);
    set(flag, &flag == &_podScd ? "_podScd" : "_podCD", 0);
}

void ActorEvents_2::fireRearShots(const RearVolley& volley) {
    double x = attr(GameAttr::xOfShip);
    double y = attr(GameAttr::yOfShip);
    for (int i = 0; i < volley.count; ++i) {
        const ship::RearShot& shot = volley.shots[std::size_t(i)];
        Actor* a = create(shot.type, x + shot.dx, y + shot.dy, volley.layer);
        if (a && volley.speed > 0) a->applyImpulseInDirection(shot.direction, volley.speed);
    }
}

// ---- Gun sounds ----

void ActorEvents_2::controlGunSounds() {
    if (!attrIs(GameAttr::autofire, 2)) stopSoundOnChannel(LASER_CHANNEL);
    if (Script::isKeyPressed(Control::laser)) _customEvent_loopsnd();
    if (Script::isKeyPressed(Control::fire)) _customEvent_loopshoot();
}

// The laser loop plays from the press until the fire state leaves laser fire.
void ActorEvents_2::_customEvent_loopsnd() {
    if (front_ && attrIs(GameAttr::sound, 1)) loopSoundOnChannel(getSound(LASER_SOUND), LASER_CHANNEL);
}

// Every press starts its own repeating gun sound; it stops at its first tick after
// normal fire has ended.
void ActorEvents_2::_customEvent_loopshoot() {
    setVolumeForChannel(0.35, GUN_CHANNEL);
    runPeriodically(160, [s = self()](TimedTask& task) {
        if (Script::isKeyDown(Control::fire) && s->attrIs(GameAttr::sound, 1)) {
            s->playSoundOnChannel(s->getSound(GUN_SOUND), GUN_CHANNEL);
            s->runLater(100, [s](TimedTask&) { s->fadeOutSoundOnChannel(GUN_CHANNEL, 0.06); }, s->actor);
        }
        if (!s->attrIs(GameAttr::autofire, 1)) task.repeats = false;
    }, actor);
}

}  // namespace scripts
