#pragma once
// What the tools that watch a run (autoplay, benchmarks) count of the engine's actors.
#include <cstddef>

#include "engine/core/Engine.h"
#include "engine/models/actor/Actor.h"

namespace testsupport {

// Actors in play: neither dead nor waiting to be recycled.
inline std::size_t liveActors(tessark::Engine& e) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < e.allActors.slotCount(); ++i) {
        const auto& a = e.allActors.slot(i);
        if (a && !a->dead && !a->recycled) ++n;
    }
    return n;
}

}  // namespace testsupport
