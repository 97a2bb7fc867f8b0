// Shield, hits and death: part of ActorEvents_2.
#include "engine/behavior/TimedTask.h"
#include "engine/graphics/G.h"
#include "engine/models/Font.h"
#include "platform/Tween.h"
#include "scripts/ship/ActorEvents_2.h"
#include "scripts/ship/ShipAttributes.h"

namespace scripts {

using runtime::Value;
using ship::GameAttr;
using tessark::behavior::TimedTask;
using tessark::models::Actor;

namespace {
constexpr std::uint32_t WHITE = 0xFFFFFFFF;
}  // namespace

// Four points a second without fire, two in normal fire, none in laser fire. A tick
// may overshoot "max shield"; the clamp brings it back in the same step, because
// timers run before the update listeners.
void ActorEvents_2::regenerateShield() {
    if (attrIs(GameAttr::autofire, 1) && getGameAttribute(GameAttr::shield) < getGameAttribute(GameAttr::maxShield))
        setAttr(GameAttr::shield, attr(GameAttr::shield) + 1);
    if (attrIs(GameAttr::autofire, 0) && getGameAttribute(GameAttr::shield) < getGameAttribute(GameAttr::maxShield))
        setAttr(GameAttr::shield, attr(GameAttr::shield) + 2);
}

void ActorEvents_2::clampShield() {
    Value max = getGameAttribute(GameAttr::maxShield);
    if (getGameAttribute(GameAttr::shield) > max) setAttr(GameAttr::shield, max);
    if (getGameAttribute(GameAttr::shield) < Value(0)) setAttr(GameAttr::shield, 0);
}

// While controls are blocked (the mission intro, or the death already running) the
// ship cannot die.
void ActorEvents_2::watchShield() {
    if (attrIs(GameAttr::blockControl, 0) && getGameAttribute(GameAttr::shield) <= Value(0)) _customEvent_smrt();
}

// A touch by the hit group costs 50 shield, clears the screen of enemy shots and
// ends the running combo.
void ActorEvents_2::onShipHit(Actor* other) {
    if (!other || !sameAsAny(getActorGroup(HIT_GROUP), other->getType(), other->getGroup())) return;
    create(HIT_FLASH, attr(GameAttr::xOfShip) - 60, attr(GameAttr::yOfShip) - 35, FRONT);
    setAttr(GameAttr::shield, attr(GameAttr::shield) - 50);
    setAttr(GameAttr::killkill, 1);
    setAttr(GameAttr::comboTimer, 0);
}

// The shield in percent beside the ship; nothing while it is above 100.
void ActorEvents_2::drawShieldReadout(tessark::graphics::G* g) {
    static const std::string FULL = "100%";
    static const std::string PERCENT = "%";
    Value shield = getGameAttribute(GameAttr::shield);
    bool full = shield == Value(100);
    if (!full && !(shield < Value(100))) return;
    g->setFont(getFont(READOUT_FONT));
    g->alpha = 0.6;
    if (full) {
        g->drawString(FULL, -45, 35);
    } else {
        g->drawString(shield.text(), -45, 35);
        g->drawString(PERCENT, -12, 35);
    }
}

// The death: controls blocked, explosions and a spin, the way back to the menu after
// a second and the ship recycled while the fade to white runs. The block keeps the
// watch from calling it twice.
void ActorEvents_2::_customEvent_smrt() {
    setAttr(GameAttr::blockControl, 1);
    create(BIG_EXPLOSION, actor->getX() - 80, actor->getY() - 20, FRONT);
    actor->spinBy(randomInt(-45, 45), 1, platform::Linear::easeNone);
    auto blast = [this](int delay, double dx, double dy) {
        runLater(delay, [s = self(), dx, dy](TimedTask&) { s->deathBlast(dx, dy); }, actor);
    };
    blast(400, -110, -30);
    blast(800, -50, -50);
    blast(1200, -50, -50);
    runLater(1600, [s = self()](TimedTask&) { s->recycleActor(s->actor); }, actor);
    later(1000, &ActorEvents_2::returnToMenu);
}

void ActorEvents_2::deathBlast(double dx, double dy) {
    create(BIG_EXPLOSION, actor->getX() + dx, actor->getY() + dy, FRONT);
}

void ActorEvents_2::returnToMenu() { switchScene(MENU_SCENE, createFadeOut(2, WHITE), createFadeIn(2, WHITE)); }

}  // namespace scripts
