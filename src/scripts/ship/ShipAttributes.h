#pragma once
// Names of the game attributes through which the ship talks to the rest of the game.
// Held as strings once, so the per-step reads and writes build no text.
#include <string>

namespace scripts::ship {

struct GameAttr {
    // Published every step.
    static inline const std::string xOfShip = "x of ship";
    static inline const std::string yOfShip = "y of ship";
    static inline const std::string xCenter = "x center";
    static inline const std::string yCenter = "y center";
    static inline const std::string xSpeed = "Xsp";
    static inline const std::string autofire = "autofire";
    // Controls and life.
    static inline const std::string blockControl = "block control";
    static inline const std::string shield = "Shield";
    static inline const std::string maxShield = "max shield";
    static inline const std::string shieldRegen = "shield regen";
    static inline const std::string hull = "hull";
    static inline const std::string killkill = "killkill";
    // Loadout and damage.
    static inline const std::string fslot = "FSlot";
    static inline const std::string bslot = "Bslot";
    static inline const std::string dslot = "Dslot";
    static inline const std::string mainDamage = "Weapon slot 1 dmg";
    static inline const std::string laserDamage = "weapon slot 1s dmg";
    static inline const std::string rearDamage = "Weapon slot 2";
    // Companions.
    static inline const std::string leftTorpedo = "L torp CD";
    static inline const std::string rightTorpedo = "R torp CD";
    static inline const std::string wingmenAlive = "wingmenalive";
    static inline const std::string leftWing = "left_wing_a";
    static inline const std::string rightWing = "right_wing_a";
    // Scoring.
    static inline const std::string multiplier = "Multipier";
    static inline const std::string comboTimer = "CombBSize";
    static inline const std::string combo = "combo";
    static inline const std::string sound = "sound";
};

// Controls the ship reads.
struct Control {
    static inline const std::string left = "left";
    static inline const std::string right = "right";
    static inline const std::string up = "up";
    static inline const std::string down = "down";
    static inline const std::string fire = "action2";
    static inline const std::string laser = "Key 1";
    static inline const std::string torpedo = "action1";
    static inline const std::string wingPods = "Key 2";
};

}  // namespace scripts::ship
