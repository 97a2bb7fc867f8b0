// An actor: construction, identity, layering and animations.
#include "engine/models/actor/Actor.h"

#include <algorithm>

#include "engine/behavior/BehaviorManager.h"
#include "engine/core/Engine.h"
#include "engine/data/Data.h"
#include "engine/graphics/BitmapAnimation.h"
#include "engine/graphics/BitmapWrapper.h"
#include "engine/graphics/SheetAnimation.h"
#include "engine/models/GameModel.h"
#include "engine/models/Region.h"
#include "engine/models/actor/ActorType.h"
#include "engine/models/actor/AngleHolder.h"
#include "engine/models/actor/Animation.h"
#include "engine/models/actor/Collision.h"
#include "engine/models/actor/Group.h"
#include "engine/models/actor/Sprite.h"
#include "engine/models/collision/BroadPhase.h"
#include "engine/models/collision/Hitbox.h"
#include "engine/models/collision/Mask.h"
#include "engine/models/collision/Masklist.h"
#include "engine/utils/Mathematics.h"
#include "engine/utils/Utils.h"
#include "physics/dynamics/PhysBody.h"
#include "physics/dynamics/PhysBodyDef.h"
#include "platform/BitmapData.h"
#include "platform/Tilesheet.h"
#include "runtime/BlockPool.h"

