/*
 * Implements the attack patterns as free functions on a BossScript. Each pattern fires shots at
 * once and schedules follow-ups with after or every. Each closure captures the shared pointer from
 * self(), which keeps the script object alive until its timers run. Angles and strengths come from
 * boss attributes, and p1, p2 and phase1 also write those attributes through set and add, so
 * property listeners see each change.
 */
#include "scripts/bosses/FirstTemplatePatterns.h"

#include <array>

#include "engine/behavior/TimedTask.h"
#include "engine/models/actor/Actor.h"
#include "scripts/bosses/BossScript.h"
#include "scripts/bosses/ShotLaunch.h"

namespace scripts::bosses::patterns {

using tessark::behavior::TimedTask;

namespace {

double cx(BossScript& b) { return b.actor->getXCenter(); }
double cy(BossScript& b) { return b.actor->getYCenter(); }

// Ship point the aimed volleys go for.
double shipX(BossScript& b) { return b.getGameAttributeNumber("x of ship") + 20; }
double shipY(BossScript& b) { return b.getGameAttributeNumber("y of ship") + 30; }

constexpr std::array<VolleyShot, 4> LEFT_VOLLEY{{{-100, 0, 20}, {-100, 0, 0}, {-80, 0, 0}, {-80, 0, -20}}};
constexpr std::array<VolleyShot, 4> RIGHT_VOLLEY{{{70, 0, 0}, {70, 0, -20}, {50, 0, 0}, {50, 0, 20}}};
constexpr int VOLLEY_REPEATS = 4;
constexpr int REPEAT_MS = 100;

void leftVolley(BossScript& b) { launchVolley(b, SHOT_416, cx(b), cy(b), LEFT_VOLLEY, b._uhel, b._force2); }
void rightVolley(BossScript& b) { launchVolley(b, SHOT_416, cx(b), cy(b), RIGHT_VOLLEY, b._uhel2, b._force2); }

// Fires now and again after 100, 200, ... ms.
template <class Fire>
void fireAndRepeat(BossScript& b, Fire fire) {
    fire(b);
    auto me = b.self();
    for (int k = 1; k <= VOLLEY_REPEATS; ++k) b.after(REPEAT_MS * k, [me, fire](TimedTask&) { fire(*me); });
}

// Phase3: pairs of angles (from cx - 40, from cx) per burst.
struct AnglePair {
    double left;
    double right;
};
constexpr AnglePair P90{90, 90}, P105{105, 75}, P120{120, 60}, P135{135, 45}, P150{150, 30};
// Unused tail slots are zero-initialised, and PHASE3_SIZES says how many slots count. Each right
// angle is 180 minus the left, mirroring the pair.
constexpr std::array<std::array<AnglePair, 4>, 8> PHASE3_BURSTS{{
    {P90},
    {P90, P105},
    {P120, P90, P105},
    {P135, P120, P90, P105},
    {P150, P135, P120, P105},
    {P150, P135, P120},
    {P150, P135},
    {P150},
}};
constexpr std::array<int, 8> PHASE3_SIZES{1, 2, 3, 4, 4, 3, 2, 1};

void phase3Burst(BossScript& b, std::size_t k) {
    // With the start force of 40, this gives strength 20.
    double strength = b._force - 20;
    for (int i = 0; i < PHASE3_SIZES[k]; ++i) {
        const AnglePair& p = PHASE3_BURSTS[k][std::size_t(i)];
        launchShot(b, SHOT_404, cx(b) - 40, cy(b), p.left, strength);
        launchShot(b, SHOT_404, cx(b), cy(b), p.right, strength);
    }
}

// 19 shots from 180° down by 10° cover 180° to 0°; phase4_2's 18 shots cover 175° to 5°.
void phase4Fan(BossScript& b) { launchSpread(b, SHOT_418, cx(b) - 20, cy(b), 180, -10, 19, b._force3); }
void phase4_2Fan(BossScript& b) { launchSpread(b, SHOT_418, cx(b) - 20, cy(b), 175, -10, 18, b._force3); }

void p1Tick(BossScript& b, TimedTask& task) {
    // count runs 0 to 60, giving 61 firing ticks (about 1.2 s at 20 ms). The tick that sees 61
    // clears repeats instead of firing.
    if (b._count > 60) {
        task.repeats = false;
        return;
    }
    launchShot(b, LARGE_SHOT_902, cx(b) - 85, cy(b), b._uhel, b._force1);
    launchShot(b, LARGE_SHOT_902, cx(b) + 40, cy(b), b._uhel2, b._force1);
    b.add(Attr::uhel, -15);
    b.add(Attr::uhel2, 15);
    b.add(Attr::count, 1);
}

void p2RingB(BossScript& b) { launchSpread(b, SHOT_404, cx(b) - 20, cy(b), -b._angplus + 5, 10, 36, 18); }
void p2RingC(BossScript& b) { launchSpread(b, SHOT_414, cx(b) - 20, cy(b), b._angdva, 30, 12, 20); }

}  // namespace

void phase1(BossScript& b) {
    // Aims from cx - 80 at the ship point; the right volley re-aims 500 ms later, so it follows
    // where the ship has moved by then.
    b.set(Attr::uhel, aimAngle(cx(b) - 80, cy(b), shipX(b), shipY(b)));
    fireAndRepeat(b, leftVolley);
    auto me = b.self();
    b.after(500, [me](TimedTask&) {
        BossScript& b = *me;
        b.set(Attr::uhel2, aimAngle(cx(b) + 80, cy(b), shipX(b), shipY(b)));
        fireAndRepeat(b, rightVolley);
    });
}

// 13 shots from 0° in 15° steps span 0° to 180°, at force - 10 (30 at the start).
void phase2(BossScript& b) { launchSpread(b, SHOT_404, cx(b) - 20, cy(b), 0, 15, 13, b._force - 10); }

void phase3(BossScript& b) {
    phase3Burst(b, 0);
    auto me = b.self();
    for (std::size_t k = 1; k < PHASE3_BURSTS.size(); ++k)
        b.after(REPEAT_MS * double(k), [me, k](TimedTask&) { phase3Burst(*me, k); });
}

void phase4(BossScript& b) { fireAndRepeat(b, phase4Fan); }

void phase4_2(BossScript& b) { fireAndRepeat(b, phase4_2Fan); }

void phase5(BossScript& b) {
    // 18 steps of 20° make a full circle from 90°: 90, 110 ... 350, then wrapped to 10 ... 70.
    for (int k = 0; k < 18; ++k) {
        double angle = 90 + 20 * k;
        if (angle >= 360) angle -= 360;
        launchShot(b, SHOT_414, cx(b) - 100, cy(b), angle, b._force3);
        launchShot(b, SHOT_414, cx(b) + 40, cy(b), angle, b._force3);
    }
}

void p1(BossScript& b) {
    b.set(Attr::uhel, 180);
    b.set(Attr::uhel2, 0);
    b.set(Attr::count, 0);
    auto me = b.self();
    b.every(20, [me](TimedTask& task) { p1Tick(*me, task); });
}

void p2(BossScript& b) {
    // angplus grows by 2 per call, so ring A turns between calls. Ring B reads angplus when its
    // timer fires, 400 ms later.
    b.add(Attr::angplus, 2);
    launchSpread(b, SHOT_404, cx(b) - 20, cy(b), b._angplus, 10, 37, 18);
    auto me = b.self();
    b.after(400, [me](TimedTask&) { p2RingB(*me); });
    b.add(Attr::angdva, 5);
    p2RingC(b);
    // Ring C fires six times, at 0 to 500 ms; each ring is 12 shots, 30° apart.
    for (int k = 1; k <= 5; ++k) b.after(REPEAT_MS * k, [me](TimedTask&) { p2RingC(*me); });
}

}  // namespace scripts::bosses::patterns
