#include "engine/models/Actor.h"

#include "engine/Engine.h"
#include "engine/behavior/BehaviorManager.h"
#include "engine/models/GameModel.h"
#include "engine/models/actor/AngleHolder.h"
#include "engine/models/actor/Collision.h"
#include "engine/models/collision/Mask.h"
#include "engine/utils/Utils.h"

namespace tessark::models {

void Actor::resetStatics() { lastCollided = nullptr; }

Actor::Actor(const Args& a) {
    int mode = a.physicsMode;
    if (Engine::NO_PHYSICS && mode == 0) mode = 1;
    HITBOX = std::make_shared<Mask>();
    set_shape(HITBOX);
    solid = !a.isSensor;
    if (mode == 0) {
        x = a.x;
        y = a.y;
    } else {
        x = a.x * Engine::physicsScale;
        y = a.y * Engine::physicsScale;
    }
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
    if (GameModel::instance) groupsToCollideWith = GameModel::instance->collidesWith(a.groupID);
    behaviors = std::make_shared<behavior::BehaviorManager>();
    sprite = a.sprite;
    type = a.actorType;
    if (a.shape) {
        set_shape(a.shape);
        isTerrain = true;
    }
    if (!a.sprite && a.shape) {
        cacheWidth = a.width;
        cacheHeight = a.height;
    }
}

Actor::~Actor() = default;

std::string Actor::toString() const {
    return "[Actor " + std::to_string(ID) + "," + name + "]";
}

Actor::Mask* Actor::set_shape(const MaskRef& mask) {
    _mask = mask;
    return _mask.get();
}

void Actor::handleCollisionsSimple() {}
actor::Collision* Actor::fillCollisionInfo(actor::Collision* info, Actor* a, double dx, double dy) { return nullptr; }
void Actor::moveCollideY(Actor* a) {}
void Actor::moveCollideX(Actor* a) {}
void Actor::moveActorTowards(double x, double y, double distance, const std::vector<int>* groups, bool sweep) {}
void Actor::moveActorTo(double x, double y, const std::vector<int>* groups, bool sweep) {}
void Actor::moveActorBy(double dx, double dy, const std::vector<int>* groups, bool sweep) {}
actor::Collision* Actor::getAllCollisionInfo(double dx, double dy) { return nullptr; }
void Actor::resetReal(double x, double y) {}
int Actor::alreadyCollided(Mask* maskA, Mask* maskB) { return 0; }
actor::Collision* Actor::addCollision(actor::Collision* info) { return nullptr; }
void Actor::clearCollidedList() {}
void Actor::clearCollisionInfoList() {}
void Actor::collideInto(int groupID, double x, double y, std::vector<Actor*>& list) {}
Actor* Actor::collideWith(Actor* other, double x, double y) { return nullptr; }
Actor* Actor::collideTypes(const std::vector<int>* groups, double x, double y) { return nullptr; }
Actor* Actor::collide(int groupID, double x, double y) { return nullptr; }
Actor::Mask* Actor::get_shape() { return _mask.get(); }
void Actor::setLocation(double x, double y) {}
void Actor::addPolygonalShape(const std::vector<physics::common::math::PhysVec2>& vertices) {}
void Actor::addVertex(std::vector<physics::common::math::PhysVec2>& vertices, double x, double y) {}
void Actor::addCircularShape(double radius, double x, double y) {}
void Actor::addRectangularShape(double x, double y, double w, double h) {}
void Actor::killSelfAfterLeavingScreen() { killLeaveScreen = true; }
Actor* Actor::getLastCollidedActor() { return lastCollided; }
bool Actor::isInScene() { return false; }
bool Actor::isOnScreen() { return false; }
bool Actor::isAlive() { return !(dead || dying || recycled); }
bool Actor::isDying() { return dying; }
void Actor::die() {}
bool Actor::alwaysSimulates() { return alwaysSimulate; }
void Actor::makeSometimesSimulate(bool alterBody) {}
void Actor::makeAlwaysSimulate(bool alterBody) {}
bool Actor::isAnchoredToScreen() { return isHUD; }
void Actor::unanchorFromScreen() {}
void Actor::anchorToScreen() {}
void Actor::removeAllListeners() {}
void Actor::registerListenerRecord(ListenerRecord record) { (void)record; }
bool Actor::hasActorValue(const std::string& name) { return false; }
runtime::Value Actor::getActorValue(const std::string& name) { return {}; }
void Actor::setActorValue(const std::string& name, const runtime::Value& value) {}
runtime::Value Actor::say(const std::string& behaviorName, const std::string& msg, const runtime::ArrayRef& args) { return {}; }
runtime::Value Actor::shout(const std::string& msg, const runtime::ArrayRef& args) { return {}; }
void Actor::setValue(const std::string& behaviorName, const std::string& attributeName, const runtime::Value& value) {}
runtime::Value Actor::getValue(const std::string& behaviorName, const std::string& attributeName) { return {}; }
void Actor::enableAllBehaviors() {}
bool Actor::isBehaviorEnabled(const std::string& name) { return false; }
void Actor::disableBehavior(const std::string& name) {}
void Actor::enableBehavior(const std::string& name) {}
bool Actor::hasBehavior(const std::string& name) { return false; }
void Actor::addBehavior(const std::shared_ptr<behavior::Behavior>& b) {}
void Actor::resetBlendMode() {}
void Actor::setBlendMode(const std::string& mode) {}
void Actor::clearFilters() {}
void Actor::setFilter(const runtime::ArrayRef& filters) {}
bool Actor::drawsImage() { return drawActor; }
void Actor::disableActorDrawing() {}
void Actor::enableActorDrawing() {}
std::shared_ptr<platform::BitmapData> Actor::getCurrentImage() { return nullptr; }
void Actor::drawImage(graphics::G* g) {}
void Actor::onTweenPositionComplete() {}
void Actor::onTweenAngleComplete() {}
void Actor::moveBy(double x, double y, double duration, const runtime::Value& easing) {}
void Actor::spinBy(double angle, double duration, const runtime::Value& easing) {}
void Actor::moveTo(double x, double y, double duration, const runtime::Value& easing) {}
void Actor::spinTo(double angle, double duration, const runtime::Value& easing) {}
void Actor::growTo(double scaleX, double scaleY, double duration, const runtime::Value& easing) {}
void Actor::fadeTo(double value, double duration, const runtime::Value& easing) {}
void Actor::cancelTweens() {}
bool Actor::isMouseReleased() { return false; }
bool Actor::isMousePressed() { return false; }
bool Actor::isMouseDown() { return false; }
bool Actor::isMouseHover() { return false; }
bool Actor::isMouseOver() { return false; }
void Actor::setAngularDamping(double damping) {}
void Actor::setLinearDamping(double damping) {}
void Actor::setAngularMass(double newAMass) {}
void Actor::setMass(double newMass) {}
void Actor::setBounciness(double bounciness) {}
void Actor::setFriction(double friction) {}
double Actor::getAngularDamping() { return 0; }
double Actor::getLinearDamping() { return 0; }
double Actor::getAngularMass() { return 0; }
double Actor::getMass() { return 0; }
double Actor::getBounciness() { return 0; }
double Actor::getFriction() { return 0; }
bool Actor::ignoresGravity() { return ignoreGravity; }
void Actor::setIgnoreGravity(bool state) {}
void Actor::disableRotation() {}
void Actor::enableRotation() {}
physics::dynamics::PhysBody* Actor::getBody() { return body; }
double Actor::getPhysicsHeight() { return cacheHeight / Engine::physicsScale; }
double Actor::getPhysicsWidth() { return cacheWidth / Engine::physicsScale; }
double Actor::getHeight() { return cacheHeight; }
double Actor::getWidth() { return cacheWidth; }
void Actor::applyTorque(double torque) {}
void Actor::applyImpulseInDirection(double angle, double strength) {}
void Actor::applyImpulse(double dirX, double dirY, double strength) {}
void Actor::pushInDirection(double angle, double strength) {}
void Actor::push(double dirX, double dirY, double strength) {}
void Actor::changeAngularVelocity(double dw) {}
void Actor::setAngularVelocity(double omega) {}
double Actor::getAngularVelocity() { return 0; }
void Actor::rotate(double angle, bool inRadians) {}
void Actor::setAngle(double angle, bool inRadians) {}
double Actor::getAngleInDegrees() { return realAngle; }
double Actor::getAngle() { return 0; }
void Actor::accelerate(double angle, double speed) {}
void Actor::accelerateY(double dy) {}
void Actor::accelerateX(double dx) {}
void Actor::setVelocity(double angle, double speed) {}
void Actor::setYVelocity(double dy) { ySpeed = dy; }
void Actor::setXVelocity(double dx) { xSpeed = dx; }
double Actor::getYVelocity() { return ySpeed; }
double Actor::getXVelocity() { return xSpeed; }
void Actor::setOriginPoint(int x, int y) {}
void Actor::followWithOffset(Actor* a, int ox, int oy) {}
void Actor::follow(Actor* a) {}
void Actor::setY(double y, bool resetSpeed, bool noCollision) {}
void Actor::setX(double x, bool resetSpeed, bool noCollision) {}
double Actor::getScreenY() { return 0; }
double Actor::getScreenX() { return 0; }
double Actor::getYCenter() { return 0; }
double Actor::getXCenter() { return 0; }
double Actor::getY(bool round) { return 0; }
double Actor::getX(bool round) { return 0; }
void Actor::enableSmoothMotion() { smoothMove = true; }
void Actor::setZIndex(int zindex) {}
int Actor::getZIndex() { return 0; }
void Actor::moveUp() {}
void Actor::moveDown() {}
void Actor::moveToTop() {}
void Actor::moveToBottom() {}
void Actor::sendBackward() {}
void Actor::sendToBack() {}
void Actor::bringForward() {}
void Actor::bringToFront() {}
void Actor::moveToLayer(int refType, const std::string& ref) {}
bool Actor::getIsTerrainRegion() { return isTerrainRegion; }
bool Actor::getIsRegion() { return isRegion; }
actor::Group* Actor::getGroup() { return nullptr; }
void Actor::unpause() {}
void Actor::pause() {}
bool Actor::isPaused() { return paused; }
bool Actor::isPausable() { return false; }
actor::ActorType* Actor::getType() { return type; }
int Actor::getLayerOrder() { return 0; }
int Actor::getLayerID() { return layerID; }
int Actor::getGroupID() { return groupID; }
std::string Actor::getName() { return name; }
int Actor::getID() { return ID; }
void Actor::removeRegionContact(int key) {}
void Actor::addRegionContact(int key) {}
void Actor::removeContact(int key) {}
void Actor::addContact(int key) {}
void Actor::handleCollisions() {}
void Actor::checkScreenState() {}
void Actor::scaleBody(double width, double height) {}
void Actor::updateTweenProperties() {}
void Actor::updateDrawingMatrix(bool force) {}
void Actor::internalUpdate(double elapsedTime, bool updateAnimation) {}
void Actor::innerUpdate(double elapsedTime, bool hudCheck) {}
void Actor::update(double elapsedTime) { innerUpdate(elapsedTime, true); }
void Actor::removeAttachedImages() {}
void Actor::switchAnimation(const std::string& name) {}
int Actor::getNumFrames() { return 0; }
void Actor::setCurrentFrame(int frame) {}
int Actor::getCurrentFrame() { return 0; }
bool Actor::isAnimationPlaying() { return true; }
void Actor::switchToDefaultAnimation() {}
void Actor::setAnimation(const std::string& name) { switchAnimation(name); }
std::string Actor::getAnimation() { return currAnimationName; }
void Actor::addAnimation(const std::string& name, const platform::DisplayObjectPtr& sprite) {}
void Actor::initScripts() {}
void Actor::resetListeners() {}
void Actor::destroy() {}

}  // namespace tessark::models
