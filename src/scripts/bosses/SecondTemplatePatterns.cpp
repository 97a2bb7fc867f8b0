#include "scripts/bosses/SecondTemplatePatterns.h"

#include <array>
#include <cstddef>

#include "engine/behavior/TimedTask.h"
#include "engine/models/actor/Actor.h"
#include "scripts/bosses/BossScript.h"
#include "scripts/bosses/ShotLaunch.h"

namespace scripts::bosses::patterns2 {

using tessark::behavior::TimedTask;

namespace {

double cx(BossScript& b) { return b.actor->getXCenter(); }
double cy(BossScript& b) { return b.actor->getYCenter(); }

// A shot from the boss's centre line, dx to the side of its centre.
void fire(BossScript& b, int type, double dx, double angle, double strength) {
    launchShot(b, type, cx(b) + dx, cy(b), angle, strength);
}

// Phase1: the three gun groups, each firing five volleys 100 ms apart, 1 s apart.
constexpr std::array<std::array<double, 3>, 3> PHASE1_GUNS{{{-20, -50, 10}, {-120, -150, -80}, {80, 50, 110}}};
constexpr int PHASE1_VOLLEYS = 5;

void phase1Volley(BossScript& b, std::size_t group) {
    for (double dx : PHASE1_GUNS[group]) fire(b, SHOT_414, dx, 90, 40);
}

// Phase3 and Phase5: the left pair turns from 180 by -15, the right pair from 0 by
// +15 per volley; the second shot of a pair runs 45 degrees ahead.
void twinStreamVolley(BossScript& b, TimedTask& task, int type, int volleys) {
    if (b._count >= volleys) {
        task.repeats = false;
        return;
    }
    fire(b, type, -150, b._uhel, 20);
    fire(b, type, -150, b._uhel - 45, 20);
    b.add(Attr::uhel, -15);
    fire(b, type, 50, b._uhel2, 20);
    fire(b, type, 50, b._uhel2 + 45, 20);
    b.add(Attr::uhel2, 15);
    b.add(Attr::count, 1);
}

void twinStreams(BossScript& b, int type, int volleys) {
    b.set(Attr::count, 0);
    b.set(Attr::uhel, 180);
    b.set(Attr::uhel2, 0);
    auto me = b.self();
    b.every(10, [me, type, volleys](TimedTask& task) { twinStreamVolley(*me, task, type, volleys); });
}

// Phase4: where each emitter drops, one every 400 ms.
constexpr std::array<double, 4> EMITTER_DX{-100, 80, -50, 30};
constexpr int EMITTER_GAP = 400;

void dropEmitter(BossScript& b, std::size_t k) { fire(b, BULLET_EMITTER, EMITTER_DX[k], 90, 5); }

// Phase6 and Phase6b: the first ray fires every tick, ray r from the tick that
// raises the counter above r.
struct OpeningFan {
    Attr counter;
    double dx;
    std::array<double, 6> rays;
};
constexpr OpeningFan FAN_RIGHT{Attr::count2, 80, {140, 120, 100, 80, 60, 40}};
constexpr OpeningFan FAN_LEFT{Attr::count3, -110, {40, 60, 80, 100, 120, 140}};
constexpr int FAN_TICKS = 20;

void openingFanTick(BossScript& b, TimedTask& task, const OpeningFan& fan) {
    if (b.get(fan.counter) >= FAN_TICKS) {
        task.repeats = false;
        return;
    }
    fire(b, SHOT_414, fan.dx, fan.rays[0], b._force);
    b.add(fan.counter, 1);
    for (std::size_t r = 1; r < fan.rays.size(); ++r)
        if (b.get(fan.counter) > double(r)) fire(b, SHOT_414, fan.dx, fan.rays[r], b._force);
}

void openingFan(BossScript& b, const OpeningFan& fan) {
    b.set(fan.counter, 0);
    auto me = b.self();
    b.every(100, [me, &fan](TimedTask& task) { openingFanTick(*me, task, fan); });
}

// Phase7 and Phase7b: 17 shots 20 degrees apart, so each ring has one wider gap.
constexpr int RINGS = 20;

void turningRingTick(BossScript& b, TimedTask& task, double turn) {
    if (b._count4 >= RINGS) {
        task.repeats = false;
        return;
    }
    launchSpread(b, SHOT_404, cx(b) - 10, cy(b), b._uhel3, 20, 17, b._force - 20);
    b.add(Attr::uhel3, turn);
    b.add(Attr::count4, 1);
}

void turningRings(BossScript& b, double turn) {
    b.set(Attr::count4, 0);
    b.set(Attr::uhel3, 0);
    auto me = b.self();
    b.every(300, [me, turn](TimedTask& task) { turningRingTick(*me, task, turn); });
}

}  // namespace

void phase1(BossScript& b) {
    phase1Volley(b, 0);
    auto me = b.self();
    for (std::size_t group = 0; group < PHASE1_GUNS.size(); ++group) {
        for (int k = group == 0 ? 1 : 0; k < PHASE1_VOLLEYS; ++k)
            b.after(1000.0 * double(group) + 100.0 * k, [me, group](TimedTask&) { phase1Volley(*me, group); });
    }
}

void phase3(BossScript& b) { twinStreams(b, SHOT_414, 48); }

void phase4(BossScript& b) {
    dropEmitter(b, 0);
    auto me = b.self();
    for (std::size_t k = 1; k < EMITTER_DX.size(); ++k)
        b.after(EMITTER_GAP * double(k), [me, k](TimedTask&) { dropEmitter(*me, k); });
}

void phase5(BossScript& b) { twinStreams(b, SHOT_408, 96); }

void phase6(BossScript& b) { openingFan(b, FAN_RIGHT); }

void phase6b(BossScript& b) { openingFan(b, FAN_LEFT); }

void phase7(BossScript& b) { turningRings(b, 5); }

void phase7b(BossScript& b) { turningRings(b, -5); }

}  // namespace scripts::bosses::patterns2
