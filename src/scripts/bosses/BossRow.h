#pragma once
// The parameters of one boss: everything its frame does is read from a BossRow.
// A boss type is a thin script class that hands its row to BossScript; see
// BossScript.h for what each part of the row drives.
#include <cstdint>
#include <span>

#include "engine/behavior/Script.h"

namespace scripts::bosses {

class BossScript;

// The boss attributes, all doubles. Each boss class publishes its own subset in
// its own order (publishAttributes); the display names are fixed per attribute.
enum class Attr : std::uint8_t {
    HP,
    explo,
    velocity,
    fire,
    delaydead,
    delay,
    speed,
    phase,
    uhel,
    uhel2,
    kilrep,
    angplus,
    angdva,
    inistep,
    force,
    force1,
    force2,
    force3,
    count,
    stephp,
    count2,
    count3,
    count4,
    uhel3,
    target,
    uhel4,
    uhel5,
    uhel6,
    uhel7,
    Force4,
    force5,
    force6,
    force7,
    force8,
    COUNT
};

struct AttrValue {
    Attr attr;
    double value;
};

// A one-shot timer that sets the y velocity (negative climbs) and, when given,
// switches the animation.
struct LadderStep {
    int ms;
    double yVelocity;
    const char* animation = nullptr;
};

// A pattern body over the boss's attributes (ShotLaunch.h, FirstTemplatePatterns.h).
using Pattern = void (*)(BossScript&);

// A timetable entry: one or two patterns, called in order when it falls due.
struct TimetableEntry {
    int ms;
    Pattern first;
    Pattern second = nullptr;
};

// The first pass is scheduled at creation. With a re-arm period, a periodic timer
// started at `rearmAt` (0: at creation) schedules `rearmPass` again on each tick,
// counted from it.
struct Timetable {
    std::span<const TimetableEntry> firstPass;
    int rearmAt = 0;
    int rearmPeriod = 0;  // 0: one pass only
    std::span<const TimetableEntry> rearmPass;
};

// Sideways sway every 100 ms: the phase `_velocity` grows by 0.1 and the x velocity
// follows it. HpBands: factor × cos(phase) in the first band with above < HP < below,
// no band matching: nothing changes. Sine: sin(phase) whatever the hit points.
enum class Sway : std::uint8_t { None, HpBands, Sine };
struct SwayBand {
    double above;
    double below;
    double factor;
};

// Keeps the left edge within [left, right] by nudging a moving boss; while
// `_phase` is 0, a boss whose rounded left edge is exactly `stop` halts.
struct Centring {
    bool on = false;
    double left = 0;
    double right = 0;
    double stop = 0;
    double nudge = 0;
};

// Game attribute holding a weapon's damage per hit.
enum class Weapon : std::uint8_t { MainGun, Torpedo, Drone, Pod, Secondary };

// Damage table forms. Shot: the hit costs the weapon's damage and the shot is
// recycled. Torpedo: the same (every hit counts). LatchedTorpedo: costs only while
// `_explo` is 1 and clears it; the torpedo flies on. Contact: the ship loses
// 15 from "Shield", the rest from "hull", while the boss has hit points.
enum class Hit : std::uint8_t { Shot, Torpedo, LatchedTorpedo, Contact };

struct DamageRule {
    int group;
    Hit hit;
    Weapon weapon = Weapon::MainGun;
};

// Coins: one bonus coin at (centre x + dx, centre y) on the back layer whenever the
// hit points fell by `loss` or more since the last coin; at most one per check.
struct RewardDrop {
    double loss = 0;
    double dx = 0;
};

// Death chain steps. Blast: a big explosion at (reference − offset, top edge).
// Burst: a blast, a combo pop-up at the centre, then two follow-up blasts 300 and
// 600 ms later (or none). The sound of the chain, if any, goes before every big
// explosion.
enum class ChainKind : std::uint8_t { Blast, Burst, FadeLayer, CreateAt, CreateAtBoss, SetFalse, Recycle };
enum class From : std::uint8_t { Centre, Left };

struct BlastAt {
    From from = From::Centre;
    double offset = 0;
};

struct ChainStep {
    int ms = 0;
    ChainKind kind = ChainKind::Blast;
    BlastAt at{};
    bool followUps = false;
    BlastAt follow1{};
    BlastAt follow2{};
    int actorType = 0;  // CreateAt, CreateAtBoss
    double x = 0;       // CreateAt
    double y = 0;
    int layer = tessark::behavior::Script::FRONT;
    const char* name = nullptr;  // FadeLayer: the layer; SetFalse: the game attribute
    double alpha = 0;            // FadeLayer, over 3 s
};

constexpr ChainStep blast(int ms, From from, double offset) { return {.ms = ms, .at = {from, offset}}; }
constexpr ChainStep burst(int ms, BlastAt at) { return {.ms = ms, .kind = ChainKind::Burst, .at = at}; }
constexpr ChainStep burst(int ms, BlastAt at, BlastAt follow1, BlastAt follow2) {
    return {.ms = ms, .kind = ChainKind::Burst, .at = at, .followUps = true, .follow1 = follow1, .follow2 = follow2};
}
constexpr ChainStep fadeLayer(int ms, const char* layer, double alpha) {
    return {.ms = ms, .kind = ChainKind::FadeLayer, .name = layer, .alpha = alpha};
}
constexpr ChainStep createAt(int ms, int type, double x, double y, int layer) {
    return {.ms = ms, .kind = ChainKind::CreateAt, .actorType = type, .x = x, .y = y, .layer = layer};
}
// At the boss's top-left corner.
constexpr ChainStep createAtBoss(int ms, int type, int layer) {
    return {.ms = ms, .kind = ChainKind::CreateAtBoss, .actorType = type, .layer = layer};
}
constexpr ChainStep setFalse(int ms, const char* gameAttribute) {
    return {.ms = ms, .kind = ChainKind::SetFalse, .name = gameAttribute};
}
constexpr ChainStep recycleBoss(int ms) { return {.ms = ms, .kind = ChainKind::Recycle}; }

// Steps at 0 ms run inside the death event; the others are one-shot timers bound
// to the boss, scheduled in list order (neighbours with the same time share one).
struct DeathChain {
    int soundID = -1;  // -1: silent
    int soundChannel = 6;
    std::span<const ChainStep> steps;
};

struct BossRow {
    std::span<const AttrValue> startValues;  // written in order at creation
    Sway sway = Sway::None;
    std::span<const SwayBand> swayBands;
    bool entryPose = true;  // half size growing to full over 4 s, turned by 180°
    double startYVelocity = 0;
    std::span<const LadderStep> ladder;      // the entry
    std::span<const LadderStep> exitLadder;  // a climb away, if any
    Timetable timetable;
    bool stepDescent = false;  // from 4 s: 1 px down per 150 hit points lost
    RewardDrop reward;
    bool flowScenery = false;
    std::span<const DamageRule> damage;  // collision listeners, in order
    Centring centring;
    double hpDivisor = 1;  // the HP display shows floor(HP / divisor + 0.5) "%"
    DeathChain death;
    bool removeAboveView = false;  // a boss that climbs away alive is removed far above the view
    bool mortal = true;            // false: no HP display, no death watch; hit points just fall
};

}  // namespace scripts::bosses
