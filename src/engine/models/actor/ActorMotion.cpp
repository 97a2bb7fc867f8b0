// Position, velocity, angle and forces, on the body when there is one.
#include "engine/models/actor/Actor.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/models/Region.h"
#include "engine/models/actor/ActorHelpers.h"
#include "engine/models/actor/Collision.h"
#include "engine/utils/Utils.h"
#include "physics/dynamics/PhysBody.h"
#include "physics/dynamics/PhysWorld.h"
#include "runtime/ToInt.h"

namespace tessark::models {

using actor::Collision;
using physics::common::math::PhysVec2;
using namespace actor_detail;

// ---------------------------------------------------------------------------
// Position, velocity, angle and forces

double Actor::getX(bool round) {
    // Converts the centre position to the box's left edge. With a body (unless NO_PHYSICS), the
    // body position scaled by physicsScale wins, and regions subtract half of cacheWidth without
    // the origin offset. Example: body x 2, physicsScale 10, cacheWidth 30, offset 0 gives 20 - 15
    // = 5.
    double v = boxLeftAt(realX);
    if (hasBody() && !Engine::NO_PHYSICS) {
        const double px = body->getPosition().x * Engine::physicsScale;
        v = isRegion || isTerrainRegion ? px - cacheWidth / 2 : boxLeftAt(px);
    }
    // nearest is floor(v + 0.5), so 4.5 rounds to 5 and -4.5 to -4.
    return round ? nearest(v) : v;
}
double Actor::getY(bool round) {
    double v = boxTopAt(realY);
    if (hasBody() && !Engine::NO_PHYSICS) {
        const double py = body->getPosition().y * Engine::physicsScale;
        v = isRegion || isTerrainRegion ? py - cacheHeight / 2 : boxTopAt(py);
    }
    return round ? nearest(v) : v;
}
double Actor::getXCenter() {
    // The body branch rounds and starts from the world centre of mass, while the bodiless branch
    // returns realX unrounded; both subtract the origin offset.
    if (hasBody()) return nearest(body->getWorldCenter().x * Engine::physicsScale - currOffset.x);
    return realX - currOffset.x;
}
double Actor::getYCenter() {
    if (hasBody()) return nearest(body->getWorldCenter().y * Engine::physicsScale - currOffset.y);
    return realY - currOffset.y;
}
// HUD actors already sit in screen space; other actors add the camera offset divided by SCALE.
double Actor::getScreenX() { return isHUD ? getX(true) : getX(true) + Engine::cameraX / Engine::SCALE; }
double Actor::getScreenY() { return isHUD ? getY(true) : getY(true) + Engine::cameraY / Engine::SCALE; }

void Actor::setX(double x_, bool resetSpeed, bool noCollision) {
    // Turns a left edge back into the stored centre position by adding the floored half width plus
    // the origin offset, the inverse of boxLeftAt. Example: x_ 5, cacheWidth 30, offset 0 gives
    // 20.
    double target = runtime::floorToInt(cacheWidth / 2) + x_ + currOffset.x;
    if (hasBody()) {
        // Regions set the body from x_ directly. dummy is a reused vector that keeps the body's
        // current y.
        dummy.x = (isRegion || isTerrainRegion ? x_ : target) / Engine::physicsScale;
        dummy.y = body->getPosition().y;
        body->setPosition(dummy);
        // resetSpeed zeroes both velocity components, not only x.
        if (resetSpeed) body->setLinearVelocity(zero);
        syncFromBody();
    } else if (physicsMode == 2 || physicsMode == 0) {
        resetReal(target, realY);
    } else {
        moveActorBy(target - realX, 0, continuousCollision && !noCollision ? groupsToCollideWith.get() : nullptr);
    }
    updateMatrix = true;
    // With snapOnSet the draw position jumps along with the real one.
    if (snapOnSet) {
        drawX = realX;
        drawY = realY;
    }
}

void Actor::setY(double y_, bool resetSpeed, bool noCollision) {
    double target = runtime::floorToInt(cacheHeight / 2) + y_ + currOffset.y;
    if (hasBody()) {
        dummy.x = body->getPosition().x;
        dummy.y = (isRegion || isTerrainRegion ? y_ : target) / Engine::physicsScale;
        body->setPosition(dummy);
        if (resetSpeed) body->setLinearVelocity(zero);
        syncFromBody();
    } else if (physicsMode == 2 || physicsMode == 0) {
        resetReal(realX, target);
    } else {
        moveActorBy(0, target - realY, continuousCollision && !noCollision ? groupsToCollideWith.get() : nullptr);
    }
    updateMatrix = true;
    if (snapOnSet) {
        drawX = realX;
        drawY = realY;
    }
}

void Actor::follow(Actor* a) {
    if (!a) return;
    // With two bodies, this body's position is set to the other's world centre. Otherwise this
    // actor is moved to the other's centre without any collision groups.
    if (hasBody() && a->hasBody()) {
        body->setPosition(a->body->getWorldCenter());
        syncFromBody();
        return;
    }
    moveActorBy(a->getXCenter() - realX, a->getYCenter() - realY, nullptr);
}

void Actor::followWithOffset(Actor* a, int ox, int oy) {
    if (!a) return;
    if (hasBody() && a->hasBody()) {
        const PhysVec2& c = a->body->getWorldCenter();
        // Offsets are pixels, so on the body path they are divided by physicsScale.
        body->setPosition(PhysVec2(c.x + ox / Engine::physicsScale, c.y + oy / Engine::physicsScale));
        syncFromBody();
        return;
    }
    moveActorBy(a->getXCenter() + ox - realX, a->getYCenter() + oy - realY, nullptr);
}

// The new offset is the origin measured from the box centre, truncated: origin (10, 5) on a 30 by
// 20 box gives (-5, -5).
void Actor::setOriginPoint(int x_, int y_) {
    double ps = Engine::physicsScale;
    double posX = hasBody() ? body->getPosition().x : realX / ps;
    double posY = hasBody() ? body->getPosition().y : realY / ps;
    double oldX = currOffset.x, oldY = currOffset.y;
    int angleDeg = runtime::truncToInt(getAngle() * DEG);
    double newOffX = std::trunc(x_ - cacheWidth * 0.5);
    double newOffY = std::trunc(y_ - cacheHeight * 0.5);
    // Only a changed offset at a rotation of at least one whole degree takes this branch. It
    // rotates the point each pivot gives, rounds both to pixels, and shifts the position by their
    // difference in physics units.
    if ((std::trunc(newOffX) != std::trunc(oldX) || std::trunc(newOffY) != std::trunc(oldY)) && angleDeg != 0) {
        double a = getAngle();
        double oldAng = std::atan2(-currOffset.y, -currOffset.x) + a;
        double newAng = std::atan2(-newOffY, -newOffX) + a;
        double oldDist = std::sqrt(currOffset.x * currOffset.x + currOffset.y * currOffset.y);
        double newDist = std::sqrt(newOffX * newOffX + newOffY * newOffY);
        double oldPx = nearest(std::cos(oldAng) * oldDist + currOrigin.x);
        double oldPy = nearest(std::sin(oldAng) * oldDist + currOrigin.y);
        double newPx = nearest(std::cos(newAng) * newDist + x_);
        double newPy = nearest(std::sin(newAng) * newDist + y_);
        posX += (oldPx - newPx) / ps;
        posY += (oldPy - newPy) / ps;
    }
    currOrigin.x = x_;
    currOrigin.y = y_;
    currOffset.x = newOffX;
    currOffset.y = newOffY;
    originX = newOffX;
    originY = newOffY;
    // The offset change is added in every case, since the stored position includes currOffset.
    posX += (currOffset.x - oldX) / ps;
    posY += (currOffset.y - oldY) / ps;
    if (hasBody()) {
        body->setPosition(PhysVec2(posX, posY));
        syncFromBody();
    } else {
        realX = posX * ps;
        realY = posY * ps;
    }
    resetOrigin = true;
}

void Actor::enableSmoothMotion() { smoothMove = true; }

void Actor::setXVelocity(double dx) {
    if (!hasBody()) {
        xSpeed = dx;
        return;
    }
    body->setLinearVelocity(PhysVec2(dx, body->getLinearVelocity().y));
    body->setAwake(true);
}
void Actor::setYVelocity(double dy) {
    if (!hasBody()) {
        ySpeed = dy;
        return;
    }
    body->setLinearVelocity(PhysVec2(body->getLinearVelocity().x, dy));
    body->setAwake(true);
}
double Actor::getXVelocity() { return hasBody() ? body->getLinearVelocity().x : xSpeed; }
double Actor::getYVelocity() { return hasBody() ? body->getLinearVelocity().y : ySpeed; }
void Actor::accelerateX(double dx) { setXVelocity(getXVelocity() + dx); }
void Actor::accelerateY(double dy) { setYVelocity(getYVelocity() + dy); }
// angle is in degrees: 90 with speed 10 gives roughly (0, 10).
void Actor::setVelocity(double angle, double speed) {
    double a = angle * RAD;
    setXVelocity(std::cos(a) * speed);
    setYVelocity(std::sin(a) * speed);
}
void Actor::accelerate(double angle, double amount) {
    double a = angle * RAD;
    setXVelocity(std::cos(a) * amount + getXVelocity());
    setYVelocity(std::sin(a) * amount + getYVelocity());
}

// With a body, realAngle mirrors the body angle in degrees; without one, realAngle is always
// stored in degrees.
void Actor::setAngle(double angle, bool inRadians) {
    if (hasBody()) {
        body->setAngle(inRadians ? angle : angle * RAD);
        realAngle = body->getAngle() * DEG;
    } else {
        realAngle = inRadians ? angle * DEG : angle;
    }
    updateMatrix = true;
}
// The bodiless path does not set updateMatrix, but internalUpdate sets it anyway once realAngle
// differs from lastAngle.
void Actor::rotate(double angle, bool inRadians) {
    if (hasBody()) {
        body->setAngle(body->getAngle() + (inRadians ? angle : angle * RAD));
        realAngle = body->getAngle() * DEG;
        return;
    }
    realAngle += inRadians ? angle * DEG : angle;
}
// Returns radians on both paths.
double Actor::getAngle() { return hasBody() ? body->getAngle() : realAngle * RAD; }
double Actor::getAngleInDegrees() { return hasBody() ? body->getAngle() * DEG : realAngle; }
// omega is in radians, while the bodiless rSpeed is kept in degrees.
void Actor::setAngularVelocity(double omega) {
    if (!hasBody()) {
        rSpeed = omega * DEG;
        return;
    }
    body->setAngularVelocity(omega);
    body->setAwake(true);
}
void Actor::changeAngularVelocity(double dw) {
    if (!hasBody()) {
        rSpeed += dw * DEG;
        return;
    }
    body->setAngularVelocity(body->getAngularVelocity() + dw);
    body->setAwake(true);
}
double Actor::getAngularVelocity() { return hasBody() ? body->getAngularVelocity() : rSpeed * RAD; }

// With a body, the direction is normalised and scaled only for a positive strength, so zero or
// negative strength gives a unit impulse. Example: direction (3, 4) with strength 10 gives (6, 8),
// applied at the world centre.
void Actor::applyImpulse(double dirX, double dirY, double strength) {
    if (hasBody()) {
        if (dirX == 0 && dirY == 0) return;
        dummy.set(dirX, dirY);
        dummy.normalize();
        if (strength > 0) dummy.multiply(strength);
        body->applyImpulse(dummy, body->getWorldCenter());
        return;
    }
    // Without a body, the normalised direction times strength is added to the current velocity.
    dummy.x = dirX;
    dummy.y = dirY;
    dummy.normalize();
    accelerateX(dummy.x * strength);
    accelerateY(dummy.y * strength);
}
// push applies a force rather than an impulse; without a body, only a hundredth of strength is
// added to the velocity.
void Actor::push(double dirX, double dirY, double strength) {
    if (hasBody()) {
        if (dirX == 0 && dirY == 0) return;
        dummy.set(dirX, dirY);
        dummy.normalize();
        if (strength > 0) dummy.multiply(strength);
        body->applyForce(dummy, body->getWorldCenter());
        return;
    }
    dummy.x = dirX;
    dummy.y = dirY;
    dummy.normalize();
    accelerateX(dummy.x * strength * 0.01);
    accelerateY(dummy.y * strength * 0.01);
}
void Actor::applyImpulseInDirection(double angle, double strength) {
    double a = angle * RAD;
    applyImpulse(std::cos(a), std::sin(a), strength);
}
void Actor::pushInDirection(double angle, double strength) {
    double a = angle * RAD;
    push(std::cos(a), std::sin(a), strength);
}
void Actor::applyTorque(double torque) {
    if (hasBody()) {
        body->applyTorque(torque);
        body->setAwake(true);
        return;
    }
    // Without a body, torque is subtracted from rSpeed as it is, with no unit conversion, unless
    // rotation is fixed.
    if (!fixedRotation) rSpeed -= torque;
}

}  // namespace tessark::models
