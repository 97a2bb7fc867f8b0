#pragma once
// The hangar's choices as tables: a front weapon per "FSlot", a rear weapon per
// "Bslot" and a drone pair per "Dslot", each 1..3. Any other value has no row.
#include <array>
#include <optional>

#include "runtime/Value.h"

namespace scripts::ship {

// Front weapon: a main gun for normal fire and a laser-mode gun.
struct FrontWeapon {
    double mainDamage;   // "Weapon slot 1 dmg"
    double laserDamage;  // "weapon slot 1s dmg"
    int mainPeriod;      // rearm periods in ms
    int laserPeriod;
    int mainShot;        // actor type, at ("x center" + mainDx, "y of ship" + 15)
    double mainDx;
    int mainVolley;      // shots in one volley, 100 ms apart
    int laserShot;       // actor type, at ("x of ship" + laserDx, "y of ship" + 15)
    double laserDx;
};

// One shot of a rear volley: its actor type at ("x of ship" + dx, "y of ship" + dy).
struct RearShot {
    int type;
    double dx, dy;
    double direction;  // degrees, for the impulse
};

// What one mode of a rear weapon fires when its ready flag is set.
struct RearVolley {
    int layer;                    // Script::FRONT or MIDDLE
    double speed;                 // impulse strength; 0 = the shots move by themselves
    int volleys;                  // the same shots again every 100 ms, this many times in all
    std::optional<double> damage; // "Weapon slot 2" set before the shots
    bool laserFlag;               // rearmed by the rear-laser timer instead of the rear timer
    int count;
    std::array<RearShot, 4> shots;
};

struct RearWeapon {
    std::optional<double> damage;  // "Weapon slot 2" at creation
    int period;                    // rearm period of the rear flag
    int laserPeriod;               // rearm period of the rear-laser flag; 0 = none
    RearVolley normal;
    RearVolley laser;
};

struct DronePair {
    int left, right;  // actor types, created in this order
};

// The row for a slot value, or null when the value is not exactly 1, 2 or 3.
const FrontWeapon* frontWeapon(const runtime::Value& fslot);
const RearWeapon* rearWeapon(const runtime::Value& bslot);
const DronePair* dronePair(const runtime::Value& dslot);

}  // namespace scripts::ship
