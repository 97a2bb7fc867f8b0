#pragma once
#include <cstdint>

#include "engine/behavior/ScriptClass.h"

namespace scripts {

// What touching the enemy group does to a player shot.
enum class PlayerHit : std::uint8_t {
    Debris,   // after the hit delay: hit debris 209 near the last collided actor's centre, then recycled
    Spark,    // after the hit delay: hit spark 80 near it on the middle layer, then recycled
    Explode,  // at once: small explosion 207 beside the shot's centre, recycled
};

// Where the shot keeps its left x every step.
enum class PlayerColumn : std::uint8_t {
    None,
    Ship,  // on the ship's centre line ("x center" - offset)
    Beam,  // the same, and recycled once "Key 1" is up
};

// Timers of its own beyond the shared rules.
enum class PlayerExtra : std::uint8_t {
    None,
    FadingTrail,    // fading trail 809 every 10 ms
    StreakBooster,  // pushes itself up every 100 ms and lays trail streaks 801 from 100 ms on
    TrailTorpedo,   // pushes itself every 100 ms and lays trail puffs 442
};

// One player shot type: the variant of every shared rule it uses.
struct PlayerShotRow {
    int typeID;
    double yVelocity;  // set at creation; 0: the creator moves it
    bool shake;        // a light screen shake at creation
    bool launchFlash;  // rolls one of the main gun's launch flashes beside the ship
    bool additive;
    double lifetimeMs;
    PlayerHit hit;
    double hitDelayMs;
    double turnDelayMs;  // faces its flight once, this long after creation; 0: never
    double bandLow, bandHigh;  // recycled when the left x leaves the band; none when both are 0
    PlayerColumn column;
    double columnOffset;
    int sound;  // played on `soundChannel` at creation; 0: none
    int soundChannel;
    bool soundOption;  // only while "sound" is 1, at volume 0.1
    PlayerExtra extra;
    double thrustDirection, thrustForce;
    double trailPeriodMs;  // trail torpedoes
    bool launchPuff;       // trail torpedoes: a launch puff at 50 ms before the trail
};

// The row of a player shot type; null for any other type.
const PlayerShotRow* playerShotRow(int typeID);

// The shared player-shot rules, run from one row: lifetime, delayed hit on the
// enemy group, motion turn, side band, ship column and beam key, launch flashes,
// trails and thrust. Each shot type is a thin class that names its row.
class PlayerShot : public tessark::behavior::ActorScript {
public:
    PlayerShot(const PlayerShotRow& row, tessark::models::Actor* actor, tessark::Engine* engine);

    // Attributes; each type publishes the ones it has.
    double _rng = 0;
    double _xrng = 0;
    double _yrng = 0;
    double _originX = 0;
    double _originy = 0;
    double _channel = 2;

    void init() override;

    static constexpr int ENEMY_GROUP = 7;
    static constexpr int HIT_DEBRIS = 209;
    static constexpr int HIT_SPARK = 80;
    static constexpr int SMALL_EXPLOSION = 207;

private:
    using Self = std::shared_ptr<PlayerShot>;

    void rollLaunchFlash();
    void registerTrail(const Self& self);
    void playLaunchSound();
    void onStep();
    void onEnemyContact(const Self& self);
    void hitStep();
    void faceVelocity();
    void trailPuff();
    void streak();

    const PlayerShotRow& row_;
};

}  // namespace scripts
