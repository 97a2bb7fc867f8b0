#pragma once
#include <limits>
#include <memory>
#include <span>

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/behavior/ActorScript.h"
#include "engine/behavior/ScriptClass.h"
#include "engine/behavior/TimedTask.h"
#include "scripts/enemies/DamageTable.h"
#include "scripts/enemies/RewardDrop.h"

namespace scripts {

// An axis of a spawn position, measured from the enemy's corner (getX/getY) or its centre.
enum class From { Corner, Centre };

inline constexpr int MULTIPLIER_COIN = -1;  // a Spawn type: dropMultiplierCoin at the position
inline constexpr int SCREEN_SHAKE = -2;     // a Spawn type: startShakingScreen(0.2, 0.5)

// One thing an enemy's death makes, positioned from the enemy as it is when it runs.
struct Spawn {
    int type;
    From fromX;
    double dx;
    From fromY;
    double dy;
    int layer;
    int jitterLo = 0;  // x -= randomInt(jitterLo, jitterHi) when the two differ
    int jitterHi = 0;
};

// A delayed step of the death.
struct LateStep {
    int delay;
    std::span<const Spawn> spawns;
    bool recycle = false;     // then the enemy recycles itself
    bool replaySound = false;  // first the death sound again (while "sound" is 1)
};

struct Spin {
    bool on = false;
    int lo = 0;  // degrees; randomInt(lo, hi) drawn anew on every step when they differ
    int hi = 0;
};

struct DeathRow {
    Spin spin;  // spinBy over 0.3 s on every step while dead
    int sound;
    int channel;
    std::span<const Spawn> burst;  // once, after the death sound
    std::span<const LateStep> late;
    bool lateOnce = false;  // late steps scheduled once by the burst, not on every dying step
};

enum class Facing {
    None,
    Height,      // nose toward ("x center", aimHeight)
    ShipCentre,  // nose toward ("x center", "y center")
};

// The parameters in which the enemies of the template differ.
struct EnemyRow {
    double startHP;
    int timeout;
    bool laserHurts = true;    // a group-20 listener
    bool absorbsShots = true;  // weapon hits recycle the shot
    double laserTimes = 1;     // a group-20 hit costs this many times its damage
    Contact contact = Contact::None;
    double contactDamage = 0;
    RewardDropRow drop{0};  // threshold 0: no reward drop
    double bandLeft = 0;    // both 0: no band check
    double bandRight = 0;
    Facing facing = Facing::None;
    double aimHeight = 0;
    DeathRow death;
};

// A timed change of an enemy's velocity; KEEP leaves a component as it is.
inline constexpr double KEEP = std::numeric_limits<double>::quiet_NaN();
struct VelocityStep {
    int time;
    double x = KEEP;
    double y = KEEP;
    double xScale = KEEP;  // x velocity := getXVelocity() * xScale
};

// The shared enemy template: hit points, damage table, torpedo latch, contact
// damage, reward drop, silent removal, ship facing and the death watch, driven
// by the class's row. Each enemy class calls the blocks from its init in its own order.
class Enemy : public tessark::behavior::ActorScript {
public:
    Enemy(tessark::models::Actor* actor, tessark::Engine* engine, const EnemyRow& row)
        : ActorScript(0, actor, engine), row_(row) {}

    // The template's attributes; each class publishes those it declares.
    double _HP = 0;
    double _inistep = 0;
    double _explo = 0;
    double _delaydead = 0;
    double _velocity = 0;
    double _fire = 0;
    double _delay = 0;
    double _rng = 0;
    double _step = 0;
    double _uhel = 0;
    double _speed = 0;

    // The death watch's step (an update listener body); public for the shared patterns.
    void deathWatch();

    // Publishes the named template attributes ("HP", "delay dead", ...) in this order.
    template <class T>
    static void publish(tessark::behavior::ScriptBuilder<T>& table, std::initializer_list<std::string_view> names) {
        for (std::string_view name : names) table.attr(std::string(name), attributeField(name));
    }
    static double Enemy::*attributeField(std::string_view displayName);

protected:
    const EnemyRow& row_;

    std::shared_ptr<Enemy> me() { return std::static_pointer_cast<Enemy>(shared_from_this()); }
    void set(double& field, const char* name, double value) { writeAttribute(*this, field, name, value); }
    DamageTable damageTable() { return DamageTable(me(), _HP, _explo); }

    // Timers bound to the own actor; f() runs with the script kept alive.
    template <class F>
    void after(int ms, F f) {
        runLater(ms, [keep = me(), f](tessark::behavior::TimedTask&) { f(); }, actor);
    }
    template <class F>
    void every(int ms, F f) {
        runPeriodically(ms, [keep = me(), f](tessark::behavior::TimedTask&) { f(); }, actor);
    }
    template <class F>
    void onUpdate(F f) {
        addWhenUpdatedListener(nullptr, [keep = me(), this, f](double, auto&) {
            if (enabled()) f();
        });
    }

    // ---- Template blocks ----
    // Always simulated; "_velocity", "_fire" := 0, "_HP" := start, "_delaydead" := 1; the torpedo latch; the recycle timer.
    void beginTemplate();
    void startRecycleTimer();
    void startRewardDrop() { scripts::startRewardDrop(me(), _HP, _inistep, row_.drop); }
    // Collision listeners of groups 9, 11 (latched), 0 (the row's contact), 14, 16 and 20 (when it hurts).
    void addDamageTable();
    void addDeathWatch();
    void addBandCheck();
    void addFacing();

    // ---- Shared movement and fire ----
    // Applies the steps at time 0 now and schedules the others; x values are multiplied by side.
    void applySteps(std::span<const VelocityStep> steps, double side = 1);
    // Every 50 ms: "_velocity" += 0.1, x velocity := sin("_velocity") * amplitude.
    void swayStep(double amplitude = 1);
    void startSway(double amplitude = 1) {
        every(50, [this, amplitude] { swayStep(amplitude); });
    }
    // Turns the nose toward (tx, ty): atan2 - 90 degrees.
    void faceToward(double tx, double ty);
    // Degrees from the centre toward ("x of ship" + 20, "y of ship" + 30).
    double angleToShip();
    // The heading's direction in degrees: the angle plus 90.
    double headingDegrees() { return actor->getAngle() * 57.29577951308402 + 90; }
    tessark::models::Actor* create(int type, double x, double y, int layer = FRONT);
    // Creates a shot and pushes it along angle (degrees) with the strength.
    void launch(int type, double x, double y, double angle, double strength, int layer = FRONT);
    void createAtCentre(int type, int layer = FRONT) { create(type, actor->getXCenter(), actor->getYCenter(), layer); }
    void spawn(std::span<const Spawn> spawns);
    // Two shots 404 at (centre x - 45, y + 20) and (centre x + 15, y + 20), pushed along the heading at 30.
    void firePairAlongHeading();
    // Two shots 414 at (centre x -/+ 20, centre y), pushed at 30 along "_uhel" + 5 and "_uhel" - 5.
    void fireOpeningPair();
    // An explosion puff 512 at (centre x + randomInt(-30, 20), centre y + 40).
    void exhaustPuff();
    // Sets "_uhel" to the angle toward the ship.
    void aimAtShip() { set(_uhel, "_uhel", angleToShip()); }

private:
    void scheduleLateSteps();
    void playDeathSound();
};

}  // namespace scripts
