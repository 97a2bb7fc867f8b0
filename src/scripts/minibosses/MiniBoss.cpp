/*
 * Helpers shared by the mini-bosses: a name lookup for published attributes, timed y-velocity
 * ladders, drifting toward the scene's middle, aiming from an offset, engine puffs, scaling, the
 * side entry and a half turn. growInFromTheSide builds on growFrom and driftTowardMiddle. It
 * checks the side again when its 3000 ms timer fires.
 */
#include "scripts/minibosses/MiniBoss.h"

#include <cmath>

#include "engine/models/actor/Actor.h"
#include "scripts/GameScript.h"

namespace scripts::minibosses {

namespace {
constexpr int PUFF = 512;
constexpr double SCENE_MIDDLE = 512;
// Half a turn in radians, as the game data's scripts give it (a hair below pi).
constexpr double HALF_TURN = 3.1415926535897003;
}  // namespace

double MiniBoss::*MiniBoss::field(std::string_view displayName) {
    struct Entry {
        std::string_view name;
        double MiniBoss::*field;
    };
    static constexpr Entry EXTRA[] = {
        {"uhel2", &MiniBoss::_uhel2}, {"phase", &MiniBoss::_phase},   {"force", &MiniBoss::_force},
        {"force2", &MiniBoss::_force2}, {"count", &MiniBoss::_count}, {"count2", &MiniBoss::_count2},
        {"count3", &MiniBoss::_count3},
    };
    // A linear scan of the extras runs first; any other name goes to the enemy template's
    // attributeField.
    for (const Entry& e : EXTRA)
        if (e.name == displayName) return e.field;
    return attributeField(displayName);
}

void MiniBoss::applyLadder(std::span<const LadderStep> steps) {
    for (const LadderStep& step : steps) {
        // step is captured by reference, so the span must outlive the timers; the callers pass
        // namespace-scope constexpr arrays.
        after(step.ms, [this, &step] {
            actor->setYVelocity(step.yVelocity);
            if (step.animation) actor->setAnimation(step.animation);
        });
    }
}

void MiniBoss::driftTowardMiddle(double speed) {
    // A left edge at 300 drifts right at +speed and one at 700 at -speed; exactly 512 counts as
    // the right side and goes left.
    actor->setXVelocity(actor->getX(true) < SCENE_MIDDLE ? speed : -speed);
}

double MiniBoss::aimFrom(double dx) {
    return aimAngle(actor->getXCenter() + dx, actor->getYCenter(), gameNumber(*this, "x of ship") + 20,
                    gameNumber(*this, "y of ship") + 30);
}

void MiniBoss::puffPair(int lo1, int hi1, int lo2, int hi2) {
    create(PUFF, actor->getXCenter() + randomInt(lo1, hi1), actor->getYCenter());
    create(PUFF, actor->getXCenter() + randomInt(lo2, hi2), actor->getYCenter());
}

void MiniBoss::growFrom(double from, double to, double seconds, const platform::Easing& easing) {
    actor->growTo(from, from, 0, platform::Linear::easeNone);
    actor->growTo(to, to, seconds, easing);
}

void MiniBoss::growInFromTheSide(double turnY) {
    set(_uhel, "_uhel", 0);
    set(_force, "_force", 35);
    growFrom(0.1, 1, 3, platform::Linear::easeNone);
    actor->setYVelocity(-3);
    driftTowardMiddle(3);
    after(3000, [this, turnY] {
        // A NaN turnY leaves the y velocity as it is.
        if (!std::isnan(turnY)) actor->setYVelocity(turnY);
        driftTowardMiddle(2);
    });
}

void MiniBoss::turnAround() { actor->rotate(HALF_TURN); }

}  // namespace scripts::minibosses
