// Script members for scene changes, the current scene, transitions and atlas requests.
#include "engine/behavior/Script.h"
#include "engine/graphics/transitions/BlindsTransition.h"
#include "engine/graphics/transitions/BubblesTransition.h"
#include "engine/graphics/transitions/CircleTransition.h"
#include "engine/graphics/transitions/CrossfadeTransition.h"
#include "engine/graphics/transitions/FadeInTransition.h"
#include "engine/graphics/transitions/FadeOutTransition.h"
#include "engine/graphics/transitions/PixelizeTransition.h"
#include "engine/graphics/transitions/RectangleTransition.h"
#include "engine/graphics/transitions/SlideTransition.h"
#include "engine/models/GameModel.h"
#include "engine/models/Scene.h"
#include "physics/dynamics/PhysBody.h"
#include "physics/dynamics/PhysWorld.h"
#include "platform/Sprite.h"

namespace tessark::behavior {

namespace tr = graphics::transitions;

namespace {
// These are the strip count passed to every blinds transition and the bubble count passed to every
// bubbles transition.
constexpr int BLINDS = 10;
constexpr int BUBBLES = 50;

// Reads the given int field of the Scene through a pointer to member. A null scene gives 0.
int sceneNumber(const models::Scene* s, int models::Scene::*field) { return s ? s->*field : 0; }
}  // namespace

// ---- Scene changes and the current scene ----

void Script::switchScene(int sceneID, const TransitionRef& leave, const TransitionRef& enter) {
    engine->switchScene(sceneID, leave, enter);
}

void Script::reloadCurrentScene(const TransitionRef& leave, const TransitionRef& enter) {
    // The current scene's ID is used; with no scene loaded that ID is 0.
    engine->switchScene(getCurrentScene(), leave, enter);
}

bool Script::isTransitioning() { return engine->isTransitioning(); }

models::Scene* Script::getScene() { return engine->scene.get(); }

int Script::getCurrentScene() { return sceneNumber(getScene(), &models::Scene::ID); }

std::string Script::getCurrentSceneName() {
    models::Scene* s = getScene();
    // With no scene loaded, the name is an empty string.
    return s ? s->name : std::string();
}

int Script::getSceneWidth() { return sceneNumber(getScene(), &models::Scene::sceneWidth); }
int Script::getSceneHeight() { return sceneNumber(getScene(), &models::Scene::sceneHeight); }
int Script::getTileWidth() { return sceneNumber(getScene(), &models::Scene::tileWidth); }
int Script::getTileHeight() { return sceneNumber(getScene(), &models::Scene::tileHeight); }

int Script::getIDForScene(const std::string& sceneName) {
    // The first scene in the map whose name matches wins; null entries are skipped. 0 is returned
    // when no name matches, which is also the ID getCurrentScene reports without a scene.
    for (const auto& [id, s] : engine->getScenes())
        if (s && s->name == sceneName) return s->ID;
    return 0;
}

// ---- Transition factories ----

Script::TransitionRef Script::createFadeOut(double duration, std::uint32_t color) {
    // The fade transitions take no IN/OUT argument. Circle, rectangle, blinds and bubbles take
    // one.
    return std::make_shared<tr::FadeOutTransition>(duration, color);
}

Script::TransitionRef Script::createFadeIn(double duration, std::uint32_t color) {
    return std::make_shared<tr::FadeInTransition>(duration, color);
}

Script::TransitionRef Script::createCircleOut(double duration, std::uint32_t color) {
    return std::make_shared<tr::CircleTransition>(tr::Transition::OUT, duration, color);
}

Script::TransitionRef Script::createCircleIn(double duration, std::uint32_t color) {
    return std::make_shared<tr::CircleTransition>(tr::Transition::IN, duration, color);
}

Script::TransitionRef Script::createRectangleOut(double duration, std::uint32_t color) {
    return std::make_shared<tr::RectangleTransition>(tr::Transition::OUT, duration, color);
}

Script::TransitionRef Script::createRectangleIn(double duration, std::uint32_t color) {
    return std::make_shared<tr::RectangleTransition>(tr::Transition::IN, duration, color);
}

Script::TransitionRef Script::createBlindsOut(double duration, std::uint32_t color) {
    return std::make_shared<tr::BlindsTransition>(tr::Transition::OUT, duration, BLINDS, color);
}

Script::TransitionRef Script::createBlindsIn(double duration, std::uint32_t color) {
    return std::make_shared<tr::BlindsTransition>(tr::Transition::IN, duration, BLINDS, color);
}

Script::TransitionRef Script::createBubblesOut(double duration, std::uint32_t color) {
    return std::make_shared<tr::BubblesTransition>(tr::Transition::OUT, duration, BUBBLES, color);
}

Script::TransitionRef Script::createBubblesIn(double duration, std::uint32_t color) {
    return std::make_shared<tr::BubblesTransition>(tr::Transition::IN, duration, BUBBLES, color);
}

Script::TransitionRef Script::createPixelizeOut(double duration, int pixelSize) {
    // Pixelize out grows from size 1 to pixelSize; pixelize in runs the same sizes in reverse.
    return std::make_shared<tr::PixelizeTransition>(duration, 1, pixelSize);
}

Script::TransitionRef Script::createPixelizeIn(double duration, int pixelSize) {
    return std::make_shared<tr::PixelizeTransition>(duration, pixelSize, 1);
}

Script::TransitionRef Script::createCrossfadeTransition(double duration) {
    // The crossfade is built on the engine's root, while the slide is built on engine->master.
    return std::make_shared<tr::CrossfadeTransition>(engine->root, duration);
}

Script::TransitionRef Script::createSlideTransition(double duration, const std::string& direction) {
    return std::make_shared<tr::SlideTransition>(engine->master, duration, direction);
}

Script::TransitionRef Script::createSlideUpTransition(double duration) {
    // Each slide shorthand passes one of SlideTransition's direction constants to
    // createSlideTransition.
    return createSlideTransition(duration, tr::SlideTransition::SLIDE_UP);
}

Script::TransitionRef Script::createSlideDownTransition(double duration) {
    return createSlideTransition(duration, tr::SlideTransition::SLIDE_DOWN);
}

Script::TransitionRef Script::createSlideLeftTransition(double duration) {
    return createSlideTransition(duration, tr::SlideTransition::SLIDE_LEFT);
}

Script::TransitionRef Script::createSlideRightTransition(double duration) {
    return createSlideTransition(duration, tr::SlideTransition::SLIDE_RIGHT);
}

// ---- Atlases ----

void Script::loadAtlas(int atlasID) { engine->atlasesToLoad.set(atlasID, atlasID); }

void Script::unloadAtlas(int atlasID) { engine->atlasesToUnload.set(atlasID, atlasID); }

bool Script::atlasIsLoaded(int atlasID) {
    // A missing GameModel or an unknown atlas gives false. The result is true only for an atlas
    // marked active.
    models::GameModel* gm = models::GameModel::get();
    models::Atlas* atlas = gm ? gm->getAtlas(atlasID) : nullptr;
    return atlas && atlas->active;
}

// ---- Continuous collision ----

// The simple mode sweeps the actor's moves; full physics runs the world's
// time-of-impact pass and treats the actor's body as a bullet.
void Script::makeActorNotPassThroughTerrain(models::Actor* a) {
    if (!engine->world) {
        // Without a world, only an actor in physicsMode 1 gets continuousCollision; a null actor
        // or any other mode changes nothing.
        if (a && a->physicsMode == 1) a->continuousCollision = true;
        return;
    }
    // The world-wide flag is set even when the actor is null or not in physicsMode 0.
    physics::dynamics::PhysWorld::m_continuousPhysics = true;
    if (a && a->physicsMode == 0 && a->body) a->body->setBullet(true);
}

// This turns on the world's flag without changing any actor.
void Script::enableContinuousCollisions() { physics::dynamics::PhysWorld::m_continuousPhysics = true; }

}  // namespace tessark::behavior
