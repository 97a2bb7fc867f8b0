#pragma once
// Scene decorations that run a small timer program from their creation on: a
// wandering creature, a turning object, a particle emitter and objects that dim
// and brighten.
#include <array>

#include "engine/behavior/ScriptClass.h"
#include "scripts/shots/RowScript.h"

namespace scripts::effects {

// Every few seconds faces a random heading, moves for a while and stops; bounces
// back from the bounce group.
class ActorEvents_937 : public tessark::behavior::ActorScript {
    TESSARK_SCRIPT(ActorEvents_937)
    using ActorScript::ActorScript;

    double _dir = 0;  // the heading of the current move, whole degrees
    double _cnt = 0;  // declared for the game data; unused

    void init() override;
    void _customEvent_move();

    static constexpr int BOUNCE_GROUP = 10;
};

// Turns back and forth by a few degrees, the forward turn repeating.
class ActorEvents_941 : public tessark::behavior::ActorScript {
    TESSARK_SCRIPT(ActorEvents_941)
    using ActorScript::ActorScript;

    void init() override;
};

// Sprays particles 935 up and to the right.
class ActorEvents_939 : public tessark::behavior::ActorScript {
    TESSARK_SCRIPT(ActorEvents_939)
    using ActorScript::ActorScript;

    void init() override;

    static constexpr int PARTICLE = 935;
};

// Every period: fades towards `dimAlpha` over 1 s and, `backMs` later, back to 1
// over 1 s; the first dimming at once or one period after creation.
struct PulseRow {
    int typeID;
    double periodMs;
    double dimAlpha;
    double backMs;
    bool dimAtOnce;
};

const PulseRow* pulseRow(int typeID);

class Pulse : public tessark::behavior::ActorScript {
public:
    Pulse(const PulseRow& row, tessark::models::Actor* actor, tessark::Engine* engine);

    void init() override;

private:
    void dimAndBack();

    const PulseRow& row_;
};

#define ONDRIC_PULSE(N) ONDRIC_ROW_SCRIPT(Pulse, pulseRow, N)
ONDRIC_PULSE(929)
ONDRIC_PULSE(1034)
ONDRIC_PULSE(1038)
#undef ONDRIC_PULSE

}  // namespace scripts::effects
