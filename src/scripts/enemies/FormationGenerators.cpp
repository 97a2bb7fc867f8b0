/*
 * Drives the formation generators. Each one creates waves of a single actor type at fixed offsets
 * from its own top-left position on a fixed period, may step itself up twice, and recycles itself
 * when its lifetime ends. The rows below fix those numbers per generator class, and the macro
 * binds each class to its row.
 */
#include "scripts/enemies/FormationGenerators.h"

#include "engine/models/actor/Actor.h"

namespace scripts {

using tessark::behavior::TimedTask;

namespace {
constexpr Offset PAIR_DOWN[] = {{0, 0}, {0, 50}};
constexpr Offset PAIR_DOWN_RIGHT[] = {{0, 0}, {25, 50}};
constexpr Offset TRIO_STAGGERED[] = {{0, 0}, {30, -40}, {-30, -60}};
constexpr Offset V_SHAPE[] = {{0, 0}, {25, -50}, {-25, -50}};

// G885 gives two 735s stacked 50 px apart every 1000 ms, for 3000 ms.
constexpr GeneratorRow G885{735, 1000, PAIR_DOWN, false, 3000};
constexpr GeneratorRow G883{721, 500, TRIO_STAGGERED, true, 1600};
constexpr GeneratorRow G843{841, 500, V_SHAPE, false, 1600};
constexpr GeneratorRow G839{837, 500, PAIR_DOWN_RIGHT, false, 3000};
constexpr GeneratorRow G835{833, 500, PAIR_DOWN, false, 3000};
constexpr GeneratorRow G831{829, 500, PAIR_DOWN, false, 3000};
}  // namespace

// The wave timer is scheduled before the lifetime timer, so a wave due in the
// generator's last step is still emitted.
void FormationGenerator::init() {
    // Each timer holds this shared pointer, so the script stays alive while its lambdas are
    // pending.
    auto keep = shared_from_this();
    runPeriodically(row_.period, [keep, this](TimedTask&) { emitWave(); }, actor);
    if (row_.climbs) {
        // The generator moves 50 px up at 600 and 1200 ms, so later waves start higher.
        for (int t : {600, 1200})
            runLater(t, [keep, this](TimedTask&) { actor->setY(actor->getY() - 50); }, actor);
    }
    runLater(row_.lifetime, [keep, this](TimedTask&) { recycleActor(actor); }, actor);
}

void FormationGenerator::emitWave() {
    for (const Offset& o : row_.wave)
        createRecycledActor(getActorType(row_.emits), actor->getX() + o.dx, actor->getY() + o.dy, MIDDLE);
}

#define ONDRIC_GENERATOR(ID)                                                                                     \
    TESSARK_SCRIPT_TABLE(ActorEvents_##ID, "scripts.ActorEvents_" #ID, table) {}                                 \
    ActorEvents_##ID::ActorEvents_##ID(int, tessark::models::Actor* actor, tessark::Engine* engine)              \
        : FormationGenerator(actor, engine, G##ID) {}
ONDRIC_GENERATOR(885)
ONDRIC_GENERATOR(883)
ONDRIC_GENERATOR(843)
ONDRIC_GENERATOR(839)
ONDRIC_GENERATOR(835)
ONDRIC_GENERATOR(831)
#undef ONDRIC_GENERATOR

}  // namespace scripts
