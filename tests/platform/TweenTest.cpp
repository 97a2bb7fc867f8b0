/*
 * Tests the Actuate tween engine against a manual clock that only moves when a test calls at(). A
 * tween is given as a list of property id, address and end value; each tick interpolates from
 * where each property stood at the start. The cases cover overwriting by target and id, zero
 * durations, stopping, handlers that start or stop tweens, setter callbacks, and the easing
 * curves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Tween.h"
#include "runtime/Clock.h"

using namespace platform;

namespace {

// A typed target: a struct of doubles addressed by property ids.
struct Target {
    // Overwrite and stop match tweens on these ids together with the target pointer.
    enum { X, Y, ALPHA };
    double x = 0, y = 0, alpha = 1;
};

class TweenTest : public ::testing::Test {
protected:
    runtime::ManualClock clock;
    // Declared after clock so the clock exists when ScopedClock installs it for the fixture's
    // lifetime.
    runtime::ScopedClock useClock{clock};
    std::vector<std::string> log;

    // Clears tweens left over from another test, before and after each case.
    void SetUp() override { Actuate::resetStatics(); }
    void TearDown() override { Actuate::resetStatics(); }
    void at(double seconds) {
        // The clock counts milliseconds, so 0.5 s becomes 500.
        clock.set(std::int64_t(seconds * 1000));
        Actuate::tick();
    }
};

}  // namespace

TEST_F(TweenTest, LinearMoveFollowsTheClockAndCompletesOnce) {
    Target t;
    int updates = 0;
    Actuate::tween(&t, 2.0, {{Target::X, &t.x, 100}, {Target::Y, &t.y, -50}})
        .onUpdate([&] { ++updates; })
        .onComplete([&] { log.push_back("done"); });
    // A quarter of 2 s: x = 100 × 0.25 = 25 and y = −50 × 0.25 = −12.5.
    at(0.5);
    EXPECT_DOUBLE_EQ(t.x, 25);
    EXPECT_DOUBLE_EQ(t.y, -12.5);
    // A tick past the end clamps each property to its end value exactly.
    at(2.5);
    EXPECT_EQ(t.x, 100);
    EXPECT_EQ(t.y, -50);
    at(3.0);
    EXPECT_EQ(log, std::vector<std::string>{"done"});
    // Only the ticks at 0.5 and 2.5 updated; the tween was already removed by 3.0, as the zero
    // active count confirms.
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(Actuate::activeCount(), 0);
}

TEST_F(TweenTest, OverwriteStopsTweensOfTheSamePropertiesSilently) {
    Target t;
    Actuate::tween(&t, 1.0, {{Target::X, &t.x, 100}, {Target::ALPHA, &t.alpha, 0}})
        .onComplete([&] { log.push_back("first"); });
    at(0.5);
    EXPECT_DOUBLE_EQ(t.x, 50);
    // Starts at 0.5 s from x = 50, so at 1.0 it is halfway to 0, which gives 25.
    Actuate::tween(&t, 1.0, {{Target::X, &t.x, 0}}).onComplete([&] { log.push_back("second"); });
    at(1.0);
    EXPECT_DOUBLE_EQ(t.x, 25);  // from where it stood, halfway to 0
    // Alpha is frozen at 0.5, halfway from 1 to 0, and "first" is never logged.
    EXPECT_EQ(t.alpha, 0.5);    // the replaced tween stopped as a whole
    at(1.5);
    EXPECT_EQ(t.x, 0);
    EXPECT_EQ(log, std::vector<std::string>{"second"});

    // Another property of the same target, or the same property of another target, is left alone.
    Target u;
    Actuate::tween(&t, 1.0, {{Target::Y, &t.y, 10}});
    Actuate::tween(&u, 1.0, {{Target::Y, &u.y, 10}});
    // Started at 1.5 s, these three tweens share no target-and-id pair, so all of them reach 10 by
    // 3 s.
    Actuate::tween(&t, 1.0, {{Target::X, &t.x, 10}});
    at(3);
    EXPECT_EQ(t.y, 10);
    EXPECT_EQ(u.y, 10);
    EXPECT_EQ(t.x, 10);
}

TEST_F(TweenTest, DurationZeroAppliesAtOnceAndCompletesTheRunningTweens) {
    Target t;
    Actuate::tween(&t, 1.0, {{Target::X, &t.x, 100}}).onComplete([&] { log.push_back("running"); });
    at(0.25);
    // A zero duration writes 7 at once, and the running X tween is ended with its handler called,
    // yet x keeps 7.
    TweenHandle h = Actuate::tween(&t, 0, {{Target::X, &t.x, 7}});
    // The tween is already done, so a handler added now never runs.
    h.onComplete([&] { log.push_back("new"); });
    EXPECT_EQ(t.x, 7);
    EXPECT_FALSE(h.active());
    at(2);
    EXPECT_EQ(t.x, 7);
    EXPECT_EQ(log, std::vector<std::string>{"running"});
    // A negative duration behaves like zero.
    Actuate::tween(&t, -1, {{Target::Y, &t.y, 3}});
    EXPECT_EQ(t.y, 3);
}

TEST_F(TweenTest, StopOfATargetIsSilentOrCompleting) {
    Target a, b;
    Actuate::tween(&a, 1.0, {{Target::X, &a.x, 100}}).onComplete([&] { log.push_back("a"); });
    Actuate::tween(&b, 1.0, {{Target::X, &b.x, 100}}).onComplete([&] { log.push_back("b"); });
    at(0.5);
    // Without ids or the flag, stop freezes a at 50 silently; with true, b jumps to 100 and its
    // handler runs.
    Actuate::stop(&a);
    Actuate::stop(&b, {Target::X}, true);
    EXPECT_EQ(a.x, 50);
    EXPECT_EQ(b.x, 100);
    EXPECT_EQ(log, std::vector<std::string>{"b"});
    EXPECT_FALSE(Actuate::isActive(&a));
    at(1.0);
    EXPECT_EQ(a.x, 50);
}

TEST_F(TweenTest, HandlersMayStartAndStopTweens) {
    Target t;
    Actuate::tween(&t, 1.0, {{Target::X, &t.x, 10}}).onComplete([&] {
        Actuate::tween(&t, 1.0, {{Target::X, &t.x, 20}}).onComplete([&] { log.push_back("chained"); });
    });
    // The first tick at 0.25 s runs the update handler, which stops the Y tween at half of 10.
    Actuate::tween(&t, 0.5, {{Target::Y, &t.y, 10}}).onUpdate([&] { Actuate::stop(&t, {Target::Y}); });
    at(0.25);
    // At 1.0 s the X tween completes, and its handler starts a chained tween from 10 to 20 that
    // ends at 2.0 s.
    at(1.0);
    EXPECT_EQ(t.x, 10);
    EXPECT_EQ(t.y, 5);  // stopped by its own update handler
    at(2.0);
    EXPECT_EQ(t.x, 20);
    EXPECT_EQ(log, std::vector<std::string>{"chained"});
}

TEST_F(TweenTest, SetterTargetsSeeEveryValue) {
    // Static because the setter must be a captureless lambda to convert to a function pointer.
    static std::vector<std::pair<int, double>> seen;
    seen.clear();
    double alpha = 1;
    Actuate::tween(&alpha, 1.0, {{3, &alpha, 0}}, true, [](void*, int id, double v) { seen.push_back({id, v}); });
    at(0.5);
    at(1.0);
    EXPECT_EQ(seen, (std::vector<std::pair<int, double>>{{3, 0.5}, {3, 0.0}}));
}

TEST_F(TweenTest, EasingsStartAtZeroEndAtOneAndBendTheRightWay) {
    const Easing all[] = {Linear::easeNone, Quad::easeIn,    Quad::easeOut,    Quad::easeInOut,    Cubic::easeIn,
                          Cubic::easeOut,   Cubic::easeInOut, Quart::easeIn,   Quart::easeOut,     Quart::easeInOut,
                          Quint::easeIn,    Quint::easeOut,  Quint::easeInOut, Sine::easeIn,       Sine::easeOut,
                          Sine::easeInOut,  Expo::easeIn,    Expo::easeOut,    Expo::easeInOut,    Back::easeIn,
                          Back::easeOut,    Back::easeInOut, Elastic::easeIn,  Elastic::easeOut,   Elastic::easeInOut};
    for (const Easing& e : all) {
        SCOPED_TRACE(::testing::Message() << int(e.family) << "/" << int(e.mode));
        // The start allows 1e-3, while the end must be 1 to within 1e-12.
        EXPECT_NEAR(e.calculate(0), 0, 1e-3);
        EXPECT_NEAR(e.calculate(1), 1, 1e-12);
        if (e.family == Easing::LINEAR || e.mode != Easing::IN_OUT) continue;
        EXPECT_NEAR(e.calculate(0.5), 0.5, 1e-12);  // in-out curves are symmetric
    }
    // Worked values: 0.5² = 0.25, 1 − 0.5² = 0.75, 1 − 0.5⁴ = 0.9375, 0.5⁵ = 0.03125,
    // 2^(10×(0.9−1)) = 0.5, 2 × 0.25² = 0.125, and 0.25 × (2.70158 × 0.5 − 1.70158) ≈ −0.0877 for
    // Back.
    struct Case {
        Easing e;
        double k, value;
    } cases[] = {
        {Quad::easeIn, 0.5, 0.25},         {Quad::easeOut, 0.5, 0.75},       {Cubic::easeIn, 0.5, 0.125},
        {Quart::easeOut, 0.5, 0.9375},     {Quint::easeIn, 0.5, 0.03125},    {Sine::easeOut, 1.0 / 3, 0.5},
        {Expo::easeIn, 0.9, 0.5},          {Back::easeIn, 0.5, -0.0876975},  {Quad::easeInOut, 0.25, 0.125},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.e.calculate(c.k), c.value, 1e-6);
    EXPECT_LT(Back::easeIn.calculate(0.2), 0);      // back in dips below the start
    EXPECT_GT(Elastic::easeOut.calculate(0.2), 1);  // elastic out overshoots
}

TEST_F(TweenTest, EasedTweenEndsExactlyOnTheEndValue) {
    Target t;
    Actuate::tween(&t, 1.0, {{Target::X, &t.x, 33.3}}).ease(Elastic::easeIn);
    at(0.7);
    EXPECT_NE(t.x, 33.3);
    at(1.0);
    // Exact equality: the last tick must write the end value itself, not one computed from the
    // curve.
    EXPECT_EQ(t.x, 33.3);
}
