#pragma once
#include <string>

#include "engine/behavior/ScriptClass.h"
#include "scripts/ship/ShipLoadout.h"

namespace tessark::graphics {
class G;
}

namespace scripts {

// The player ship: the hub of the player's side of a mission. It publishes its
// position and fire state in game attributes every step (the rest of the game reads
// those, never the ship), steers by the controls, fires the loadout chosen in the
// hangar, launches torpedoes, drones and wing pods, keeps its shield and dies.
//
// Update order within a step: the ship's listeners run in the order registered in
// init (steer and publish first, the weapons last). The engine updates actors in the
// order they entered the scene, so everything that enters after the ship (its bubble,
// drones, pods and shots, the indicators the mission creates) reads the state the
// ship published in the same step; timers, which run before any actor, read the
// previous step's.
class ActorEvents_2 : public tessark::behavior::ActorScript {
    TESSARK_SCRIPT(ActorEvents_2)
    using ActorScript::ActorScript;

    // Actor types.
    static constexpr int SHIELD_BUBBLE = 150;
    static constexpr int COMBO_RING = 986;
    static constexpr int COMBO_BONUS = 988;
    static constexpr int EXHAUST = 755;
    static constexpr int TORPEDO = 25;
    static constexpr int LEFT_POD = 888;
    static constexpr int RIGHT_POD = 890;
    static constexpr int HIT_FLASH = 303;
    static constexpr int BIG_EXPLOSION = 854;
    static constexpr int MUZZLE_FLASHES[4] = {686, 688, 690, 692};
    // Playfield band of the ship's left edge, in scene pixels.
    static constexpr double BAND_LEFT = 282;
    static constexpr double BAND_RIGHT = 701;
    static constexpr int HIT_GROUP = 8;
    static constexpr int MENU_SCENE = 23;
    static constexpr int READOUT_FONT = 1064;
    static constexpr int GUN_SOUND = 745;
    static constexpr int LASER_SOUND = 1042;
    static constexpr int GUN_CHANNEL = 3;
    static constexpr int LASER_CHANNEL = 2;

    double _MAXspeed = 0;
    double _xspeed = 0;
    double _yspeed = 0;
    double _mainCD = 0;
    double _secondaryCD = 0;
    double _podCD = 0;
    double _podScd = 0;
    double _rng = 0;
    double _Levynebopravy = 0;
    double _Torpedoreload = 0;
    bool _block = false;
    double _delaydead = 0;
    double _shipspeed = 0;
    // Declared for the game data; nothing reads or writes them.
    double _Torpcd = 0;
    double _LefttorpCD = 0;
    double _RighttorpCD = 0;
    double _primary = 0;
    double _secondary = 0;
    double _lasercd = 0;
    double _riflecd = 0;
    double _autofire = 0;
    bool _grazeblock = false;

    void init() override;
    void _customEvent_loopshoot();
    void _customEvent_loopsnd();
    void _customEvent_smrt();

private:
    // The loadout read at creation (null: that slot's value is not 1..3).
    const ship::FrontWeapon* front_ = nullptr;
    const ship::RearWeapon* rear_ = nullptr;

    std::shared_ptr<ActorEvents_2> self();
    // An update listener that keeps the listener guard.
    void onUpdate(void (ActorEvents_2::*listener)());
    void every(int interval, void (ActorEvents_2::*tick)());
    void later(int delay, void (ActorEvents_2::*run)());
    tessark::models::Actor* create(int type, double x, double y, int layer);
    void set(double& field, const std::string& name, double value);
    double attr(const std::string& name);
    bool attrIs(const std::string& name, double value);
    void setAttr(const std::string& name, const runtime::Value& value);

    void setUpGamepad();
    void applyLoadout();
    void registerListeners();

    // Published state and upkeep (ActorEvents_2.cpp).
    void steerShip();
    void publishXSpeed();
    void spawnExhaust();
    void resetScreenClear();
    void decayComboTimer();
    void awardComboBonus();
    // Movement (ShipMovement.cpp).
    void keepInScreenBand();
    void keepInPlayfield();
    void pushBackFromScreenEdge();
    void updateFireState();
    // Weapons (ShipWeapons.cpp).
    void fireFrontWeapons();
    void fireMainShot();
    void fireRearWeapons();
    void fireRearVolley(const ship::RearVolley& volley, double& flag);
    void fireRearShots(const ship::RearVolley& volley);
    void createMuzzleFlash();
    void controlGunSounds();
    // Torpedoes, drones and wing pods (ShipCompanions.cpp).
    void launchTorpedoes();
    void launchDrones();
    void launchWingPods();
    // Shield and death (ShipShield.cpp).
    void regenerateShield();
    void watchShield();
    void clampShield();
    void onShipHit(tessark::models::Actor* other);
    void drawShieldReadout(tessark::graphics::G* g);
    void deathBlast(double dx, double dy);
    void returnToMenu();
};

}  // namespace scripts
