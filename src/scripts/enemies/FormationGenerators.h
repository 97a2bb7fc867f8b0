#pragma once
#include <span>

#include "engine/behavior/ScriptClass.h"

namespace scripts {

struct Offset {
    double dx, dy;
};

// One formation generator: what it emits, how often, where, and for how long.
struct GeneratorRow {
    int emits;
    int period;
    std::span<const Offset> wave;
    bool climbs;  // 50 px up at 600 and 1200 ms
    int lifetime;
};

// Emits waves of one enemy type at fixed offsets from its own position, then recycles itself.
class FormationGenerator : public tessark::behavior::ActorScript {
public:
    FormationGenerator(tessark::models::Actor* actor, tessark::Engine* engine, const GeneratorRow& row)
        : ActorScript(0, actor, engine), row_(row) {}
    void init() override;

private:
    void emitWave();
    const GeneratorRow& row_;
};

#define ONDRIC_GENERATOR(ID)                                                                      \
    class ActorEvents_##ID : public FormationGenerator {                                          \
        TESSARK_SCRIPT(ActorEvents_##ID)                                                          \
        ActorEvents_##ID(int, tessark::models::Actor* actor, tessark::Engine* engine);            \
    };
ONDRIC_GENERATOR(885)
ONDRIC_GENERATOR(883)
ONDRIC_GENERATOR(843)
ONDRIC_GENERATOR(839)
ONDRIC_GENERATOR(835)
ONDRIC_GENERATOR(831)
#undef ONDRIC_GENERATOR

}  // namespace scripts
