#pragma once
// The short-lived visual effects (explosions, debris, puffs, flashes, sparks and
// the effects glued to the ship) as one component over a table of rows: each
// row says what the effect does at creation, what it leaves behind, how it
// moves every step and when it recycles itself.
#include <array>
#include <cstdint>

#include "engine/behavior/ScriptClass.h"
#include "platform/Tween.h"

namespace scripts::effects {

// An alpha tween; none while seconds < 0. Zero seconds sets the alpha at once.
struct Fade {
    double alpha = 0;
    double seconds = -1;
    platform::Easing easing = platform::Linear::easeNone;
};

// A scale tween; none while seconds < 0.
struct Grow {
    double scaleX = 1, scaleY = 1;
    double seconds = -1;
    platform::Easing easing = platform::Linear::easeNone;
};

enum class TurnKind : std::uint8_t {
    None,
    Rotate,    // adds randomInt(lo, hi) degrees
    SetAngle,  // sets randomInt(lo, hi) degrees
};
struct Turn {
    TurnKind kind = TurnKind::None;
    int lo = 0, hi = 0;
};

enum class MotionKind : std::uint8_t {
    None,
    YVelocity,  // y velocity `a`
    XVelocity,  // x velocity randomInt(a, b)
    Impulse,    // a push of randomInt(a, b) (drawn first, unless a == b) at randomInt(dirLo, dirHi) degrees
};
struct Motion {
    MotionKind kind = MotionKind::None;
    int a = 0, b = 0;
    int dirLo = 0, dirHi = 0;
};

struct Shake {
    double intensity = 0;  // none while 0
    double seconds = 0;
};

// A sound restarted on an engine channel at a channel volume.
struct ChannelSound {
    int sound = 0;  // none while 0
    int channel = 0;
    double volume = 1;
};

// Actors created at the effect's centre at creation.
struct Children {
    int type = 0;  // none while 0
    int count = 0;
    int layer = 0;
};

// An explosion left at the effect's corner on the back layer every period.
struct Trail {
    int type = 0;  // none while 0
    double periodMs = 0;
};

// A fade started some time after creation.
struct LaterFade {
    double delayMs = 0;  // none while 0
    Fade fade{};
};

enum class StepKind : std::uint8_t {
    None,
    FollowShip,       // corner at ("x of ship" + dx, "y of ship" + dy)
    FollowWingman,    // corner at ("wingman X" + dx, "wingman Y" + dy), top facing a point beside the ship
    FaceFlight,       // picture's top along the velocity
    StayInPlayfield,  // recycled once the left x leaves the playfield band
};
// What the effect does every logic step while its behaviour is enabled.
struct PerStep {
    StepKind kind = StepKind::None;
    double dx = 0, dy = 0;
};

// One effect type. The fields run at creation in the order they are declared.
struct EffectRow {
    int typeID;
    double startAlpha = -1;  // set at once; kept while < 0
    Fade fade{};
    Grow grow{};
    Turn turn{};
    Motion motion{};
    Shake shake{};
    ChannelSound sound{};
    std::array<Children, 2> children{};
    bool killOffScreen = false;
    Trail trail{};
    LaterFade laterFade{};
    double lifeMs = 0;  // recycled this long after creation; 0: lives on
    PerStep perStep{};
};

// The row of an effect type; null for any other type.
const EffectRow* effectRow(int typeID);

class Effect : public tessark::behavior::ActorScript {
public:
    Effect(const EffectRow& row, tessark::models::Actor* actor, tessark::Engine* engine);

    void init() override;

    static constexpr double BAND_LEFT = 315;
    static constexpr double BAND_RIGHT = 685;

private:
    void turn();
    void move();
    void playSound();
    void createChildren();
    void onStep();
    void followShip();
    void followWingman();

    const EffectRow& row_;
};

}  // namespace scripts::effects
