// Each mini-boss's own timeline: velocity, scale and animation at sample steps, and
// its shots from the creation log. A timer registered at creation with a delay of
// d ms fires at step d / 10; one registered by another timer fires a step earlier
// than its delay counts from that timer. The engine places a created actor on whole
// pixels, so offsets from the mini-boss's centre hold to within a pixel.
#include <cmath>

#include "MiniBossFixture.h"
#include "scripts/minibosses/MiniBosses.h"

namespace minibosstest {
namespace {

using namespace scripts::minibosses;

constexpr int PUFF = 512;

class MiniBossTimelineTest : public MiniBossTest {
protected:
    // Runs to the step (counted from creation) and returns the y velocity then.
    double yAt(int step) {
        run(step - now());
        return actor->getYVelocity();
    }
    // Runs n steps with the ship's aim point kept at (centre x + dx, centre y + dy) of the mini-boss.
    void runAimedAt(int n, double dx, double dy) {
        for (int i = 0; i < n; ++i) {
            // The ship's position is written 20 and 30 less than the target. That puts the aim
            // point on centre + (dx, dy). It is refreshed before every step because the mini-boss
            // keeps moving.
            setGame("x of ship", actor->getXCenter() + dx - 20);
            setGame("y of ship", actor->getYCenter() + dy - 30);
            run(1);
        }
    }
    template <class T>
    T* as() {
        // The result is null when boss is not a T. Callers dereference it at once, so use it only
        // with the class of the spawned number.
        return dynamic_cast<T*>(boss);
    }
};

// ------------------------------------------------------------------ 913

TEST_F(MiniBossTimelineTest, Mini913GlidesInAndSwaysSlightly) {
    spawn(913, 450, 300);
    std::vector<double> ys;
    // The samples straddle each change. The speed holds at 20 until step 50, then falls by 2 every
    // 10 steps until it settles at 4.
    for (int step : {1, 49, 50, 60, 110, 120, 1400}) ys.push_back(yAt(step));
    EXPECT_EQ(ys, (std::vector<double>{20, 20, 18, 16, 6, 4, 4}));
    double widest = 0;
    for (int n = 0; n < 400; ++n) {
        run(1);
        widest = std::max(widest, std::abs(actor->getXVelocity()));
    }
    EXPECT_NEAR(widest, 0.5, 1e-3);
}

// Steps 195 to 254 keep the aim point 170 pixels straight below the centre, so every aimed shot
// reads 90 degrees.
TEST_F(MiniBossTimelineTest, Mini913AimedBurstsGoStraightDownAtRisingSpeeds) {
    spawn(913, 450, 300);
    run(195);
    runAimedAt(60, 0, 170);
    auto small = of(416);
    auto large = of(902);
    ASSERT_EQ(small.size(), 12u);
    ASSERT_EQ(large.size(), 12u);
    // The first burst falls at 2 s. Later ones are chained from a timer, so they come at 209
    // rather than 210 and then every 10 steps, six in all.
    EXPECT_EQ(stepsOf(416), (std::vector<int>{200, 209, 219, 229, 239, 249}));
    for (std::size_t k = 0; k < 12; k += 2) {
        SCOPED_TRACE(k);
        // Each burst adds two small and two large shots, so k steps by 2. Speeds go 20, 22, ...
        // 30, one per burst.
        double speed = 20 + double(k);
        EXPECT_NEAR(small[k].angle, 90, 1e-9);
        EXPECT_NEAR(small[k + 1].angle, 90, 1e-9);
        EXPECT_NEAR(small[k].strength, speed, 1e-9);
        EXPECT_NEAR(large[k].strength, speed, 1e-9);
        EXPECT_NEAR(small[k].x - small[k].bossX, -15, 1);
        EXPECT_NEAR(small[k + 1].x - small[k + 1].bossX, 0, 1);
        EXPECT_NEAR(large[k].x - large[k].bossX, -35, 1);
        EXPECT_NEAR(large[k + 1].x - large[k + 1].bossX, 20, 1);
        // Both shots of a pair are placed from the same centre in the same step. Their spacing is
        // therefore exact, while offsets from the centre allow a pixel.
        EXPECT_EQ(small[k + 1].x - small[k].x, 15);
        EXPECT_EQ(large[k + 1].x - large[k].x, 55);
    }
    // The speed is raised once more after the sixth burst: 30 + 2 = 32.
    EXPECT_EQ(boss->_force, 32);
}

TEST_F(MiniBossTimelineTest, Mini913FiresItsWholeTimetable) {
    spawn(913, 450, 300);
    run(2199);
    EXPECT_EQ(count(416), 6 * 12);
    // The large shots are the six aimed series plus three sprays of twenty six-shot salvos: 72 +
    // 360.
    EXPECT_EQ(count(902), 6 * 12 + 3 * 120);
    EXPECT_EQ(count(902, 1400), 0);  // nothing from 14 s on
    // The spray: twenty salvos from 100 ms after its call, six fixed directions each.
    auto spray = of(902, 400, 599);
    ASSERT_EQ(spray.size(), 120u);
    // The salvo called at step 400 first fires at 409. Then it fires every 10 steps: (599 − 409) /
    // 10 + 1 = 20 salvos.
    EXPECT_EQ(spray.front().step, 409);
    EXPECT_EQ(spray.back().step, 599);
    std::vector<Made> salvo(spray.begin(), spray.begin() + 6);
    EXPECT_EQ(angles(salvo), (std::vector<double>{225, 190, 100, 315, 350, 80}));
    for (const Made& m : spray) EXPECT_NEAR(m.strength, 30, 1e-9);
    EXPECT_EQ(boss->_count, 20);
}

// ------------------------------------------------------------------ 915

TEST_F(MiniBossTimelineTest, Mini915DriftsTowardTheMiddleThenSinks) {
    // The two start points sit on either side of 512, and x = 512 itself drifts left. start()
    // resets the fixture between the two rounds.
    for (double x : {511.0, 512.0}) {
        SCOPED_TRACE(x);
        start();
        spawn(915, x, 300);
        EXPECT_DOUBLE_EQ(actor->realScaleX, 0.1);
        run(1);
        EXPECT_EQ(actor->getXVelocity(), x < 512 ? 3 : -3);
        EXPECT_EQ(actor->getYVelocity(), -3);
        // The 3 s timer fires at step 300. The rise ends there, the drift stops and the scale
        // jumps from 0.1 to 1.
        EXPECT_EQ(yAt(299), -3);
        EXPECT_EQ(yAt(300), 1);
        EXPECT_EQ(actor->getXVelocity(), 0);
        EXPECT_DOUBLE_EQ(actor->realScaleX, 1);
        EXPECT_EQ(yAt(400), 2);
        EXPECT_EQ(yAt(500), 4);
        EXPECT_EQ(yAt(600), 6);
        EXPECT_EQ(yAt(3000), 6);
    }
}

TEST_F(MiniBossTimelineTest, Mini915LaunchesEmitterPairsAt3And8Seconds) {
    spawn(915, 450, 300);
    run(900);
    auto emitters = of(719);
    ASSERT_EQ(emitters.size(), 4u);
    EXPECT_EQ(stepsOf(719), (std::vector<int>{300, 800}));
    for (std::size_t k = 0; k < 4; ++k) {
        // Emitters come in pairs: even entries lie 65 pixels left of the centre, odd ones 20
        // right.
        EXPECT_NEAR(emitters[k].x - emitters[k].bossX, k % 2 ? 20 : -65, 1);
        EXPECT_NEAR(emitters[k].angle, 90, 1e-9);
        EXPECT_NEAR(emitters[k].strength, 2, 1e-9);
        EXPECT_EQ(emitters[k].layer, s->engine().getBottomLayer());
    }
    EXPECT_EQ(count(404), 0);  // the double ring is never called by the class itself
}

TEST_F(MiniBossTimelineTest, Mini915DoubleRingIsSecondAFasterOffsetRing) {
    spawn(915, 450, 300);
    run(1);
    // The ring event is called directly, since nothing in the class calls it.
    as<ActorEvents_915>()->_customEvent_Ph2();  // between steps 1 and 2: noted with step 2
    run(20);
    auto rings = of(404);
    ASSERT_EQ(rings.size(), 36u);
    EXPECT_EQ(stepsOf(404), (std::vector<int>{2, 21}));
    // Each ring holds 18 shots 20 degrees apart: 0 to 340. The second is turned by 10 degrees (10
    // to 350) and is faster, 15 then 20.
    EXPECT_NEAR(rings[0].angle, 0, 1e-9);
    EXPECT_NEAR(rings[17].angle, 340, 1e-9);
    EXPECT_NEAR(rings[18].angle, 10, 1e-9);
    EXPECT_NEAR(rings[35].angle, 350, 1e-9);
    EXPECT_NEAR(rings[0].strength, 15, 1e-9);
    EXPECT_NEAR(rings[18].strength, 20, 1e-9);
    EXPECT_EQ(boss->_force, 20);
}

// ------------------------------------------------------------------ 793

TEST_F(MiniBossTimelineTest, Mini793DivesBrakesHoversAndClimbs) {
    spawn(793, 450, 100);
    std::vector<double> ys;
    for (int step : {98, 99, 109, 189, 199, 799, 800, 830, 1500}) ys.push_back(yAt(step));
    // The samples bracket the braking, which starts a step before 1 s. They also cover the stop at
    // step 199 and the climb from 8 s, which settles at −6.
    EXPECT_EQ(ys, (std::vector<double>{20, 18, 16, 1, 0, 0, -1, -6, -6}));
}

TEST_F(MiniBossTimelineTest, Mini793HeavyFansAndAimedPairs) {
    spawn(793, 450, 100);
    run(1000);
    // Each heavy fan has seven shots, 42 / 6. The second series starts at 599, a step early
    // because a timer registers it.
    EXPECT_EQ(stepsOf(795), (std::vector<int>{200, 230, 260, 599, 629, 659}));
    auto fans = of(795);
    ASSERT_EQ(fans.size(), 42u);
    std::vector<Made> first(fans.begin(), fans.begin() + 7);
    // The fan opens outward from straight down in 20-degree steps, alternating right and left.
    EXPECT_EQ(angles(first), (std::vector<double>{90, 110, 70, 130, 50, 150, 30}));
    EXPECT_NEAR(fans[0].strength, 20, 1e-9);

    EXPECT_EQ(stepsOf(416), (std::vector<int>{409, 419, 429, 439, 449, 809, 819, 829, 839, 849}));
    auto burst = of(416, 400, 500);
    ASSERT_EQ(burst.size(), 10u);
    for (const Made& m : burst) {
        // The angle is taken once per burst, so all ten shots of a burst share it.
        EXPECT_EQ(m.angle, burst[0].angle);  // aimed once per burst
        EXPECT_NEAR(m.strength, 35, 1e-9);
    }
    EXPECT_NEAR(burst[0].x - burst[0].bossX, -15, 1);
    EXPECT_NEAR(burst[1].x - burst[1].bossX, 0, 1);
}

// ------------------------------------------------------------------ 748

TEST_F(MiniBossTimelineTest, Mini748ClimbsInTurnedAndBrakesWithAPauseAt2Seconds) {
    spawn(748, 450, 500);
    EXPECT_DOUBLE_EQ(actor->realScaleX, 0.5);
    EXPECT_NEAR(actor->getAngleInDegrees(), 180, 1e-9);
    EXPECT_EQ(actor->getAnimation(), "unit");
    std::vector<double> ys;
    for (int step : {1, 50, 130, 180, 199, 200, 210, 280, 1000, 1030, 2000}) ys.push_back(yAt(step));
    // The climb slows from −32 to −9. At 2 s it halts for one sample step, restarts at −7 and
    // settles at 0. From 10 s it rises again, −2 then −8.
    EXPECT_EQ(ys, (std::vector<double>{-32, -30, -15, -10, -9, 0, -7, 0, -2, -8, -8}));
    EXPECT_EQ(actor->getAnimation(), "Animation 0");
    EXPECT_DOUBLE_EQ(actor->realScaleX, 1);
}

TEST_F(MiniBossTimelineTest, Mini748TrailsExhaustUntilItSlowsTo10) {
    spawn(748, 450, 500);
    run(400);
    auto puffs = of(PUFF);
    ASSERT_EQ(puffs.size(), 70u);
    // The last puff comes at step 175. By step 180 the climb has slowed to −10.
    EXPECT_EQ(puffs.back().step, 175);
    for (std::size_t k = 0; k < puffs.size(); ++k) {
        double dx = puffs[k].x - puffs[k].bossX;
        // Even entries are the left puff, odd the right, each within a 32-pixel band.
        EXPECT_GE(dx, k % 2 ? -1 : -61);
        EXPECT_LE(dx, k % 2 ? 31 : -29);
    }
}

// Each fan fires 1 to 6 shots on ten runs; the pair at 7 s restarts the counters under the running fans.
TEST_F(MiniBossTimelineTest, Mini748MirroredFansWidenShotByShot) {
    spawn(748, 450, 500);
    run(1000);
    EXPECT_EQ(count(416), 4 * 80);
    EXPECT_EQ(count(408), 4 * 10);
    auto firstRun = of(416, 209, 209);
    // The first run has one shot per fan, mirrored about 270: 230 and 310.
    EXPECT_EQ(angles(firstRun), (std::vector<double>{230, 310}));
    EXPECT_NEAR(firstRun[0].x - firstRun[0].bossX, -45, 1);
    EXPECT_NEAR(firstRun[1].x - firstRun[1].bossX, 15, 1);
    // Each later run adds a shot 25 degrees further out on each side.
    EXPECT_EQ(angles(of(416, 219, 219)), (std::vector<double>{230, 205, 310, 335}));
    auto sixth = of(408, 259, 259);
    // Step 259 is the sixth run, ten steps apart from 209.
    EXPECT_EQ(angles(sixth), (std::vector<double>{90, 85}));
    EXPECT_NEAR(sixth[0].strength, 30, 1e-9);
    // The first pair fires over a second; the last over half a second, its two tasks sharing the counters.
    EXPECT_EQ(count(416, 209, 299) + count(408, 209, 299), 90);
    EXPECT_EQ(count(416, 300, 399), 0);
    EXPECT_EQ(count(416, 700, 749) + count(408, 700, 749), 90);
    EXPECT_EQ(count(416, 700, 709), 6);  // both tasks of each fan fire at 7.09 s: 1 + 2 shots
    EXPECT_EQ(count(416, 750, 999), 0);
    EXPECT_EQ(boss->_count2, 10);
    EXPECT_EQ(boss->_count3, 10);
}

// ------------------------------------------------------------------ 797

TEST_F(MiniBossTimelineTest, Mini797RisesWithExhaustThenHoversAndClimbsAway) {
    spawn(797, 450, 600);
    // The scale starts at 0, and the rise holds at −22 until the 3 s step changes it.
    EXPECT_DOUBLE_EQ(actor->realScaleX, 0);
    EXPECT_EQ(actor->getAnimation(), "trans");
    std::vector<double> ys;
    for (int step : {1, 299, 300, 310, 380, 500, 510, 520, 900}) ys.push_back(yAt(step));
    EXPECT_EQ(ys, (std::vector<double>{-22, -22, -20, -16, 0, -2, -4, -8, -8}));
    EXPECT_EQ(actor->getAnimation(), "def");
    // The puff timer runs before the 3 s step in that step, so it still sees "trans" then.
    EXPECT_EQ(count(PUFF), 60);
    EXPECT_EQ(of(PUFF).back().step, 300);
}

TEST_F(MiniBossTimelineTest, Mini797FiresAnAimedLineOfTenEveryThreeSeconds) {
    spawn(797, 450, 600);
    run(295);
    // Steps 295 to 304 hold the aim point straight below the centre, across the 3 s call.
    runAimedAt(10, 0, 200);  // aimed straight down at 3 s
    run(400);
    // Each line fires ten shots, 10 steps apart. Both lines start a step early, at 309 and 609.
    EXPECT_EQ(stepsOf(902), (std::vector<int>{309, 319, 329, 339, 349, 359, 369, 379, 389, 399, 609, 619, 629, 639, 649,
                                              659, 669, 679, 689, 699}));
    for (const Made& m : of(902, 300, 400)) {
        EXPECT_NEAR(m.angle, 90, 1e-9);
        EXPECT_NEAR(m.strength, 40, 1e-9);
        EXPECT_EQ(m.layer, s->engine().getMiddleLayer());
        EXPECT_NEAR(m.x - m.bossX, 0, 1);
    }
}

// ------------------------------------------------------------------ 715

TEST_F(MiniBossTimelineTest, Mini715SettlesAndClimbsAwayFasterAndFaster) {
    for (double x : {511.0, 512.0}) {
        SCOPED_TRACE(x);
        start();
        spawn(715, x, 300);
        run(1);
        EXPECT_EQ(actor->getXVelocity(), x < 512 ? 3 : -3);
        // At 3 s the rise turns to a slow sink. The sideways speed drops from 3 to 2, keeping its
        // sign.
        EXPECT_EQ(yAt(300), 1);
        EXPECT_EQ(std::abs(actor->getXVelocity()), 2);
        std::vector<double> ys;
        for (int step : {400, 500, 700, 1000, 1050, 2000}) ys.push_back(yAt(step));
        // The climb grows from −0.5 to −1, then jumps to −10 just after 10 s.
        EXPECT_EQ(ys, (std::vector<double>{2, 0, -0.5, -1, -10, -10}));
        EXPECT_EQ(actor->getXVelocity(), 0);
    }
}

TEST_F(MiniBossTimelineTest, Mini715AimsItsGunsOnceAndFiresFrom45Left) {
    spawn(715, 450, 300);
    run(195);
    runAimedAt(10, -30, 200);  // straight below the left gun's aim point at 2 s
    run(50);
    auto shots = of(418);
    ASSERT_EQ(shots.size(), 10u);
    // The guns fire every 9 steps, five volleys of two.
    EXPECT_EQ(stepsOf(418), (std::vector<int>{209, 218, 227, 236, 245}));
    for (std::size_t k = 0; k < shots.size(); k += 2) {
        EXPECT_NEAR(shots[k].angle, 90, 1e-9);
        // The right gun's angle is also taken once, so every odd shot matches shots[1].
        EXPECT_EQ(shots[k + 1].angle, shots[1].angle);
        EXPECT_NEAR(shots[k].x - shots[k].bossX, -45, 1);
        EXPECT_NEAR(shots[k + 1].x - shots[k + 1].bossX, 15, 1);
        EXPECT_NEAR(shots[k].strength, 35, 1e-9);
    }
    // With y growing downward, a target below and to the left of a gun gives an angle above 90.
    EXPECT_GT(shots[1].angle, 90);  // aimed from 45 pixels further right
}

TEST_F(MiniBossTimelineTest, Mini715FansDownwardTwice) {
    spawn(715, 450, 300);
    run(900);
    EXPECT_EQ(count(418), 20);
    EXPECT_EQ(stepsOf(408), (std::vector<int>{700, 709, 718, 727, 736, 800, 809, 818, 827, 836}));
    auto fan = of(408, 700, 700);
    // Seven shots spread from 135 to 45 in 15-degree steps, left to right.
    EXPECT_EQ(angles(fan), (std::vector<double>{135, 120, 105, 90, 75, 60, 45}));
    EXPECT_NEAR(fan[0].x - fan[0].bossX, -20, 1);
    EXPECT_NEAR(fan[0].strength, 25, 1e-9);
}

// ------------------------------------------------------------------ 799

TEST_F(MiniBossTimelineTest, Mini799CrossesStraightUpTrailingTwoPuffs) {
    spawn(799, 450, 600);
    EXPECT_NEAR(actor->getAngleInDegrees(), 180, 1e-9);
    EXPECT_DOUBLE_EQ(actor->realScaleX, 0.8);
    run(400);
    EXPECT_EQ(actor->getYVelocity(), -16);
    EXPECT_EQ(actor->getXVelocity(), 0);
    EXPECT_DOUBLE_EQ(actor->realScaleX, 0.9);
    auto puffs = of(PUFF);
    // 160 puffs arrive in pairs from step 5 on. Even entries lie 49 to 61 pixels left of the
    // centre, odd ones 19 to 31 right.
    ASSERT_EQ(puffs.size(), 160u);
    EXPECT_EQ(puffs.front().step, 5);
    for (std::size_t k = 0; k < puffs.size(); ++k) {
        double dx = puffs[k].x - puffs[k].bossX;
        EXPECT_GE(dx, k % 2 ? 19 : -61);
        EXPECT_LE(dx, k % 2 ? 31 : -49);
    }
    // This mini-boss fires none of the shot types the others use.
    EXPECT_EQ(count(902) + count(416) + count(404), 0);
}

}  // namespace
}  // namespace minibosstest
