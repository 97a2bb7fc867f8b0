#pragma once
#include <cstdint>

#include "engine/behavior/ScriptClass.h"

namespace tessark::models::actor {
class Collision;
}

namespace scripts {

// How an enemy shot gets moving.
enum class ShotLaunch : std::uint8_t {
    ByCreator,   // the creator gives it an impulse or a velocity
    AimAtShip,   // 100 ms after creation it flies at the ship at `speed`
    AlongUhel3,  // at creation it flies in the direction of "uhel3" at `speed`
    Fall,        // 50 ms after creation it falls with a random sideways drift
};

// What a touch of the shot-absorbing group does.
enum class ShotAbsorb : std::uint8_t { RecycleLater, DebrisRecycleLater, RecycleNow, DebrisRecycleNow };

// What a touch of the graze zone grants (once per life).
enum class ShotGraze : std::uint8_t {
    None,
    Simple,   // "Multipier" only
    NoCombo,  // "Multipier" and "Gcombtime"
    Full,     // "Multipier", "Gcombtime" and "grazecombo"
};

enum class ShotTurn : std::uint8_t { None, Once, EveryStep };

// Timers of its own beyond the shared rules.
enum class ShotExtra : std::uint8_t {
    None,
    BurstBomb,  // spins; at 3 s stops and bursts into a fan of shots 418; recycled at 3.1 s
    DripBomb,   // spins; drops a shot 408 straight down every 200 ms
    Emitter,    // at 2 s stops falling and sprays a ring of 19 shots 408, one every 10 ms
};

// One enemy projectile type: the variant of every shared rule it uses.
struct EnemyShotRow {
    int typeID;
    ShotLaunch launch;
    double speed;        // AimAtShip and AlongUhel3
    double growScale;    // drawn this large at creation; 0: no grow-in
    double growSeconds;  // back to scale 1 over this time, from 10 ms on
    ShotTurn turn;
    bool delayedShipHit;  // recycled 50 ms after touching the ship, else at once
    int sparkLayer;       // layer of the hit spark
    ShotAbsorb absorb;
    ShotGraze graze;
    bool torpedoRemoval;
    bool screenClear;
    double bandLow, bandHigh;  // recycled when the left x leaves the band; none when both are 0
    ShotExtra extra;
};

// The row of an enemy projectile type; null for any other type.
const EnemyShotRow* enemyShotRow(int typeID);

// The shared enemy-shot rules, run from one row: ship hit, graze, shot absorber,
// torpedo, screen clear, side band, off-screen removal, grow-in and motion turn,
// plus the bombs' and the emitter's own timers. Each projectile type is a thin
// class that only names its row and publishes its attributes.
class EnemyShot : public tessark::behavior::ActorScript {
public:
    EnemyShot(const EnemyShotRow& row, tessark::models::Actor* actor, tessark::Engine* engine);

    // Attributes; each type publishes the ones it has.
    double _xrng = 0;
    double _yrng = 0;
    double _graz = 0;
    double _speed = 0;
    double _chrono = 0;
    double _projspeed = 0;
    double _uhel = 0;
    double _count = 0;

    void init() override;

    // Ids of the collision groups and actor types the rules meet or create.
    static constexpr int SHIP_GROUP = 0;
    static constexpr int TORPEDO_GROUP = 11;
    static constexpr int ABSORBER_GROUP = 17;
    static constexpr int GRAZE_GROUP = 18;
    static constexpr int HIT_SPARK = 80;
    static constexpr int HIT_DEBRIS = 209;
    static constexpr int SMALL_EXPLOSION = 207;
    static constexpr int BURST_SHOT = 418;
    static constexpr int RING_SHOT = 408;

private:
    using Self = std::shared_ptr<EnemyShot>;

    void registerExtraTimers(const Self& self);
    void onCollision(tessark::models::actor::Collision* c);
    void onStep();
    void onShipHit(tessark::models::Actor* ship);
    void onAbsorber();
    void onGraze();
    void settle();
    void faceVelocity();
    void aimAtShip();
    void startFall();
    void burst();
    void drip();
    void startSpray(const Self& self);
    void sprayStep();
    void recycleLater();
    void recycle();
    // Creates an actor of the type on the layer; null (traced by the engine) when the type is missing.
    tessark::models::Actor* spawn(int typeID, double x, double y, int layer);
    bool inGroup(tessark::models::Actor* other, int groupID);
    void addToGameAttribute(const std::string& name, double amount);

    const EnemyShotRow& row_;
};

}  // namespace scripts
