#include "scripts/ship/ShipDecorations.h"

#include "engine/behavior/TimedTask.h"
#include "platform/Tween.h"
#include "scripts/GameScript.h"
#include "scripts/ship/ShipAttributes.h"

namespace scripts {

using ship::GameAttr;
using tessark::behavior::TimedTask;

// ---- Shield bubble ----

TESSARK_SCRIPT_TABLE(ActorEvents_150, "scripts.ActorEvents_150", s) { s.attr("laser cd", &ActorEvents_150::_lasercd); }

// Each tick starts a new scale tween toward the shield's share; an unset "Shield"
// shrinks the bubble to nothing. Not always simulated: off screen it stops following.
void ActorEvents_150::init() {
    auto self = std::static_pointer_cast<ActorEvents_150>(shared_from_this());
    runPeriodically(100, [self](TimedTask&) {
        double scale = gameNumber(*self, GameAttr::shield) / 100;
        self->actor->growTo(scale, scale, 0.1, platform::Linear::easeNone);
    }, actor);
    addWhenUpdatedListener(nullptr, [self](double, auto&) {
        if (!self->enabled()) return;
        self->actor->setX(gameNumber(*self, GameAttr::xOfShip) - 41);
        self->actor->setY(gameNumber(*self, GameAttr::yOfShip) - 20);
    });
}

// ---- Torpedo-bay indicators ----

void BayIndicator::init() {
    actor->makeAlwaysSimulate();
    auto self = std::static_pointer_cast<BayIndicator>(shared_from_this());
    addWhenUpdatedListener(nullptr, [self](double, auto&) {
        if (self->enabled()) self->showBayState();
    });
    addWhenUpdatedListener(nullptr, [self](double, auto&) {
        if (self->enabled()) self->followShip();
    });
}

// Switching to the animation already shown does nothing, so it plays on undisturbed.
void BayIndicator::showBayState() {
    static const std::string READY = "ready";
    static const std::string LOADING = "loading";
    bool ready = getGameAttribute(side_.flag) == runtime::Value(1);
    actor->setAnimation(ready ? READY : LOADING);
}

void BayIndicator::followShip() {
    actor->setX(gameNumber(*this, GameAttr::xOfShip) + side_.dx);
    actor->setY(gameNumber(*this, GameAttr::yOfShip) + 10);
}

const BayIndicator::Side ActorEvents_116::LEFT = {GameAttr::leftTorpedo, -5};
const BayIndicator::Side ActorEvents_114::RIGHT = {GameAttr::rightTorpedo, 45};

TESSARK_SCRIPT_TABLE(ActorEvents_116, "scripts.ActorEvents_116", s) { (void)s; }
TESSARK_SCRIPT_TABLE(ActorEvents_114, "scripts.ActorEvents_114", s) { (void)s; }

}  // namespace scripts
