/*
 * Implements the two fades shared by the menu buttons, both through the actor's fadeTo.
 */
#include "scripts/ui/MenuButtonLook.h"

#include "engine/behavior/TimedTask.h"
#include "platform/Tween.h"

namespace scripts::ui {

void fadeInFromNothing(tessark::behavior::ActorScript& script) {
    tessark::models::Actor* button = script.actor;
    button->fadeTo(0, 0);
    // The drop to alpha 0 is immediate. The 1 s fade to full alpha starts 10 ms later, in a task
    // tied to the button.
    script.runLater(10, [button](tessark::behavior::TimedTask&) { button->fadeTo(1, 1); }, button);
}

void hoverFade(tessark::models::Actor& button, double away) {
    button.fadeTo(button.isMouseOver() ? 1.0 : away, 0.1, platform::Linear::easeNone);
}

}  // namespace scripts::ui
