/*
 * A sequence actor starts a low 1 s screen shake and schedules one timer per burst of its row.
 * Each timer creates the burst's explosions around the actor's current corner or centre. The timer
 * of the final burst also recycles the actor. Rows, bursts and explosions are all static arrays
 * reached through spans.
 */
#include "scripts/effects/ExplosionSequence.h"

#include <array>
#include <memory>

#include "engine/models/actor/Actor.h"
#include "scripts/effects/EffectScript.h"

namespace scripts::effects {

using tessark::behavior::Script;
using tessark::behavior::TimedTask;

namespace {

using A = Anchor;
// Effect types from Effect's table: 203 and 205 shake the screen themselves, and 207 spins.
constexpr int STRONG = 203;
constexpr int SHAKING = 205;
constexpr int SMALL = 207;
constexpr int FRONT = Script::FRONT;
constexpr int MIDDLE = Script::MIDDLE;

constexpr double SHAKE_INTENSITY = 0.006;
constexpr double SHAKE_SECONDS = 1;

// clang-format off
constexpr BurstExplosion BURST_A[] = {
    {SMALL,   A::Centre, -30, A::Centre, 0,   FRONT},
    {SHAKING, A::Corner, 0,   A::Centre, -20, FRONT, 30, 60},
};
constexpr BurstExplosion BURST_B[] = {
    {SHAKING, A::Corner, -30, A::Corner, -10, MIDDLE},
    {SHAKING, A::Corner, 0,   A::Centre, -20, FRONT, 30, 60},
};
constexpr BurstExplosion BURST_C[] = {
    {SMALL,   A::Centre, -30, A::Centre, 0,   FRONT},
    {SHAKING, A::Centre, 0,   A::Centre, -20, FRONT, 10, 30},
};
constexpr BurstExplosion BURST_D[] = {
    {SHAKING, A::Corner, 0,   A::Centre, -20, FRONT, 30, 60},
    {SHAKING, A::Corner, -30, A::Corner, -10, MIDDLE},
};
constexpr BurstExplosion BURST_E[] = {
    {SMALL,   A::Corner, -30, A::Corner, -10, MIDDLE},
    {SHAKING, A::Corner, 0,   A::Centre, -20, FRONT, 0, 60},
};
constexpr BurstExplosion BURST_F[] = {
    {SHAKING, A::Corner, -30, A::Corner, -10, MIDDLE},
    {SMALL,   A::Corner, 0,   A::Centre, -20, FRONT, 30, 60},
    {SHAKING, A::Corner, -30, A::Corner, -10, MIDDLE},
};
constexpr BurstExplosion BURST_G[] = {
    {STRONG,  A::Corner, 0,   A::Centre, -50, FRONT, 60, 100},
    {SMALL,   A::Centre, -10, A::Centre, 0,   FRONT},
    {SHAKING, A::Centre, 0,   A::Centre, -20, FRONT, 10, 20},
};
// clang-format on

constexpr Burst LARGE[] = {{100, BURST_A}, {300, BURST_B}, {500, BURST_C}, {700, BURST_D}, {900, BURST_E}};
// LONG is LARGE plus bursts F and G, so 514 recycles at 1100 ms and 525 at 900 ms.
constexpr Burst LONG[] = {{100, BURST_A}, {300, BURST_B},  {500, BURST_C}, {700, BURST_D},
                          {900, BURST_E}, {1000, BURST_F}, {1100, BURST_G}};

constexpr std::array<SequenceRow, 2> ROWS{{{525, LARGE}, {514, LONG}}};

}  // namespace

const SequenceRow* sequenceRow(int typeID) { return findRow(ROWS, typeID); }

ONDRIC_PLAIN_SCRIPT_TABLE(525)
ONDRIC_PLAIN_SCRIPT_TABLE(514)

ExplosionSequence::ExplosionSequence(const SequenceRow& row, tessark::models::Actor* actor, tessark::Engine* engine)
    : ActorScript(0, actor, engine), row_(row) {}

void ExplosionSequence::init() {
    auto self = std::static_pointer_cast<ExplosionSequence>(shared_from_this());
    startShakingScreen(SHAKE_INTENSITY, SHAKE_SECONDS);
    for (const Burst& b : row_.bursts) {
        // The comparison is by address, so only the final element counts as last, whatever its
        // contents.
        bool last = &b == &row_.bursts.back();
        // `b` refers into a static array, so the reference still points at the burst when the
        // timer fires.
        runLater(b.ms, [self, &b, last](TimedTask&) {
            self->burst(b);
            // The recycle comes after the burst, so the last explosions still read the actor's
            // position.
            if (last) self->recycleActor(self->actor);
        }, actor);
    }
}

// Positions are read as the burst runs; each random offset is drawn anew.
void ExplosionSequence::burst(const Burst& b) {
    for (const BurstExplosion& e : b.explosions) {
        // Example, BURST_A's second explosion: x = corner x - randomInt(30, 60) and y = centre y -
        // 20. With a corner at 400 and a draw of 45, x is 355.
        double x = (e.fromX == Anchor::Centre ? actor->getXCenter() : actor->getX()) + e.dx;
        double y = (e.fromY == Anchor::Centre ? actor->getYCenter() : actor->getY()) + e.dy;
        // The default 0, 0 skips the draw; BURST_E jitters from 0 to 60.
        if (e.jitterLo != e.jitterHi) x -= randomInt(e.jitterLo, e.jitterHi);
        createRecycledActor(getActorType(e.type), x, y, e.layer);
    }
}

}  // namespace scripts::effects
