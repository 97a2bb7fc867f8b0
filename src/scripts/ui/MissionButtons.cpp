/*
 * Runs the six mission-select buttons. init picks the first animation from the unlock flag, then
 * adds a drawing listener that prints the best and last scores. It also adds two per-step
 * listeners: one handles the fade and the press, the other switches among lock, idle and active.
 * The flag is read from the game attribute each time it is used, so a change made elsewhere shows
 * on the next step.
 */
#include "scripts/ui/MissionButtons.h"

#include <cstdint>

#include "engine/graphics/G.h"
#include "platform/Tween.h"
#include "scripts/ui/MenuButtonLook.h"

namespace scripts {

using runtime::Value;

namespace {

// Font id passed to getFont for the score text.
constexpr int SCORE_FONT = 977;
// Colours of the fade out to the mission and of the fade in.
constexpr std::uint32_t WHITE = 0xFFFFFF;
constexpr std::uint32_t BLACK = 0;

// Mission 1 can always be started.
const std::array<MissionButton::Row, 6> ROWS = {{
    {965, "M1unlock", "M1best", "M1last", 24, false},
    {967, "M2unlock", "M2best", "M2last", 8, true},
    {969, "M3unlock", "M3best", "M3last", 22, true},
    {971, "M4unlock", "M4best", "M4last", 21, true},
    {973, "M5unlock", "M5best", "M5last", 25, true},
    {975, "M6unlock", "M6best", "M6last", 29, true},
}};

const std::string LOCK = "lock";
const std::string IDLE = "idle";
const std::string ACTIVE = "active";

}  // namespace

// The ROWS entry whose typeID matches.
const MissionButton::Row* missionButtonRow(int typeID) { return findRow(ROWS, typeID); }

// A missing flag is neither locked nor unlocked: the button keeps what it shows.
bool MissionButton::flagReads(double n) {
    Value flag = getGameAttribute(row_.unlockFlag);
    // The flag is compared as a number, so only 1 makes unlocked() true and only 0 makes locked()
    // true. Any other value makes both false.
    return hasValue(flag) && attributeAsNumber(flag, row_.unlockFlag) == n;
}

void MissionButton::init() {
    // A missing flag is not unlocked, so the button starts on "lock" and stays there until the
    // flag reads 1.
    actor->setAnimation(unlocked() ? IDLE : LOCK);
    auto self = std::static_pointer_cast<MissionButton>(shared_from_this());
    // Scores are drawn only while the behaviour is enabled and a graphics context is given.
    addWhenDrawingListener(nullptr, [self](tessark::graphics::G* g, double, double, auto&) {
        if (self->enabled() && g) self->drawScores(*g);
    });
    ui::everyStep(*this, [](MissionButton& b) { b.hoverAndPress(); });
    ui::everyStep(*this, [](MissionButton& b) { b.showLockState(); });
}

// The brightening starts once per entry of the pointer; the dimming is asked for
// on every step away from it. Only the step in which the button goes down counts.
void MissionButton::hoverAndPress() {
    if (actor->isMouseOver()) {
        // _grown latches the entry: it is set on the first step over the button and cleared on any
        // step away. This way the 0.2 s brightening starts once per entry.
        if (!_grown) {
            actor->fadeTo(1.0, 0.2, platform::Linear::easeNone);
            _grown = true;
            propertyChanged("_grown", Value(_grown));
        }
    } else {
        // Away from the pointer, both the 0.7 fade and propertyChanged repeat every step, even
        // when _grown was already false.
        actor->fadeTo(0.7, 0.2, platform::Linear::easeNone);
        _grown = false;
        propertyChanged("_grown", Value(_grown));
    }
    // Mission 1 has pressNeedsUnlock false, so it starts whatever its flag says. The others start
    // only when the flag reads 1; for example, with M3unlock at 0, a press on 969 does nothing.
    if (actor->isMousePressed() && (!row_.pressNeedsUnlock || unlocked()))
        switchScene(row_.scene, createFadeOut(2, WHITE), createFadeIn(1, BLACK));
}

void MissionButton::showLockState() {
    // Over the button only an unlocked mission shows "active"; a locked one keeps its current
    // animation.
    if (actor->isMouseOver()) {
        if (unlocked()) actor->setAnimation(ACTIVE);
        return;
    }
    // With the flag neither 0 nor 1, neither branch runs and the animation stays as it was.
    if (unlocked()) actor->setAnimation(IDLE);
    if (locked()) actor->setAnimation(LOCK);
}

// An unset score prints "null".
void MissionButton::drawScores(tessark::graphics::G& g) {
    // Best prints at y 10 and last at y 22, both at x 98.
    g.setFont(getFont(SCORE_FONT));
    g.drawString(getGameAttribute(row_.bestScore).textOrNull(), SCORE_X, BEST_SCORE_Y);
    g.drawString(getGameAttribute(row_.lastScore).textOrNull(), SCORE_X, LAST_SCORE_Y);
}

// Each of the six tables binds the attribute "grown" to _grown.
#define ONDRIC_MISSION_BUTTON_TABLE(N) \
    TESSARK_SCRIPT_TABLE(ActorEvents_##N, "scripts.ActorEvents_" #N, table) { table.attr("grown", &MissionButton::_grown); }
ONDRIC_MISSION_BUTTON_TABLE(965)
ONDRIC_MISSION_BUTTON_TABLE(967)
ONDRIC_MISSION_BUTTON_TABLE(969)
ONDRIC_MISSION_BUTTON_TABLE(971)
ONDRIC_MISSION_BUTTON_TABLE(973)
ONDRIC_MISSION_BUTTON_TABLE(975)
#undef ONDRIC_MISSION_BUTTON_TABLE

}  // namespace scripts
