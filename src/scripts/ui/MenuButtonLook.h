#pragma once
// What the menu's buttons share: listeners that run only while the behaviour is
// enabled, and the fades of the option and link buttons.
#include <memory>

#include "engine/behavior/ActorScript.h"

namespace scripts::ui {

// Adds f(script) to the own actor's when-updated listeners; it is skipped while
// the script's behaviour is disabled.
template <class S, class F>
void everyStep(S& script, F f) {
    auto self = std::static_pointer_cast<S>(script.shared_from_this());
    script.addWhenUpdatedListener(nullptr, [self, f](double, auto&) {
        if (self->enabled()) f(*self);
    });
}

// The option buttons' entrance: invisible at creation, then a fade-in asked for in
// the first step (the hover fade, asked for later in that step, takes over at once).
void fadeInFromNothing(tessark::behavior::ActorScript& script);

// Towards full alpha under the pointer, towards `away` elsewhere, over 0.1 s; asked
// for anew every step.
void hoverFade(tessark::models::Actor& button, double away);

}  // namespace scripts::ui
