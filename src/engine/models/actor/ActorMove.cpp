// The actor's step and the simple mover: placement, axis-by-axis moves and the collision probes.
#include "engine/models/actor/Actor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/graphics/FramePlayer.h"
#include "engine/graphics/fonts/Label.h"
#include "engine/input/Input.h"
#include "engine/models/GameModel.h"
#include "engine/models/Region.h"
#include "engine/models/actor/ActorHelpers.h"
#include "engine/models/actor/AngleHolder.h"
#include "engine/models/actor/Animation.h"
#include "engine/models/actor/Collision.h"
#include "engine/models/actor/Group.h"
#include "engine/models/collision/BroadPhase.h"
#include "engine/models/collision/Hitbox.h"
#include "engine/models/collision/Mask.h"
#include "physics/dynamics/PhysBody.h"
#include "runtime/ToInt.h"

namespace tessark::models {

using actor::Collision;
using namespace actor_detail;

namespace {

using Member = collision::BroadPhase::Member;

// The broad phase's candidates for the probes of the move being made. Every probe
// of a move lies in the box the move sweeps, from where the actor stands to its
// destination, and nothing indexed changes while the move runs (its collision
// tests run no scripts). So one query per group over that box serves every probe:
// each probe keeps the members whose indexed boxes touch its own box, which is
// exactly what a query of the probe's box would have answered, in the same order.
// One move at a time holds it; a probe outside the box asks the broad phase itself.
struct SweptCandidates {
    const Actor* mover = nullptr;
    double left = 0, top = 0, right = 0, bottom = 0;
    struct Group {
        actor::Group* group = nullptr;
        std::vector<Member> members;
    };
    std::vector<Group> groups;  // the first `used` belong to the current move
    std::size_t used = 0;
};
SweptCandidates swept;
// The answer of a query for a single probe (reused).
std::vector<Member> probeMembers;

// The members of g that touch the box of the move being made (queried once per move).
const std::vector<Member>& sweptMembers(collision::BroadPhase& index, actor::Group* g) {
    for (std::size_t i = 0; i < swept.used; ++i)
        if (swept.groups[i].group == g) return swept.groups[i].members;
    if (swept.used == swept.groups.size()) swept.groups.emplace_back();
    SweptCandidates::Group& sg = swept.groups[swept.used++];
    sg.group = g;
    index.query(g, swept.left, swept.top, swept.right, swept.bottom, sg.members);
    return sg.members;
}

// Whether nothing of the groups but the mover itself touches the box of the move
// being made: then no probe of the move can meet anything.
bool sweptBoxIsClear(const Actor& mover, const std::vector<int>& groups) {
    collision::BroadPhase* index = mover.engine ? mover.engine->broadPhase.get() : nullptr;
    if (!index || swept.mover != &mover) return false;
    for (int id : groups) {
        actor::Group* g = id == GameModel::REGION_ID ? nullptr : mover.engine->groups.group(id);
        if (!g) continue;
        for (const Member& m : sweptMembers(*index, g))
            if (m.actor != &mover) return false;
    }
    return true;
}

// Holds the swept candidates for one move of the actor; a move made meanwhile
// (there is none without scripts) goes without.
class SweptMove {
public:
    SweptMove(const Actor& a, double dx, double dy) : active_(!swept.mover) {
        if (!active_) return;
        swept.mover = &a;
        swept.used = 0;
        const double x1 = dx > 0 ? std::ceil(a.realX + dx) : std::floor(a.realX + dx);
        const double y1 = dy > 0 ? std::ceil(a.realY + dy) : std::floor(a.realY + dy);
        // Probes place the box as probeAt does, which keeps the order of places.
        swept.left = a.boxLeftAt(std::min(a.realX, x1));
        swept.right = a.boxLeftAt(std::max(a.realX, x1)) + a.cacheWidth;
        swept.top = a.boxTopAt(std::min(a.realY, y1));
        swept.bottom = a.boxTopAt(std::max(a.realY, y1)) + a.cacheHeight;
    }
    ~SweptMove() {
        if (active_) swept.mover = nullptr;
    }
    bool active() const { return active_; }
    SweptMove(const SweptMove&) = delete;
    SweptMove& operator=(const SweptMove&) = delete;

private:
    bool active_;
};

}  // namespace

double Actor::boxLeftAt(double x) const { return x - runtime::floorToInt(cacheWidth / 2) - currOffset.x; }
double Actor::boxTopAt(double y) const { return y - runtime::floorToInt(cacheHeight / 2) - currOffset.y; }

// ---------------------------------------------------------------------------
// Placement and the simple mover

void Actor::resetReal(double x_, double y_) {
    probeAt(x_, y_);
    // The broad phase hears only of a box that changed (a step often ends where it began
    // its probes, and a restore after a probe puts back the box it already holds).
    if (broadPhase && !(colX == broadPhaseBox.left && colY == broadPhaseBox.top && cacheWidth == broadPhaseBox.width &&
                        cacheHeight == broadPhaseBox.height))
        broadPhase->moved(this);
}

// A collision test at (x, y) only moves the box: queries made meanwhile skip this
// actor anyway, and the broad phase hears of the real place when it is restored.
void Actor::probeAt(double x_, double y_) {
    realX = x_;
    realY = y_;
    colX = boxLeftAt(realX);
    colY = boxTopAt(realY);
}

void Actor::restoreAfterProbe(double x_, double y_) {
    // Within a move the broad phase hears of where the move ends, once.
    if (swept.mover == this)
        probeAt(x_, y_);
    else
        resetReal(x_, y_);
}

void Actor::setLocation(double x_, double y_) {
    realX = x_;
    realY = y_;
    setX(x_, false, true);
    setY(y_, false, true);
}

void Actor::moveActorTo(double x_, double y_, const std::vector<int>* groups, bool sweep) {
    moveActorBy(x_ - realX, y_ - realY, groups, sweep);
}

void Actor::moveActorTowards(double x_, double y_, double distance, const std::vector<int>* groups, bool sweep) {
    _point->x = x_ - realX;
    _point->y = y_ - realY;
    double len = std::sqrt(_point->x * _point->x + _point->y * _point->y);
    if (len > 0) {
        _point->x *= distance / len;
        _point->y *= distance / len;
    }
    moveActorBy(_point->x, _point->y, groups, sweep);
}

void Actor::tellRegionsAt(double x_, double y_) {
    if (!engine) return;
    actor::Group* g = engine->groups.group(GameModel::REGION_ID);
    if (!g || g->list.empty()) return;
    regionScratch.clear();
    collideInto(GameModel::REGION_ID, x_, y_, regionScratch);
    for (Actor* r : regionScratch)
        if (r->isRegion) static_cast<Region*>(r)->addActor(this);
}

void Actor::moveActorBy(double dx, double dy, const std::vector<int>* groups, bool sweep) {
    if (dx == 0 && dy == 0) return;
    clearCollisionInfoList();
    clearCollidedList();

    if (!groups) {
        realX += dx;
        realY += dy;
    } else {
        SweptMove move(*this, dx, dy);
        if (!collidable || (!sweep && sweptBoxIsClear(*this, *groups))) {
            // The usual move: free on both axes, each still telling the regions it lands in.
            if (dx != 0) {
                realX += dx;
                tellRegionsAt(realX, realY);
            }
            if (dy != 0) {
                realY += dy;
                tellRegionsAt(realX, realY);
            }
            resetReal(realX, realY);
            return;
        }
        if (dx != 0) {
            double target = dx > 0 ? std::ceil(realX + dx) : std::floor(realX + dx);
            if (!collidable || (!sweep && collideTypes(groups, target, realY) == nullptr)) {
                realX += dx;
                // A free jump still tells the regions it lands in.
                tellRegionsAt(realX, realY);
            } else {
                clearCollidedList();
                double r = dx;
                while (r != 0) {
                    double s = std::fabs(r) < 1 ? r : (r > 0 ? 1 : -1);
                    double probe = s > 0 ? std::ceil(realX + s) : std::floor(realX + s);
                    if (Actor* reg = collide(GameModel::REGION_ID, probe, realY); reg && reg->isRegion)
                        static_cast<Region*>(reg)->addActor(this);
                    if (collideTypes(groups, probe, realY)) {
                        Collision* c = getAllCollisionInfo(s, 0);
                        if (c) {
                            xSpeed = 0;
                            if (c->useBounds) {
                                if (s > 0)
                                    realX = c->bounds.x - std::ceil(cacheWidth * 0.5);
                                else
                                    realX = c->bounds.x + c->bounds.width + std::floor(cacheWidth * 0.5);
                            }
                            break;
                        }
                    }
                    realX += s;
                    r -= s;
                }
            }
        }
        if (dy != 0) {
            clearCollidedList();
            double target = dy > 0 ? std::ceil(realY + dy) : std::floor(realY + dy);
            if (!collidable || (!sweep && collideTypes(groups, realX, target) == nullptr)) {
                realY += dy;
                tellRegionsAt(realX, realY);
            } else {
                clearCollidedList();
                double r = dy;
                while (r != 0) {
                    double s = std::fabs(r) < 1 ? r : (r > 0 ? 1 : -1);
                    double probe = s > 0 ? std::ceil(realY + s) : std::floor(realY + s);
                    if (Actor* reg = collide(GameModel::REGION_ID, realX, probe); reg && reg->isRegion)
                        static_cast<Region*>(reg)->addActor(this);
                    if (collideTypes(groups, realX, probe)) {
                        Collision* c = getAllCollisionInfo(0, s);
                        if (c) {
                            ySpeed = 0;
                            if (c->useBounds) {
                                if (s > 0)
                                    realY = c->bounds.y - std::ceil(cacheHeight * 0.5);
                                else
                                    realY = c->bounds.y + c->bounds.height + std::floor(cacheHeight * 0.5);
                            }
                            break;
                        }
                    }
                    realY += s;
                    r -= s;
                }
            }
        }
    }
    resetReal(realX, realY);
}

void Actor::moveCollideX(Actor*) {}
void Actor::moveCollideY(Actor*) {}

void Actor::clearCollidedList() {
    while (!collidedList.empty()) collidedList.pop_back();
    listChecked = 0;
}

// Calls visit(m) for each member of the group whose box may overlap this actor's
// current box, in the group's order, until it returns false. Dead, dying, destroyed
// and pooled actors never take part.
template <class F>
void Actor::forEachCandidate(actor::Group* g, F&& visit) {
    if (!g) return;
    const double l = colX, t = colY, r = colX + cacheWidth, b = colY + cacheHeight;
    auto usable = [&](const Actor* m) {
        return m != this && !m->recycled && !m->dead && !m->dying && !m->destroyed && m->collidable && r >= m->colX &&
               b >= m->colY && m->colX + m->cacheWidth >= l && m->colY + m->cacheHeight >= t;
    };
    collision::BroadPhase* index = engine ? engine->broadPhase.get() : nullptr;
    if (!index) {
        for (Actor* m : g->list)
            if (usable(m) && !visit(m)) return;
        return;
    }
    const std::vector<Member>* members = nullptr;
    if (swept.mover == this && l >= swept.left && t >= swept.top && r <= swept.right && b <= swept.bottom) {
        members = &sweptMembers(*index, g);
    } else {
        index->query(g, l, t, r, b, probeMembers);
        members = &probeMembers;
    }
    for (const Member& m : *members)
        if (m.touches(l, t, r, b) && usable(m.actor) && !visit(m.actor)) return;
}

bool Actor::masksHit(Actor* m) {
    if (_mask) return _mask->collide(m->testMask());
    if (!m->_mask) return true;
    return m->_mask->collide(HITBOX.get());
}

// Stands the actor's box at (x, y) for forEachCandidate over the group, then puts it back.
template <class F>
void Actor::forEachCandidateAt(int group, double x_, double y_, F&& visit) {
    const double homeX = realX, homeY = realY;
    probeAt(x_, y_);
    forEachCandidate(engine->groups.group(group), visit);
    restoreAfterProbe(homeX, homeY);
}

Actor* Actor::collide(int group, double x_, double y_) {
    if (!engine) return nullptr;
    Actor* hit = nullptr;
    forEachCandidateAt(group, x_, y_, [&](Actor* m) {
        if (!masksHit(m)) return true;
        colMask = m->testMask();
        hit = m;
        return false;
    });
    return hit;
}

void Actor::collideInto(int group, double x_, double y_, std::vector<Actor*>& list) {
    if (!engine) return;
    forEachCandidateAt(group, x_, y_, [&](Actor* m) {
        if (std::find(list.begin(), list.end(), m) == list.end() && masksHit(m)) list.push_back(m);
        return true;
    });
}

Actor* Actor::collideTypes(const std::vector<int>* groups, double x_, double y_) {
    std::size_t before = collidedList.size();
    if (groups)
        for (int g : *groups)
            if (g != GameModel::REGION_ID) collideInto(g, x_, y_, collidedList);
    if (collidedList.size() == before) return nullptr;
    return collidedList.back();
}

Actor* Actor::collideWith(Actor* other, double x_, double y_) {
    if (!other) return nullptr;
    const double homeX = realX, homeY = realY;
    probeAt(x_, y_);
    bool hit = colX + cacheWidth >= other->colX && colY + cacheHeight >= other->colY &&
               other->colX + other->cacheWidth >= colX && other->colY + other->cacheHeight >= colY &&
               collidable && other->collidable;
    if (hit) {
        if (_mask)
            hit = _mask->collide(other->testMask());
        else
            hit = !(other->_mask && !other->_mask->collide(HITBOX.get()));
    }
    restoreAfterProbe(homeX, homeY);
    return hit ? other : nullptr;
}

// ---------------------------------------------------------------------------
// Per-step update

void Actor::update(double elapsed) { innerUpdate(elapsed, true); }

void Actor::innerUpdate(double elapsed, bool hudCheck) {
    if (paused || isCamera || dying || dead || destroyed) return;
    if (hudCheck && (isHUD || alwaysSimulate)) return;

    if (!mouseOverListeners.empty()) {
        bool over = isMouseOver();
        if (mouseState <= 0 && over) {
            mouseState = 1;
        } else if (mouseState >= 1 && over) {
            mouseState = 2;
            if (Input::mousePressed)
                mouseState = 3;
            else if (Input::mouseDown)
                mouseState = 4;
            if (Input::mouseReleased) mouseState = 5;
        } else if (mouseState >= 1 && !over) {
            mouseState = -1;
        } else if (mouseState == -1 && !over) {
            mouseState = 0;
        }
        mouseOverListeners.invoke(mouseState);
    }

    bool listens = listensToCollisions();
    if (physicsMode == 0 && body && listens) {
        handleCollisions();
        deliverCollisions();
        if (destroyed) return;
    }
    internalUpdate(elapsed, true);
    if (destroyed) return;
    if (physicsMode == 1 && listens) handleCollisionsSimple();
    if (destroyed) return;
    if (physicsMode < 2) whenUpdatedListeners.invoke(elapsed);
    if (destroyed) return;

    bool positionListened = positionListenerCount > 0 ||
                            (engine && (engine->hasPositionListeners(typeID) ||
                                        engine->hasPositionListeners(groupID + GROUP_OFFSET)));
    if (positionListened) checkScreenState();
    if (label) label->setAlpha(alpha);
}

void Actor::internalUpdate(double elapsed, bool updateAnimation) {
    if (paused) return;
    if (physicsMode != 0) {
        if (physicsMode == 1 && !ignoreGravity && !isHUD && engine) {
            xSpeed += elapsed * engine->gravityX * 0.001;
            ySpeed += elapsed * engine->gravityY * 0.001;
        }
        if (xSpeed != 0 || ySpeed != 0) {
            resetReal(realX, realY);
            moveActorBy(elapsed * xSpeed * 0.01, elapsed * ySpeed * 0.01, groupsToCollideWith.get());
        }
        if (rSpeed != 0) realAngle += elapsed * rSpeed * 0.001;
        if (fixedRotation) {
            realAngle = 0;
            rSpeed = 0;
        }
    } else if (body) {
        syncFromBody();
    }
    if (realX != lastX || realY != lastY || realAngle != lastAngle || realScaleX != lastScale.x ||
        realScaleY != lastScale.y)
        updateMatrix = true;
    lastX = realX;
    lastY = realY;
    lastAngle = realAngle;
    lastScale.x = realScaleX;
    lastScale.y = realScaleY;

    if (updateAnimation && currAnimationAsAnim) currAnimationAsAnim->update(elapsed);
    updateTweenProperties();
}

void Actor::updateTweenProperties() {
    if (hasBody()) autoScaleBody();
    if (activeAngleTweens > 0 && activePositionTweens <= 0) setAngle(tweenAngle->angle, false);
    if (activePositionTweens > 0) {
        if (physicsMode != 0) {
            moveActorBy(tweenLoc.x - getX(false), tweenLoc.y - getY(false), groupsToCollideWith.get());
            if (activeAngleTweens > 0) setAngle(tweenAngle->angle, false);
        } else {
            setX(tweenLoc.x);
            setY(tweenLoc.y);
            if (activeAngleTweens > 0) setAngle(tweenAngle->angle, false);
        }
        updateMatrix = true;
    }
}

void Actor::checkScreenState() {
    bool onScreen = isOnScreen();
    bool inScene = onScreen || isInScene();
    bool enteredScreen = onScreen && !lastScreenState;
    bool exitedScreen = lastScreenState && !onScreen;
    bool enteredScene = inScene && !lastSceneState;
    bool exitedScene = lastSceneState && !inScene;
    positionListeners.invoke(enteredScreen, exitedScreen, enteredScene, exitedScene);
    if (engine) {
        engine->invokePositionListeners(groupID + GROUP_OFFSET, this, enteredScreen, exitedScreen, enteredScene,
                                        exitedScene);
        engine->invokePositionListeners(typeID, this, enteredScreen, exitedScreen, enteredScene, exitedScene);
    }
    lastScreenState = onScreen;
    lastSceneState = inScene;
}

bool Actor::isOnScreen() {
    if (hasBody() && !body->isActive()) return false;
    double x_ = getX(true);
    double y_ = getY(true);
    double cx = Engine::cameraX / Engine::SCALE;
    double cy = Engine::cameraY / Engine::SCALE;
    return x_ >= -cx - Engine::paddingLeft && y_ >= -cy - Engine::paddingTop &&
           x_ < Engine::screenWidth - cx + Engine::paddingRight && y_ < Engine::screenHeight - cy + Engine::paddingBottom;
}

bool Actor::isInScene() {
    if (hasBody() && !body->isActive()) return false;
    double x_ = getX(true);
    double y_ = getY(true);
    return x_ >= 0 && y_ >= 0 && x_ < Engine::sceneWidth && y_ < Engine::sceneHeight;
}

}  // namespace tessark::models
