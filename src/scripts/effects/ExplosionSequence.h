#pragma once
// The explosion sequences: a long low screen shake, then a fixed timeline of
// bursts of explosions around the sequence actor, which then recycles itself.
#include <cstdint>
#include <span>

#include "engine/behavior/ScriptClass.h"
#include "scripts/shots/RowScript.h"

namespace scripts::effects {

// An axis of a burst position: the sequence actor's corner (getX/getY) or its centre.
enum class Anchor : std::uint8_t { Corner, Centre };

// One explosion of a burst, its corner at (anchor x + dx - randomInt(jitterLo, jitterHi), anchor y + dy).
struct BurstExplosion {
    int type;
    Anchor fromX;
    int dx;
    Anchor fromY;
    int dy;
    int layer;
    int jitterLo = 0;  // drawn only when the two differ
    int jitterHi = 0;
};

struct Burst {
    double ms;
    std::span<const BurstExplosion> explosions;
};

struct SequenceRow {
    int typeID;
    std::span<const Burst> bursts;  // the last one ends with the recycle
};

const SequenceRow* sequenceRow(int typeID);

class ExplosionSequence : public tessark::behavior::ActorScript {
public:
    ExplosionSequence(const SequenceRow& row, tessark::models::Actor* actor, tessark::Engine* engine);

    void init() override;

private:
    void burst(const Burst& b);

    const SequenceRow& row_;
};

#define ONDRIC_EXPLOSION_SEQUENCE(N) ONDRIC_ROW_SCRIPT(ExplosionSequence, sequenceRow, N)
ONDRIC_EXPLOSION_SEQUENCE(525)
ONDRIC_EXPLOSION_SEQUENCE(514)
#undef ONDRIC_EXPLOSION_SEQUENCE

}  // namespace scripts::effects
