// A pyramid of unit boxes on a static ground, stepped headless: reports the
// steps per second and whether the stack still stands.
//
//   bench_pyramid [rows ...]      (default: 20 40)
//
// Each run: boxes of mass 1, friction 0.6, no restitution, edge to edge;
// gravity 10; 2000 steps of 1/60 s with 8 velocity and 3 position
// iterations; sleeping off. Times are processor seconds. Output, one line a run:
//   pyramid rows=20 bodies=210 steps=2000 seconds=... steps_per_second=... standing=yes
//   allocations_after_warm_up=0
// PYRAMID_CHECK=1 adds digest=..., a hash of the bits of every box's final
// place, angle and velocities: equal digests before and after a change to the
// solver mean bit-identical results.
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <new>
#include <vector>

#include "physics/collision/shapes/PhysPolygonShape.h"
#include "physics/common/math/PhysVec2.h"
#include "physics/dynamics/PhysWorld.h"

using physics::collision::shapes::PhysPolygonShape;
using physics::common::math::PhysVec2;
using physics::dynamics::PhysBody;
using physics::dynamics::PhysBodyDef;
using physics::dynamics::PhysFixtureDef;
using physics::dynamics::PhysWorld;

// Counts heap allocations, to show that steady-state steps make none.
static long g_allocations = 0;

void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kSteps = 2000;
// Steps before the allocation count starts: contacts and buffers reach their size.
constexpr int kWarmUp = 100;
constexpr double kDt = 1.0 / 60;

// Processor time of this process: steadier than wall time on a busy machine.
double cpuSeconds() {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

struct Result {
    int bodies = 0;
    double seconds = 0;
    bool standing = false;
    long allocations = 0;
    std::uint64_t digest = 0;
};

void mix(std::uint64_t& digest, double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    digest = (digest ^ bits) * 0x100000001b3ull;
}

Result runPyramid(int rows) {
    // y grows downward, as in the engine: gravity +10, the ground's top at y 0.
    PhysWorld world(PhysVec2(0, 10), false);
    PhysBodyDef groundDef;
    groundDef.position.set(0, 0.5);
    PhysBody* ground = world.createBody(groundDef);
    PhysFixtureDef groundFixture;
    auto groundShape = std::make_shared<PhysPolygonShape>();
    groundShape->setAsBox(rows + 20.0, 0.5);
    groundFixture.shape = groundShape;
    groundFixture.friction = 0.6;
    ground->createFixture(groundFixture);

    PhysFixtureDef boxFixture;
    auto boxShape = std::make_shared<PhysPolygonShape>();
    boxShape->setAsBox(0.5, 0.5);
    boxFixture.shape = boxShape;
    boxFixture.density = 1;
    boxFixture.friction = 0.6;
    boxFixture.restitution = 0;

    struct Placed {
        PhysBody* body;
        PhysVec2 start;
    };
    std::vector<Placed> boxes;
    for (int row = 0; row < rows; ++row) {
        const int count = rows - row;
        for (int i = 0; i < count; ++i) {
            PhysBodyDef def;
            def.type = PhysBody::phys_dynamicBody;
            def.allowSleep = false;
            def.position.set(i - (count - 1) * 0.5, -0.5 - row);
            PhysBody* body = world.createBody(def);
            body->createFixture(boxFixture);
            boxes.push_back({body, def.position});
        }
    }

    long allocationsAfterWarmUp = 0;
    const double start = cpuSeconds();
    for (int i = 0; i < kSteps; ++i) {
        if (i == kWarmUp) allocationsAfterWarmUp = g_allocations;
        world.step(kDt, 8, 3);
        world.clearForces();
    }
    const double end = cpuSeconds();

    Result result;
    result.bodies = static_cast<int>(boxes.size());
    result.seconds = end - start;
    result.allocations = g_allocations - allocationsAfterWarmUp;
    result.digest = 0xcbf29ce484222325ull;
    for (const Placed& p : boxes) {
        const PhysVec2& at = p.body->getPosition();
        const PhysVec2& v = p.body->getLinearVelocity();
        for (double value : {at.x, at.y, p.body->getAngle(), v.x, v.y, p.body->getAngularVelocity()}) {
            mix(result.digest, value);
        }
    }
    // Standing: no box has moved away from its place by more than a quarter unit.
    result.standing = true;
    for (const Placed& p : boxes) {
        const PhysVec2& at = p.body->getPosition();
        if (std::fabs(at.x - p.start.x) > 0.25 || std::fabs(at.y - p.start.y) > 0.25) result.standing = false;
    }
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> rowsList;
    for (int i = 1; i < argc; ++i) {
        int rows = std::atoi(argv[i]);
        if (rows <= 0) {
            std::fprintf(stderr, "usage: %s [rows ...]\n", argv[0]);
            return 2;
        }
        rowsList.push_back(rows);
    }
    if (rowsList.empty()) rowsList = {20, 40};
    const bool check = std::getenv("PYRAMID_CHECK") != nullptr;
    for (int rows : rowsList) {
        const Result r = runPyramid(rows);
        std::printf(
            "pyramid rows=%d bodies=%d steps=%d seconds=%.3f steps_per_second=%.1f standing=%s "
            "allocations_after_warm_up=%ld",
            rows, r.bodies, kSteps, r.seconds, kSteps / r.seconds, r.standing ? "yes" : "no", r.allocations);
        if (check) std::printf(" digest=%016llx", static_cast<unsigned long long>(r.digest));
        std::printf("\n");
    }
    return 0;
}
