// Headless logic steps of N moving actors in two groups that collide with each
// other (shots against enemies), at a constant density: the scene grows with N.
// Reports logic steps per second and the time of one step per actor; the
// latter stays about flat from 1000 to 4000 actors when a step is linear in N.
// ACTOR_BENCH_STATS=1 also prints the record tables' sizes after the run.
// ACTOR_BENCH_CHECK=1 runs 300 steps at each N instead and prints digests of the
// hits in the order they were reported and of where the actors ended: equal
// digests before and after a change to the step mean the same behaviour.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/data/Data.h"
#include "engine/models/GameModel.h"
#include "engine/models/actor/Actor.h"
#include "engine/models/actor/ActorType.h"
#include "engine/models/actor/Collision.h"
#include "engine/models/actor/Group.h"
#include "engine/models/collision/Mask.h"
#include "platform/Sprite.h"
#include "runtime/Random.h"

namespace {

using tessark::Engine;
using tessark::models::Actor;
using tessark::models::actor::ActorType;
using tessark::models::actor::Group;

struct World {
    std::shared_ptr<platform::Sprite> root = std::make_shared<platform::Sprite>();
    std::unique_ptr<Engine> engine;
    std::shared_ptr<ActorType> shot, enemy;
    std::vector<Actor*> actors;
    long hits = 0;
    std::uint64_t hitOrder = 0;  // digest of the reported pairs, in order
    double size = 0;

    explicit World(int n) {
        Engine::resetStatics();
        Engine::NO_PHYSICS = true;
        size = std::ceil(std::sqrt(double(n)) * 48);
        Engine::sceneWidth = Engine::sceneHeight = int(size);
        Engine::screenWidth = Engine::screenHeight = int(size);
        tessark::Data::resetStatics();
        tessark::Data::instance = std::make_unique<tessark::Data>();
        pugi::xml_document doc;
        doc.load_string(
            "<game width=\"1024\" height=\"640\" awidth=\"1024\" aheight=\"640\" scale=\"1\"><collisions/><atlases/>"
            "<groups/><cgroups/><attributes/></game>");
        tessark::models::GameModel::instance = std::make_unique<tessark::models::GameModel>(doc.document_element());

        engine = std::make_unique<Engine>(root);
        Engine::sceneWidth = Engine::sceneHeight = int(size);
        Engine::screenWidth = Engine::screenHeight = int(size);
        engine->actorsPerLayer.set(0, std::make_shared<platform::Sprite>());
        engine->groups.set(3, std::make_shared<Group>(3, "Shots"));
        engine->groups.set(4, std::make_shared<Group>(4, "Enemies"));
        shot = std::make_shared<ActorType>(10, 0, "Shot", 3, -1, ActorType::BehaviorValues{}, nullptr, 1, true, true, true);
        enemy = std::make_shared<ActorType>(11, 0, "Enemy", 4, -1, ActorType::BehaviorValues{}, nullptr, 1, true, true, true);
        auto shotsHit = std::make_shared<std::vector<int>>(std::vector<int>{4});
        auto enemiesHit = std::make_shared<std::vector<int>>(std::vector<int>{3});

        runtime::Random random(7);
        for (int i = 0; i < n; ++i) {
            bool isShot = i % 2 == 0;
            double x = random.nextDouble() * size, y = random.nextDouble() * size;
            Actor* a = engine->createActorOfType(isShot ? shot.get() : enemy.get(), x, y, 0);
            // Without a sprite the actor has no size of its own: give it one, where it was asked.
            a->cacheWidth = isShot ? 6 : 16;
            a->cacheHeight = isShot ? 12 : 16;
            a->resetReal(x, y);
            a->groupsToCollideWith = isShot ? shotsHit : enemiesHit;
            // Shots are sensors: they pass through and report, so nothing stops for good.
            if (isShot) a->_mask->solid = false;
            a->alwaysSimulate = true;
            double angle = random.nextDouble() * 360;
            a->setVelocity(angle, isShot ? 30 : 8);
            // Every enemy is told of its hits; shots are not.
            if (!isShot) {
                a->collisionListeners.add([this](tessark::models::actor::Collision* c, auto&) {
                    ++hits;
                    hitOrder = hitOrder * 1000003 + std::uint64_t(c->thisActor->ID) * 7919 + std::uint64_t(c->otherActor->ID);
                });
                a->collisionListenerCount = 1;
            }
            actors.push_back(a);
        }
    }
    ~World() {
        engine.reset();
        tessark::models::GameModel::resetStatics();
        tessark::Data::resetStatics();
        Engine::resetStatics();
    }

    // Kept out of line so that a profiler can count the instructions of the timed
    // steps alone (valgrind --tool=callgrind --toggle-collect='*World::timedStep*').
    [[gnu::noinline]] void timedStep() { step(); }
    [[gnu::noinline]] void step() {
        for (Actor* a : actors) {
            a->innerUpdate(10, false);
            // Wrap around the scene's edges (no collision on the way).
            if (a->realX < 0 || a->realX > size || a->realY < 0 || a->realY > size) {
                double x = std::fmod(a->realX + size, size), y = std::fmod(a->realY + size, size);
                a->resetReal(x, y);
            }
        }
    }
};

void BM_ActorSteps(benchmark::State& state) {
    World world(int(state.range(0)));
    for (int i = 0; i < 20; ++i) world.step();  // warm the pools and the grid's cell lists
    for (auto _ : state) world.timedStep();
    if (getenv("ACTOR_BENCH_STATS")) {
        long recs = 0, live = 0, stopped = 0;
        for (Actor* a : world.actors) {
            recs += long(a->simpleCollisions.size());
            for (auto& [k, c] : a->simpleCollisions) live += c && !c->remove;
            stopped += a->xSpeed == 0 && a->ySpeed == 0;
        }
        fprintf(stderr, "n=%ld records=%ld live=%ld stopped=%ld\n", long(world.actors.size()), recs, live, stopped);
    }
    state.counters["steps_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["ns_per_actor_step"] = benchmark::Counter(
        double(state.iterations()) * double(state.range(0)),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["hits"] = double(world.hits);
}

BENCHMARK(BM_ActorSteps)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

void check() {
    for (int n : {1000, 2000, 4000}) {
        World world(n);
        for (int i = 0; i < 300; ++i) world.step();
        std::uint64_t state = 0;
        long records = 0;
        for (Actor* a : world.actors) {
            for (double v : {a->realX, a->realY, a->xSpeed, a->ySpeed, a->colX, a->colY}) {
                std::uint64_t bits;
                std::memcpy(&bits, &v, sizeof bits);
                state = state * 1000003 + bits;
            }
            for (auto& [key, c] : a->simpleCollisions) {
                ++records;
                state = state * 1000003 + std::uint64_t(key) * 31 + std::uint64_t(c && c->remove);
            }
        }
        printf("n=%d hits=%ld order=%016llx state=%016llx records=%ld\n", n, world.hits,
               (unsigned long long)world.hitOrder, (unsigned long long)state, records);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (getenv("ACTOR_BENCH_CHECK")) {
        check();
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
