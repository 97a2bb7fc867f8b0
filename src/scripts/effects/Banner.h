#pragma once
// The scene banners: pictures that pop open, blink or slide for a few seconds at a
// fixed point and then recycle themselves. Each is a fixed timeline of steps from
// its creation on.
#include <cstdint>
#include <span>

#include "engine/behavior/ScriptClass.h"
#include "scripts/shots/RowScript.h"

namespace scripts::effects {

enum class BannerAction : std::uint8_t {
    Grow,       // growTo(a, b) over `seconds`, linear
    Fade,       // fadeTo(a) over `seconds`, linear
    Animate,    // the animation "Animation 0"
    XVelocity,  // x velocity a
    Recycle,
};

// One step, `ms` after creation; steps at 0 run at creation itself.
struct BannerStep {
    double ms;
    BannerAction action;
    double a = 0, b = 0;
    double seconds = 0;
};

struct BannerRow {
    int typeID;
    std::span<const BannerStep> timeline;  // in the order the steps are scheduled
};

const BannerRow* bannerRow(int typeID);

class Banner : public tessark::behavior::ActorScript {
public:
    Banner(const BannerRow& row, tessark::models::Actor* actor, tessark::Engine* engine);

    void init() override;

private:
    void perform(const BannerStep& step);

    const BannerRow& row_;
};

#define ONDRIC_BANNER_TYPES(X) X(757) X(761) X(763) X(765) X(769) X(767) X(851) X(759) X(789) X(845) X(1060)

#define ONDRIC_BANNER(N) ONDRIC_ROW_SCRIPT(Banner, bannerRow, N)
ONDRIC_BANNER_TYPES(ONDRIC_BANNER)
#undef ONDRIC_BANNER

}  // namespace scripts::effects
