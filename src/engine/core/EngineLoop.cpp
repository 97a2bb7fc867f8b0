// The frame loop and the logic step: pause and focus, the per-frame update, camera and screen shake.
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/behavior/TimedTask.h"
#include "engine/graphics/transitions/Transition.h"
#include "engine/input/Input.h"
#include "engine/models/Region.h"
#include "engine/models/Scene.h"
#include "engine/models/actor/Actor.h"
#include "physics/dynamics/PhysBody.h"
#include "physics/dynamics/PhysWorld.h"
#include "platform/Event.h"
#include "platform/SoundChannel.h"
#include "runtime/Clock.h"
#include "runtime/Random.h"
#include "runtime/ToInt.h"

namespace tessark {

using models::Actor;

// ---------------------------------------------------------------------------
// Pause, focus, sound completion

bool Engine::isPaused() { return paused; }

void Engine::pause() {
    // Pausing is refused while a transition runs; unpause has no such check.
    if (isTransitioning()) return;
    paused = true;
    for (std::size_t i = 0; i < allActors.slotCount(); ++i)
        if (ActorRef a = allActors.slot(i)) a->pause();
    // Listeners get true on pause and false on unpause.
    whenPausedListeners.invoke(true);
}

void Engine::unpause() {
    paused = false;
    for (std::size_t i = 0; i < allActors.slotCount(); ++i)
        if (ActorRef a = allActors.slot(i)) a->unpause();
    whenPausedListeners.invoke(false);
}

// Listeners get true when focus is lost and false when it returns.
void Engine::focusChanged(bool lost) { whenFocusChangedListeners.invoke(lost); }

void Engine::onFocusLost(platform::Event*) { focusChanged(true); }

void Engine::onFocus(platform::Event*) { focusChanged(false); }

// ---------------------------------------------------------------------------
// Frame loop

void Engine::onUpdate(platform::Event*) {
    if (!frameHandlerActive) return;
    // Sounds that ended on the audio thread report here, between frames.
    platform::pumpSoundEvents();
    double currTime = double(runtime::Clock::now());
    double elapsed = currTime - lastTime;
    // The gap is capped at 200, so one long stall can add at most 200 to the step budget.
    if (elapsed >= 200) elapsed = 200;
    acc += elapsed;
    elapsedTime = elapsed;
    // While a leave transition exists, Actuate is ticked here as well, and once it completes the
    // next scene is entered. The enter transition is cleaned up and released only after the leave
    // one is gone.
    if (leave) {
        platform::Actuate::tick();
        if (leave->isComplete()) {
            leave->deactivate();
            enterScene();
        }
    } else if (enter && enter->isComplete()) {
        enter->deactivate();
        enter->cleanup();
        enter = nullptr;
    }
    postUpdate(currTime);
}

void Engine::postUpdate(double currTime) {
    // Fixed steps run while acc is strictly above STEP_SIZE, and the remainder carries to the next
    // frame. With STEP_SIZE 10 and acc 35, three steps run and 5 is left. Input is updated after
    // each step.
    while (STEP_SIZE < acc) {
        update(STEP_SIZE);
        acc -= STEP_SIZE;
        Input::update();
    }
    lastTime = currTime;
    // The store is compacted before the slots are walked.
    allActors.compact();
    for (std::size_t i = 0; i < allActors.slotCount(); ++i) {
        ActorRef a = allActors.slot(i);
        if (!a) continue;
        // Actors in physics mode 0 with no body are not drawn or removed here.
        if (a->physicsMode == 0 && !a->body) continue;
        updateAnimationBitmap(*a);
        // Dead and dying actors are removed here, after all of this frame's steps.
        if (a->dead || a->dying) {
            removeActor(a.get());
        } else if (a->updateMatrix || a->resetOrigin) {
            a->updateDrawingMatrix();
            a->updateMatrix = false;
            a->resetOrigin = false;
        } else if (a->smoothMove && (a->drawX != a->realX || a->drawY != a->realY)) {
            a->updateDrawingMatrix();
        }
    }
    updateTileCamera();
    draw();
}

// ---------------------------------------------------------------------------
// Logic step

bool Engine::isOnScreenForStep(const Actor& a) {
    // An actor in physics mode 0 or below with no body never counts as on screen.
    if (a.physicsMode <= 0 && !a.body) return false;
    double left = -cameraX / SCALE;
    double top = -cameraY / SCALE;
    // The actor's box must overlap the screen grown by the padding on each side.
    return a.colX + a.cacheWidth >= left - paddingLeft && a.colY + a.cacheHeight >= top - paddingTop &&
           a.colX < left + screenWidth + paddingRight && a.colY < top + screenHeight + paddingBottom;
}

void Engine::clampCamera(double realX, double realY) {
    // Signed positions: a camera actor left of or above the scene origin keeps the
    // screen at the scene's left or top edge rather than mirroring to the far side.
    double cx = screenWidthHalf - realX;
    double cy = screenHeightHalf - realY;
    // With a 640 screen, a 1000 scene and realX 900, cx is 320 - 900 = -580, which is raised to
    // -360 so the screen stops at the right edge. With realX 100, cx is 220, which is cut to 0
    // below.
    cx = std::max(cx, double(screenWidth) - sceneWidth);
    cy = std::max(cy, double(screenHeight) - sceneHeight);
    cameraX = cx * SCALE;
    cameraY = cy * SCALE;
    if (cameraX > 0) cameraX = 0;
    if (cameraY > 0) cameraY = 0;
}

void Engine::update(double elapsed) {
    if (!scene) return;
    platform::Actuate::tick();
    // The world's bounds follow the camera before anything moves this step.
    if (world) updateScreenBounds();
    int mxNow = runtime::truncToInt(Input::mouseX / SCALE);
    int myNow = runtime::truncToInt(Input::mouseY / SCALE);
    if (Input::mousePressed) {
        onMousePressedAt(mxNow, myNow);
        // The engine handles the press itself before the listeners hear of it.
        whenMousePressedListeners.invoke();
    }
    if (Input::mouseReleased) {
        onMouseReleasedAt(mxNow, myNow);
        whenMouseReleasedListeners.invoke();
    }
    if (mxNow != mx || myNow != my) {
        mx = mxNow;
        my = myNow;
        whenMouseMovedListeners.invoke();
        // A drag is a move with the button held that is not the press step itself.
        if (Input::mouseDown && !Input::mousePressed) whenMouseDraggedListeners.invoke();
    }
    // An index loop is used because task updates may add or remove tasks.
    for (int i = 0; i < int(tasks.size()); ++i) {
        TaskRef t = tasks[std::size_t(i)];
        // Tasks advance by STEP_SIZE whatever elapsed is.
        if (!t->done) t->update(STEP_SIZE);
        if (t->done) {
            auto it = std::find(tasks.begin(), tasks.end(), t);
            if (it != tasks.end()) tasks.erase(it);
            // A finished task is erased and the index steps back, so the next task is not skipped.
            --i;
        } else if (i >= int(tasks.size()) || tasks[std::size_t(i)] != t) {
            // The closure removed tasks (itself among them, perhaps): go on after where
            // this task stands now, so none that moved up is skipped.
            auto it = std::find(tasks.begin(), tasks.end(), t);
            i = it != tasks.end() ? int(it - tasks.begin()) : i - 1;
        }
    }
    if (hasKeyPressedListeners) {
        // The key names are copied first, so listeners may change the listener table while it is
        // dispatched.
        keyScratch_.clear();
        for (const auto& e : whenKeyPressedListeners) keyScratch_.push_back(e.key);
        for (const std::string& name : keyScratch_) {
            bool pressed = Input::pressed(name);
            bool released = Input::released(name);
            if (pressed || released) whenKeyPressedListeners.invoke(name, pressed, released);
        }
    }
    whenUpdatedListeners.invoke(elapsed);
    if (world) {
        // The world steps by its own fixed time step, whatever elapsed is.
        world->step(0.01, 3, 3);
        world->clearForces();
        if (DEBUG_DRAW) world->drawDebugData();
    }
    if (!regions.empty()) {
        regionScratch_.clear();
        // Regions are snapshotted so an update may change the region table.
        for (const auto& e : regions) regionScratch_.push_back(e.value);
        for (const auto& r : regionScratch_)
            if (r) r->innerUpdate(elapsed, true);
        regionScratch_.clear();
    }
    while (!disableCollisionList.empty()) disableCollisionList.pop_back();
    // Full physics reports touching pairs every step, so each step dispatches them afresh.
    if (world && collisionPairs) collisionPairs->clear();
    // The list of collision-disabled actors was emptied above.
    updateSharedAnimations(elapsed);
    allActors.compact();
    for (std::size_t i = 0; i < allActors.slotCount(); ++i) {
        ActorRef a = allActors.slot(i);
        if (!a || a->dead || a->recycled) continue;
        bool onScreen = isOnScreenForStep(*a);
        a->isOnScreenCache = onScreen;
        // A physics actor is recycled when it has killLeaveScreen and is off screen; otherwise it
        // updates only when on screen, always simulated or part of the HUD. A mode 0 actor with a
        // body goes by its body's activity instead, and other actors are not updated.
        if (a->physicsMode > 0) {
            if (a->killLeaveScreen && !onScreen)
                recycleActor(a.get());
            else if (onScreen || a->alwaysSimulate || a->isHUD)
                a->innerUpdate(elapsed, false);
        } else if (a->physicsMode == 0 && a->body) {
            if (a->killLeaveScreen && !onScreen)
                recycleActor(a.get());
            else if (a->body->isActive() || a->alwaysSimulate || a->isHUD)
                a->innerUpdate(elapsed, false);
        }
        // Dead actors stop handling collisions only after the loop, so the loop itself is not
        // affected.
        if (a->dead) disableCollisionList.push_back(a);
    }
    for (const auto& a : disableCollisionList) a->handlesCollisions = false;
    updateAnimatedTiles(elapsed);
    // Only one transition is updated per step, and a leave transition comes first.
    if (leave && leave->isActive())
        leave->update(elapsed);
    else if (enter && enter->isActive())
        enter->update(elapsed);
    // The camera is clamped after the actors have moved.
    if (camera) clampCamera(camera->realX, camera->realY);
    positionLayers(elapsed);
    if (world && DEBUG_DRAW && debugLayer) {
        debugLayer->x = cameraX;
        debugLayer->y = cameraY;
    }
    if (isShaking) {
        shakeTimer -= STEP_SIZE;
        if (shakeTimer <= 0) {
            stopShakingScreen();
        } else {
            double r1 = runtime::Random::shared().nextDouble();
            double r2 = runtime::Random::shared().nextDouble();
            // Each offset lies in the range of plus or minus intensity times the screen size;
            // intensity 0.05 on a 640 width gives up to 32 either way.
            double dx = (2 * r1 - 1) * shakeIntensity * screenWidth;
            double dy = (2 * r2 - 1) * shakeIntensity * screenHeight;
            // The shake moves the whole master container, which stopShakingScreen puts back at 0,
            // 0.
            master->x = dx * SCALE;
            master->y = dy * SCALE;
        }
    }
}

void Engine::cameraFollow(Actor* a, bool, bool) {
    if (!a || !camera) return;
    // The camera is centred on the actor's collision box; the two bool arguments are ignored.
    camera->setLocation(a->colX + a->cacheWidth * 0.5, a->colY + a->cacheHeight * 0.5);
}

void Engine::shakeScreen(double intensity, double duration) {
    shakeIntensity = intensity;
    // The duration is multiplied by MS_PER_SEC and truncated, then counted down by STEP_SIZE on
    // each step.
    shakeTimer = runtime::truncToInt(MS_PER_SEC * duration);
    isShaking = true;
}

void Engine::stopShakingScreen() {
    shakeTimer = 0;
    isShaking = false;
    if (master) {
        master->x = 0;
        master->y = 0;
    }
}

}  // namespace tessark
