#include "scripts/ui/OptionButtons.h"

#include "engine/behavior/TimedTask.h"
#include "platform/System.h"
#include "scripts/design/ScreenFilter.h"
#include "scripts/ui/MenuButtonLook.h"

namespace scripts {

using runtime::Value;
using tessark::behavior::TimedTask;

namespace {

constexpr double DIMMED = 0.7;
constexpr double CROSSFADE_SECONDS = 1;
constexpr int FILTER_DELAY_MS = 100;

const std::array<OptionSwitch::Row, 2> SWITCHES = {{
    {577, "music", true},
    {575, "sound", false},
}};

const std::string ON = "on";
const std::string OFF = "off";

}  // namespace

const OptionSwitch::Row* optionSwitchRow(int typeID) { return findRow(SWITCHES, typeID); }

// ---- Music and sound ----

void OptionSwitch::init() {
    ui::fadeInFromNothing(*this);
    ui::everyStep(*this, [](OptionSwitch& b) { b.showOption(); });
    ui::everyStep(*this, [](OptionSwitch& b) { b.flipOnClick(); });
    ui::everyStep(*this, [](OptionSwitch& b) { ui::hoverFade(*b.actor, DIMMED); });
}

void OptionSwitch::showOption() {
    Value option = getGameAttribute(row_.option);
    if (option == Value(1)) actor->setAnimation(ON);
    if (option == Value(0)) actor->setAnimation(OFF);
}

// Any value but 1 (none included) turns the option on. While a scene change runs
// the engine would refuse the reload, so the music option is left as it is.
void OptionSwitch::flipOnClick() {
    if (!actor->isMouseReleased()) return;
    if (row_.reloadsScene && isTransitioning()) return;
    setGameAttribute(row_.option, Value(getGameAttribute(row_.option) == Value(1) ? 0 : 1));
    if (row_.reloadsScene) reloadCurrentScene(nullptr, createCrossfadeTransition(CROSSFADE_SECONDS));
}

TESSARK_SCRIPT_TABLE(ActorEvents_577, "scripts.ActorEvents_577", table) { (void)table; }
TESSARK_SCRIPT_TABLE(ActorEvents_575, "scripts.ActorEvents_575", table) { (void)table; }

// ---- Full screen ----

TESSARK_SCRIPT_TABLE(ActorEvents_573, "scripts.ActorEvents_573", table) { (void)table; }

void ActorEvents_573::init() {
    ui::fadeInFromNothing(*this);
    ui::everyStep(*this, [](ActorEvents_573& b) {
        if (b.actor->isMouseReleased()) b.toggleFullScreen();
    });
    ui::everyStep(*this, [](ActorEvents_573& b) { ui::hoverFade(*b.actor, DIMMED); });
}

// ---- Quit ----

TESSARK_SCRIPT_TABLE(ActorEvents_571, "scripts.ActorEvents_571", table) { table.attr("delay", &ActorEvents_571::_delay); }

// The options changed since the menu last saved are kept: the game is saved first.
void ActorEvents_571::init() {
    ui::fadeInFromNothing(*this);
    ui::everyStep(*this, [](ActorEvents_571& b) {
        ui::hoverFade(*b.actor, DIMMED);
        if (!b.actor->isMousePressed()) return;
        b.saveGame(SAVE_NAME);
        platform::System::exit(0);
    });
}

// ---- Screen filter ----

TESSARK_SCRIPT_TABLE(ActorEvents_1056, "scripts.ActorEvents_1056", table) {
    table.event("filt", &ActorEvents_1056::_customEvent_filt);
}

void ActorEvents_1056::init() {
    ui::everyStep(*this, [](ActorEvents_1056& b) { b.cycleOnClick(); });
    ui::everyStep(*this, [](ActorEvents_1056& b) { b.showFilter(); });
}

// 0 -> 1 -> 2 -> 0; anything else (none included) becomes 0. Each click applies
// "filter" as it stands when its timer runs, so quick clicks end on the last value.
void ActorEvents_1056::cycleOnClick() {
    if (!actor->isMouseReleased()) return;
    Value filter = getGameAttribute("filter");
    setGameAttribute("filter", Value(filter == Value(0) ? 1 : filter == Value(1) ? 2 : 0));
    auto self = std::static_pointer_cast<ActorEvents_1056>(shared_from_this());
    runLater(FILTER_DELAY_MS, [self](TimedTask&) { self->_customEvent_filt(); }, actor);
}

void ActorEvents_1056::_customEvent_filt() { design::applyScreenFilter(*this); }

void ActorEvents_1056::showFilter() {
    static const std::string NAMES[] = {"0", "1", "2"};
    Value filter = getGameAttribute("filter");
    for (int n = 0; n < 3; ++n)
        if (filter == Value(n)) actor->setAnimation(NAMES[n]);
}

}  // namespace scripts
