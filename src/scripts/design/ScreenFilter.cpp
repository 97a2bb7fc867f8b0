/*
 * Sets the full-screen shader from the "filter" game attribute. Each of the three values is tested
 * by its own check.
 */
#include "scripts/design/ScreenFilter.h"

#include "engine/behavior/Script.h"
#include "engine/behavior/TimedTask.h"
#include "engine/graphics/shaders/BloomShader.h"
#include "engine/graphics/shaders/SepiaShader.h"

namespace scripts::design {

using runtime::Value;
using tessark::behavior::TimedTask;

namespace {

// Compares the attribute as a runtime Value with the integer n.
bool filterIs(tessark::behavior::Script& s, int n) { return s.getGameAttribute("filter") == Value(n); }

}  // namespace

void applyScreenFilter(tessark::behavior::Script& s) {
    if (filterIs(s, 0)) s.engine->clearShaders();
    if (filterIs(s, 1)) {
        s.engine->clearShaders();
        // The shaders are cleared now, and the bloom shader is built and enabled 100 ms later by a
        // timer bound to the script's own actor.
        s.runLater(100, [](TimedTask&) { tessark::graphics::shaders::BloomShader().enable(); }, s.ownActor());
    }
    if (filterIs(s, 2)) {
        s.engine->clearShaders();
        // Sepia follows the same pattern: cleared now, enabled after the same delay.
        s.runLater(100, [](TimedTask&) { tessark::graphics::shaders::SepiaShader().enable(); }, s.ownActor());
    }
}

}  // namespace scripts::design