namespace tessark::models {

using actor::Collision;
using physics::common::math::PhysVec2;
using utils::Utils;

// Clears the static last-collided actor between runs.
void Actor::resetStatics() { lastCollided = nullptr; }

Actor::Actor(const Args& a) {
    int mode = a.physicsMode;
    // Without full physics, body mode 0 falls back to mode 1, the mask-based mode.
    if (Engine::NO_PHYSICS && mode == 0) mode = 1;
    // Every actor shares the one Utils::point.
    _point = &Utils::point;

    // From the pool in large pages, like the actors: collision tests read the masks of
    // many actors one after another.
    HITBOX = std::allocate_shared<Mask>(runtime::PoolAllocator<Mask>{});
    // The pooled mask is the shape until an animation supplies its own.
    set_shape(HITBOX);

    x = y = 0;
    rotation = 0;
    realX = realY = realAngle = 0;
    realScaleX = realScaleY = 1;
    solid = !a.isSensor;
    collidable = true;
    updateMatrix = true;
    originX = originY = 0;

    // Mode 0 keeps x and y as given; other modes scale them, so with physicsScale 10, a.x 3 gives
    // x 30 while realX stays 3.
    if (mode == 0) {
        x = a.x;
        y = a.y;
    } else {
        x = a.x * Engine::physicsScale;
        y = a.y * Engine::physicsScale;
    }
    // colX and realX always hold the unscaled position.
    colX = realX = a.x;
    colY = realY = a.y;

    tweenAngle = std::make_shared<actor::AngleHolder>();
    physicsMode = mode;
    autoScale = a.autoScale;
    ignoreGravity = a.ignoreGravity;
    name = "Unknown";
    ID = a.ID;
    layerID = a.layerID;
    groupID = a.groupID;
    typeID = a.typeID;
    engine = a.engine;

    // Without a GameModel, groupsToCollideWith is left at its default.
    if (GameModel::instance) groupsToCollideWith = GameModel::instance->collidesWith(a.groupID);
    behaviors = std::make_shared<behavior::BehaviorManager>();
    currAnimationName = "";
    sprite = a.sprite;

    if (a.sprite) {
        actor::ActorType* t = a.actorType;
        // When only typeID was given, the type is looked up; a resource that is not an ActorType
        // leaves type null.
        if (!t && Data::instance) {
            // The type's resource, when the caller gave only its ID.
            auto* r = Data::instance->getResource(a.typeID);
            t = dynamic_cast<actor::ActorType*>(r);
        }
        type = t;
        for (auto& [animID, anim] : a.sprite->animations) {
            if (!anim) continue;
            // bodyShapeMap holds pointers into the sprite's animations, so they stay valid only
            // while the sprite holds them.
            if (mode == 0) bodyShapeMap[anim->animName] = &anim->physicsShapes;
            // Grid counts are at least 1: an image 64 wide with framesAcross 0 gives frames 64
            // wide.
            int across = std::max(1, anim->framesAcross);
            int down = std::max(1, anim->framesDown);
            addAnim(anim->animID, anim->animName, anim->imgData, anim->frameCount, anim->imgWidth / across,
                    anim->imgHeight / down, across, down, anim->originX, anim->originY, anim->durations,
                    anim->looping, &anim->simpleShapes);
        }
    } else {
        type = a.actorType;
    }
    // Every actor gets this one-frame fallback animation with no image, which becomes a
    // placeholder.
    addAnim(-1, "recyclingDefault", nullptr, 1, 0, 0, 1, 1, 0, 0,
            std::make_shared<std::vector<int>>(std::vector<int>{1000}), true, nullptr);

    // A bullet body def turns on continuous collision.
    if (a.bodyDef) continuousCollision = a.bodyDef->bullet;
    // A given shape makes the actor a terrain and skips making a body, even in mode 0.
    if (a.shape) {
        set_shape(a.shape);
        isTerrain = true;
    } else if (mode == 0) {
        makeBody(a);
    }

    // The default animation is chosen before the actor is placed.
    switchToDefaultAnimation();

    if (a.sprite) {
        // Sprite actors are placed in scaled units; body actors set the body in physics units and
        // copy the result back.
        setLocation(a.x * Engine::physicsScale, a.y * Engine::physicsScale);
    } else if (body) {
        body->setPosition(PhysVec2(a.x, a.y));
        syncFromBody();
    } else if (a.shape) {
        // A shape-only actor gets a 1×1 bitmap at (width, height), and its cached size is set
        // directly.
        auto px = std::make_shared<platform::Bitmap>(std::make_shared<platform::BitmapData>(1, 1, true, 0));
        px->x = a.width;
        px->y = a.height;
        addChild(px);
        cacheWidth = a.width;
        cacheHeight = a.height;
    }

    // Behaviours are attached by whoever made the actor, once it can be named as their
    // owner (the engine does it right after construction).
}

Actor::~Actor() {
    // Leaving the broad phase first means it is never left holding this actor.
    leaveBroadPhase();
    // An actor dropped without destroy() (a scene torn down whole) still returns its records.
    releaseCollisions();
}

void Actor::releaseCollisions() {
    for (auto& [key, c] : simpleCollisions) {
        if (!c) continue;
        // Simple-collision records are linked in pairs; the partner's link back to this record is
        // cleared before the record is recycled.
        if (c->linkedCollision) c->linkedCollision->linkedCollision = nullptr;
        Collision::recycle(c);
    }
    simpleCollisions.clear();
    // Full-physics records are the actor's own (never linked).
    for (auto& [key, c] : collisions)
        if (c) Collision::recycle(c);
    collisions.clear();
    // The count is reset along with both maps, so later reads see no collisions.
    collisionsCount = 0;
}

std::string Actor::toString() const {
    // Gives "Unknown Actor 7" for an empty name, otherwise "[Actor 7,Hero]".
    if (name.empty()) return "Unknown Actor " + std::to_string(ID);
    return "[Actor " + std::to_string(ID) + "," + name + "]";
}

// ---------------------------------------------------------------------------
// Layering, identity and pause

void Actor::setZIndex(int index) {
    auto* c = parent();
    if (!c) return;
    int n = c->numChildren();
    // The index is clamped to the parent's range: with 5 children, 9 becomes 4 and -2 becomes 0;
    // with no parent nothing changes.
    c->setChildIndex(this, std::clamp(index, 0, std::max(0, n - 1)));
}
int Actor::getZIndex() {
    auto* c = parent();
    // Returns -1 when the actor is not on the display list.
    return c ? c->getChildIndex(this) : -1;
}
void Actor::moveUp() {
    auto* c = parent();
    if (!c) return;
    int i = c->getChildIndex(this);
    // An actor already on top stays there.
    if (i < c->numChildren() - 1) c->setChildIndex(this, i + 1);
}
void Actor::moveDown() {
    auto* c = parent();
    if (!c) return;
    int i = c->getChildIndex(this);
    if (i > 0) c->setChildIndex(this, i - 1);
}
void Actor::moveToTop() {
    if (auto* c = parent()) c->setChildIndex(this, c->numChildren() - 1);
}
void Actor::moveToBottom() {
    if (auto* c = parent()) c->setChildIndex(this, 0);
}
void Actor::sendBackward() {
    // HUD actors, and actors without an engine, are never moved between layers.
    if (!isHUD && engine) engine->sendBackward(this);
}
void Actor::sendToBack() {
    if (!isHUD && engine) engine->sendToBack(this);
}
void Actor::bringForward() {
    if (!isHUD && engine) engine->bringForward(this);
}
void Actor::bringToFront() {
    if (!isHUD && engine) engine->bringToFront(this);
}
void Actor::moveToLayer(int refType, const std::string& ref) {
    if (!isHUD && engine) engine->moveToLayer(this, refType, ref);
}
bool Actor::getIsTerrainRegion() { return isTerrainRegion; }
bool Actor::getIsRegion() { return isRegion; }
// Without an engine there is no group, only null.
actor::Group* Actor::getGroup() { return engine ? engine->getGroup(getGroupID(), this) : nullptr; }
// Only an actor with a type marked pausable can pause.
bool Actor::isPausable() { return getType() && getType()->pausable; }
void Actor::pause() {
    if (!isPausable()) return;
    paused = true;
    // The body is paused along with the actor.
    if (hasBody()) body->setPaused(true);
}
void Actor::unpause() {
    if (!isPausable()) return;
    paused = false;
    if (hasBody()) body->setPaused(false);
}
bool Actor::isPaused() { return paused; }
actor::ActorType* Actor::getType() {
    // typeID -1 means no type, even when type is set.
    if (typeID == -1) return nullptr;
    return type;
}
int Actor::getLayerOrder() { return engine ? engine->getLayerOrder(layerID) : 0; }
int Actor::getLayerID() { return layerID; }
// With a body, the body's group ID wins over the field.
int Actor::getGroupID() { return hasBody() ? body->groupID : groupID; }
std::string Actor::getName() { return name; }
int Actor::getID() { return ID; }

// ---------------------------------------------------------------------------
// Animations

void Actor::addAnim(int animationID, const std::string& animName, const std::shared_ptr<platform::BitmapData>& image,
                    int frameCount, int, int, int framesAcross, int framesDown, double ox, double oy,
                    const std::shared_ptr<std::vector<int>>& durations, bool looping,
                    const actor::Animation::SimpleShapes* shapes) {
    // Masks are built only outside body mode. Mode 1 clones each simple shape and assigns the
    // clone to this actor, and other non-zero modes get an empty list.
    if (shapes && physicsMode != 0) {
        std::vector<MaskRef> list;
        if (physicsMode == 1) {
            for (auto& [k, hb] : *shapes) {
                if (!hb) continue;
                auto c = hb->clone();
                c->assignTo(this);
                list.push_back(c);
            }
        }
        shapeMap[animName] = std::make_shared<collision::Masklist>(list);
    }
    actor::Animation* model = nullptr;
    if (sprite) {
        auto it = sprite->animations.find(animationID);
        // Only an animation marked sync is passed to the player as its model.
        if (it != sprite->animations.end() && it->second && it->second->sync) model = it->second.get();
    }
    platform::DisplayObjectPtr anim;
    if (image && image->width() > 0 && image->height() > 0) {
        int across = std::max(1, framesAcross), down = std::max(1, framesDown);
        // Frame size comes from the image, not from the two size arguments, which are ignored.
        int fw = int(image->width() / across), fh = int(image->height() / down);
        auto sheet = std::make_shared<platform::Tilesheet>(image);
        // Frames are cut left to right, then top to bottom: with 4 across and 32×32 frames, frame
        // 5 is the rect (32, 32, 32, 32).
        for (int i = 0; i < frameCount; ++i)
            sheet->addTileRect(platform::Rectangle(double((i % across) * fw), double((i / across) * fh), double(fw),
                                                   double(fh)));
        auto sa = std::make_shared<graphics::SheetAnimation>(sheet, durations, fw, fh, looping, model);
        sa->framesAcross = across;
        anim = sa;
    } else {
        // With no usable image, a 16×16 single-frame placeholder stands in, with a very long frame
        // time.
        auto placeholder = std::make_shared<platform::BitmapData>(16, 16);
        anim = std::make_shared<graphics::BitmapAnimation>(
            placeholder, 1, 1, 1, std::make_shared<std::vector<int>>(std::vector<int>{1000000}), looping, nullptr);
    }
    // A later animation with the same name replaces the earlier one.
    animationMap[animName] = anim;
    originMap[animName] = physics::common::math::PhysVec2(ox, oy);
}

void Actor::addAnimation(const std::string& n, const platform::DisplayObjectPtr& anim) { animationMap[n] = anim; }

// Only the two known players are recognised; any other animation makes the frame calls do nothing.
static graphics::FramePlayer* asPlayer(platform::DisplayObject* o) {
    if (auto* s = dynamic_cast<graphics::SheetAnimation*>(o)) return s;
    if (auto* b = dynamic_cast<graphics::BitmapAnimation*>(o)) return b;
    return nullptr;
}

void Actor::switchAnimation(const std::string& n) {
    // Switching to the current animation does nothing and does not restart it.
    if (n == currAnimationName) return;
    platform::DisplayObjectPtr* found = animationMap.find(n);
    // An unknown name keeps the current animation.
    if (!found || !*found) return;
    platform::DisplayObjectPtr anim = *found;
    if (currAnimation) removeChild(currAnimation.get());
    // The previous name is kept so switchBodyShapes can swap out its shapes.
    const std::string previous = std::exchange(currAnimationName, n);
    currAnimation = anim;
    currAnimationAsAnim = asPlayer(anim.get());
    addChild(anim);
    physics::common::math::PhysVec2 origin;
    if (auto* o = originMap.find(n)) origin = *o;
    if (physicsMode == 1) {
        // In mode 1 the animation's mask list becomes the shape, and HITBOX follows it.
        if (MaskRef* m = shapeMap.find(n); m && *m) {
            set_shape(*m);
            HITBOX = _mask;
        }
    }
    // The cached size is the animation's displayed size divided by Engine::SCALE.
    cacheWidth = anim->width() / Engine::SCALE;
    cacheHeight = anim->height() / Engine::SCALE;
    // An origin the sprite data left unreadable (not a number) is the frame's corner;
    // one beyond the int range stops at its bound.
    setOriginPoint(utils::Mathematics::truncate(origin.x), utils::Mathematics::truncate(origin.y));
    if (hasBody()) switchBodyShapes(previous);
    updateMatrix = true;
    if (currAnimationAsAnim) currAnimationAsAnim->reset();
    // The broad phase is told because the size and mask may have changed.
    if (broadPhase) broadPhase->moved(this);
}

void Actor::switchToDefaultAnimation() {
    if (!sprite || sprite->animations.empty()) return;
    auto it = sprite->animations.find(sprite->defaultAnimation);
    // When the default animation is missing, the first entry is used instead.
    if (it == sprite->animations.end() || !it->second) it = sprite->animations.begin();
    if (!it->second) return;
    switchAnimation(it->second->animName);
    // Starts the default animation from its first frame.
    setCurrentFrame(0);
}

int Actor::getNumFrames() { return currAnimationAsAnim ? currAnimationAsAnim->getNumFrames() : 0; }
int Actor::getCurrentFrame() { return currAnimationAsAnim ? currAnimationAsAnim->getCurrentFrame() : 0; }
void Actor::setCurrentFrame(int frame) {
    if (currAnimationAsAnim) currAnimationAsAnim->setFrame(frame);
}
// An animation without a frame player counts as still playing.
bool Actor::isAnimationPlaying() { return currAnimationAsAnim ? !currAnimationAsAnim->isFinished() : true; }
void Actor::setAnimation(const std::string& n) { switchAnimation(n); }
std::string Actor::getAnimation() { return currAnimationName; }

void Actor::removeAttachedImages() {
    // Each attached image leaves the display list before the list is cleared.
    for (auto& img : attachedImages)
        if (img) removeChild(img.get());
    attachedImages.clear();
}

void Actor::leaveBroadPhase() {
    if (broadPhase) broadPhase->remove(this);
}

}  // namespace tessark::models
