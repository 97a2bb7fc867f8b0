/*
 * Plays timed banner animations. Each banner type ID maps through ROWS to a timeline of steps.
 * init runs every step that has time 0 at once and schedules each other step on a timer bound to
 * the actor. perform turns a step into a grow, fade, animation, sideways velocity or recycle.
 */
#include "scripts/effects/Banner.h"

#include <array>
#include <memory>
#include <string>

#include "engine/models/actor/Actor.h"
#include "scripts/effects/EffectScript.h"

namespace scripts::effects {

using tessark::behavior::TimedTask;

namespace {

using B = BannerAction;

// A thin horizontal line of the banner's width.
constexpr double LINE = 0.05;
// Each closing grow takes half a second, so the recycle step comes 500 ms after the last grow
// starts.
constexpr double SHRINK_SECONDS = 0.5;

// Popping: opens from a line, shows its animation, closes to a line and narrows to nothing.
// clang-format off
constexpr BannerStep POP_TALL[] = {
    {0, B::Grow, 1, LINE}, {100, B::Grow, 1, 1.2, 1}, {1100, B::Animate},
    {6600, B::Grow, 1, LINE, SHRINK_SECONDS}, {7100, B::Grow, 0, LINE, SHRINK_SECONDS}, {7600, B::Recycle},
};
// The normal pop opens to full size over 1 s, while the tall pop goes to 1.2 in height. It closes
// at 6600 ms and is recycled at 7600 ms.
constexpr BannerStep POP[] = {
    {0, B::Grow, 1, LINE}, {100, B::Grow, 1, 1, 1}, {1100, B::Animate},
    {6600, B::Grow, 1, LINE, SHRINK_SECONDS}, {7100, B::Grow, 0, LINE, SHRINK_SECONDS}, {7600, B::Recycle},
};
// The fast pop opens over 0.5 s after 10 ms and is gone by 4510 ms.
constexpr BannerStep POP_FAST[] = {
    {0, B::Grow, 1, LINE}, {10, B::Grow, 1, 1, 0.5}, {510, B::Animate},
    {3510, B::Grow, 1, LINE, SHRINK_SECONDS}, {4010, B::Grow, 0, LINE, SHRINK_SECONDS}, {4510, B::Recycle},
};
// Blinking: hidden and shown every 500 ms, then shrunk away.
constexpr BannerStep BLINK_LONG[] = {
    {500, B::Fade, 0}, {1000, B::Fade, 1}, {1500, B::Fade, 0}, {2000, B::Fade, 1}, {2500, B::Fade, 0},
    {3000, B::Fade, 1}, {3500, B::Fade, 0}, {4000, B::Fade, 1}, {4000, B::Grow, 0, 0, SHRINK_SECONDS},
    {4500, B::Recycle},
};
// There is no step at 0 ms, so the banner shows as created until the first fade at 500 ms.
constexpr BannerStep BLINK_SHORT[] = {
    {500, B::Fade, 0}, {1000, B::Fade, 1}, {1500, B::Fade, 0}, {2000, B::Fade, 1}, {2500, B::Fade, 0},
    {3000, B::Fade, 1}, {3500, B::Grow, 0, 0, SHRINK_SECONDS}, {4000, B::Recycle},
};
// Sliding: drifts left all its life, then shrinks away.
constexpr BannerStep SLIDE[] = {
    {0, B::XVelocity, -1}, {4000, B::Grow, 0, 0, SHRINK_SECONDS}, {4500, B::Recycle},
};
// clang-format on

constexpr std::array<BannerRow, 11> ROWS{{
    {757, POP_TALL}, {761, POP}, {763, POP_FAST},
    {765, BLINK_LONG}, {769, BLINK_LONG}, {767, BLINK_SHORT}, {851, BLINK_SHORT},
    {759, SLIDE}, {789, SLIDE}, {845, SLIDE}, {1060, SLIDE},
}};

// The animation that a Grow-opened pop banner switches to once it is open.
const std::string OPEN_ANIMATION = "Animation 0";

}  // namespace

// Returns the row for a banner type ID through findRow.
const BannerRow* bannerRow(int typeID) { return findRow(ROWS, typeID); }

ONDRIC_BANNER_TYPES(ONDRIC_PLAIN_SCRIPT_TABLE)

Banner::Banner(const BannerRow& row, tessark::models::Actor* actor, tessark::Engine* engine)
    : ActorScript(0, actor, engine), row_(row) {}

void Banner::init() {
    auto self = std::static_pointer_cast<Banner>(shared_from_this());
    for (const BannerStep& step : row_.timeline) {
        // Steps with time 0 happen inside init itself. In BLINK_LONG, the two steps at 4000 ms get
        // two separate timers.
        if (step.ms == 0)
            perform(step);
        else
            runLater(step.ms, [self, &step](TimedTask&) { self->perform(step); }, actor);
    }
}

void Banner::perform(const BannerStep& step) {
    switch (step.action) {
        case BannerAction::Grow:
            // a and b are passed to growTo as its two targets, and seconds as its duration.
            actor->growTo(step.a, step.b, step.seconds);
            break;
        case BannerAction::Fade:
            actor->fadeTo(step.a, step.seconds);
            break;
        case BannerAction::Animate:
            actor->setAnimation(OPEN_ANIMATION);
            break;
        case BannerAction::XVelocity:
            actor->setXVelocity(step.a);
            break;
        case BannerAction::Recycle:
            // Recycling is the last step of every timeline, so any timer still pending belongs to
            // an earlier step.
            recycleActor(actor);
            break;
    }
}

}  // namespace scripts::effects
