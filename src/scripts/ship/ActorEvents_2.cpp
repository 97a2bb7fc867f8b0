/*
 * Runs the player's ship. init maps the gamepad and seeds the ship's game attributes, including
 * wingmen, torpedoes, multiplier, shield and hull. It starts periodic tasks for exhaust, the
 * screen-clear reset, combo decay and shield regeneration. It creates the shield bubble and combo
 * ring, applies the loadout, launches drones after 200 ms and registers the listeners. Every
 * update, the listeners steer the ship and publish its position, keep the shield and the bounds in
 * check, fire weapons and book combos. Fields change through set, so each change is reported.
 * Shared state goes through setAttr into game attributes that other scripts read.
 */
#include "scripts/ship/ActorEvents_2.h"

#include "engine/behavior/TimedTask.h"
#include "engine/input/Input.h"
#include "engine/models/actor/Collision.h"
#include "runtime/ToInt.h"
#include "scripts/ship/ShipAttributes.h"

namespace scripts {

using ship::Control;
using ship::GameAttr;
using tessark::Input;
using tessark::behavior::TimedTask;
using tessark::models::Actor;

TESSARK_SCRIPT_TABLE(ActorEvents_2, "scripts.ActorEvents_2", s) {
    s.attr("MAXspeed", &ActorEvents_2::_MAXspeed)
        .attr("x speed", &ActorEvents_2::_xspeed)
        .attr("y speed", &ActorEvents_2::_yspeed)
        .attr("mainCD", &ActorEvents_2::_mainCD)
        .attr("secondaryCD", &ActorEvents_2::_secondaryCD)
        .attr("podCD", &ActorEvents_2::_podCD)
        .attr("podScd", &ActorEvents_2::_podScd)
        .attr("rng", &ActorEvents_2::_rng)
        .attr("Levy nebo pravy", &ActorEvents_2::_Levynebopravy)
        .attr("Torpedo reload", &ActorEvents_2::_Torpedoreload)
        .attr("block", &ActorEvents_2::_block)
        .attr("delay dead", &ActorEvents_2::_delaydead)
        .attr("ship speed", &ActorEvents_2::_shipspeed)
        .attr("Torp_cd", &ActorEvents_2::_Torpcd)
        .attr("Left torp CD", &ActorEvents_2::_LefttorpCD)
        .attr("Right torp CD", &ActorEvents_2::_RighttorpCD)
        .attr("primary", &ActorEvents_2::_primary)
        .attr("secondary", &ActorEvents_2::_secondary)
        .attr("laser cd", &ActorEvents_2::_lasercd)
        .attr("rifle cd", &ActorEvents_2::_riflecd)
        .attr("autofire", &ActorEvents_2::_autofire)
        .attr("grazeblock", &ActorEvents_2::_grazeblock)
        .event("loopshoot", &ActorEvents_2::_customEvent_loopshoot)
        .event("loopsnd", &ActorEvents_2::_customEvent_loopsnd)
        .event("smrt", &ActorEvents_2::_customEvent_smrt);
}

// ---- Helpers ----

std::shared_ptr<ActorEvents_2> ActorEvents_2::self() {
    // The cast holds because this helper is only called from this class's own members.
    return std::static_pointer_cast<ActorEvents_2>(shared_from_this());
}

void ActorEvents_2::onUpdate(void (ActorEvents_2::*listener)()) {
    addWhenUpdatedListener(nullptr, [s = self(), listener](double, auto&) {
        // Update listeners do nothing while the script is disabled, but tasks started by every and
        // later run without that check.
        if (s->enabled()) (s.get()->*listener)();
    });
}

void ActorEvents_2::every(int interval, void (ActorEvents_2::*tick)()) {
    runPeriodically(interval, [s = self(), tick](TimedTask&) { (s.get()->*tick)(); }, actor);
}

void ActorEvents_2::later(int delay, void (ActorEvents_2::*run)()) {
    runLater(delay, [s = self(), run](TimedTask&) { (s.get()->*run)(); }, actor);
}

Actor* ActorEvents_2::create(int type, double x, double y, int layer) {
    return createRecycledActor(getActorType(type), x, y, layer);
}

// Pass the field's own name, so the reported name matches the field that changed.
void ActorEvents_2::set(double& field, const std::string& name, double value) {
    field = value;
    propertyChanged(name, value);
}

// A game attribute as a number; unset counts as 0.
double ActorEvents_2::attr(const std::string& name) { return getGameAttributeNumber(name); }

// Equality as the game tests it: an unset attribute equals no number, a boolean is 1 or 0.
bool ActorEvents_2::attrIs(const std::string& name, double value) {
    return getGameAttribute(name) == runtime::Value(value);
}

void ActorEvents_2::setAttr(const std::string& name, const runtime::Value& value) { setGameAttribute(name, value); }

// ---- Set-up ----

void ActorEvents_2::init() {
    setUpGamepad();
    every(10, &ActorEvents_2::spawnExhaust);
    setAttr(GameAttr::wingmenAlive, false);
    setAttr(GameAttr::leftWing, 1);
    setAttr(GameAttr::rightWing, 1);
    setAttr(GameAttr::multiplier, 1.1);
    // Each second, killkill is set back to 0.
    every(1000, &ActorEvents_2::resetScreenClear);
    set(_delaydead, "_delaydead", 1);
    setAttr(GameAttr::autofire, 0);
    setAttr(GameAttr::rightTorpedo, 1);
    setAttr(GameAttr::leftTorpedo, 1);
    set(_Torpedoreload, "_Torpedoreload", 6);
    set(_Levynebopravy, "_Levynebopravy", 0);
    set(_shipspeed, "_shipspeed", 18);
    setAttr(GameAttr::maxShield, 100);
    setAttr(GameAttr::shield, 100);
    // A regen value of 0.5 gives the regeneration task below a period of 500 ms.
    setAttr(GameAttr::shieldRegen, 0.5);
    setAttr(GameAttr::hull, 100);
    every(10, &ActorEvents_2::decayComboTimer);
    // The regeneration period is read once: a later change of "shield regen" does not alter it.
    every(runtime::truncToInt(attr(GameAttr::shieldRegen) * 1000), &ActorEvents_2::regenerateShield);
    // The bubble goes on the back layer and the ring on the front, both at the ship's current
    // position.
    create(SHIELD_BUBBLE, actor->getX(), actor->getY(), BACK);
    create(COMBO_RING, actor->getX(), actor->getY(), FRONT);
    applyLoadout();
    later(200, &ActorEvents_2::launchDrones);
    // Listeners are registered last, so the first update already sees every attribute set above.
    registerListeners();
}

void ActorEvents_2::setUpGamepad() {
    // The table is static, so it is built once, and its pointers refer to Control's strings.
    static const std::pair<const char*, const std::string*> bindings[] = {
        {"0, -axis 0", &Control::left},  {"0, +axis 0", &Control::right}, {"0, -axis 1", &Control::up},
        {"0, +axis 1", &Control::down},  {"0, -axis 2", &Control::fire},  {"0, 0", &Control::laser},
        {"0, 4", &Control::torpedo},     {"0, 2", &Control::wingPods},
    };
    Input::setJoySensitivity(0.4);
    Input::enableJoystick();
    // Each joystick input is mapped to a control name, and those are the same names that steerShip
    // and the weapon listeners test.
    for (const auto& [input, control] : bindings) Input::mapJoystickButton(input, *control);
}

void ActorEvents_2::registerListeners() {
    // publishXSpeed is registered after steerShip, so it reads the velocity that steerShip sets in
    // the same step.
    onUpdate(&ActorEvents_2::steerShip);
    onUpdate(&ActorEvents_2::watchShield);
    onUpdate(&ActorEvents_2::launchTorpedoes);
    onUpdate(&ActorEvents_2::keepInScreenBand);
    onUpdate(&ActorEvents_2::updateFireState);
    onUpdate(&ActorEvents_2::clampShield);
    onUpdate(&ActorEvents_2::keepInPlayfield);
    onUpdate(&ActorEvents_2::publishXSpeed);
    // Collision events with no collision object are skipped.
    addCollisionListener(actor, [s = self()](tessark::models::actor::Collision* c, auto&) {
        if (s->enabled() && c) s->onShipHit(c->otherActor);
    });
    addWhenDrawingListener(nullptr, [s = self()](tessark::graphics::G* g, double, double, auto&) {
        if (s->enabled() && g) s->drawShieldReadout(g);
    });
    onUpdate(&ActorEvents_2::launchWingPods);
    onUpdate(&ActorEvents_2::awardComboBonus);
    onUpdate(&ActorEvents_2::controlGunSounds);
    onUpdate(&ActorEvents_2::fireFrontWeapons);
    onUpdate(&ActorEvents_2::fireRearWeapons);
}

// ---- Published state ----

void ActorEvents_2::steerShip() {
    // Holding the laser caps the speed at 10. Otherwise it is 25 with wingmen alive and 30
    // without. Any other wingmenAlive value keeps the previous cap.
    if (Script::isKeyDown(Control::laser))
        set(_MAXspeed, "_MAXspeed", 10);
    else if (attrIs(GameAttr::wingmenAlive, 1))
        set(_MAXspeed, "_MAXspeed", 25);
    else if (attrIs(GameAttr::wingmenAlive, 0))
        set(_MAXspeed, "_MAXspeed", 30);
    setAttr(GameAttr::xOfShip, actor->getX());
    setAttr(GameAttr::yOfShip, actor->getY());
    setAttr(GameAttr::xCenter, actor->getXCenter());
    setAttr(GameAttr::yCenter, actor->getYCenter());
    // The stored x and y speeds are applied first, and the keys below override them only while
    // block control is 0.
    actor->setXVelocity(_xspeed);
    actor->setYVelocity(_yspeed);
    // Any other value, including an unset attribute, blocks the keys, because unset equals no
    // number.
    if (!attrIs(GameAttr::blockControl, 0)) return;
    // Later controls overwrite earlier ones: left with right moves right, up with down moves down.
    if (Script::isKeyDown(Control::left)) actor->setXVelocity(-_MAXspeed);
    if (Script::isKeyDown(Control::right)) actor->setXVelocity(_MAXspeed);
    if (Script::isKeyDown(Control::up)) actor->setYVelocity(-_MAXspeed);
    if (Script::isKeyDown(Control::down)) actor->setYVelocity(_MAXspeed);
}

// After the movement listeners of the step: the mission scenes scroll sideways by it.
void ActorEvents_2::publishXSpeed() { setAttr(GameAttr::xSpeed, actor->getXVelocity()); }

// ---- Upkeep ----

void ActorEvents_2::spawnExhaust() { create(EXHAUST, actor->getX() + 10, actor->getY() + 54, MIDDLE); }

void ActorEvents_2::resetScreenClear() { setAttr(GameAttr::killkill, 0); }

void ActorEvents_2::decayComboTimer() {
    runtime::Value t = getGameAttribute(GameAttr::comboTimer);
    // Each 10 ms tick takes 0.5 off a positive timer, 50 per second, so a timer of 35 reaches 0
    // after 70 ticks, or 700 ms.
    if (t > runtime::Value(0)) setAttr(GameAttr::comboTimer, asNumber(t) - 0.5);
    // A result below 0 is clamped to 0.
    if (getGameAttribute(GameAttr::comboTimer) < runtime::Value(0)) setAttr(GameAttr::comboTimer, 0);
}

// When the combo timer has run out, one pop-up books the chain; the latch keeps a
// second one away while the pop-up does its work.
void ActorEvents_2::awardComboBonus() {
    if (!(getGameAttribute(GameAttr::comboTimer) <= runtime::Value(0))) return;
    // A pop-up is created only when combo is positive and no earlier pop-up is still holding the
    // latch.
    if (!(getGameAttribute(GameAttr::combo) > runtime::Value(0)) || _block) return;
    create(COMBO_BONUS, actor->getXCenter(), actor->getY(), FRONT);
    _block = true;
    propertyChanged("_block", _block);
    // The latch is released after 3000 ms, so at most one combo bonus is created in any 3 seconds.
    runLater(3000, [s = self()](TimedTask&) {
        s->_block = false;
        s->propertyChanged("_block", s->_block);
    }, actor);
}

}  // namespace scripts
