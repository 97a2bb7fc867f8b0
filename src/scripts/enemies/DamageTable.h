#pragma once
#include <memory>
#include <string>

#include "engine/behavior/ActorScript.h"
#include "scripts/GameScript.h"

namespace scripts {

// Collision groups of the fight (ids shared with the game data).
namespace group {
inline constexpr int SHIP = 0;
inline constexpr int SECOND_TORPEDO = 4;
inline constexpr int MAIN_GUN = 9;
inline constexpr int TORPEDO = 11;
inline constexpr int DRONE_SHOT = 14;
inline constexpr int POD_SHOT = 16;
inline constexpr int LASER_SHOT = 20;
}  // namespace group

// What touching the ship does, while the owner's hit points are above 0.
enum class Contact {
    None,
    Ramming,     // hit points to 0, the ship loses D (shield first, the rest from the hull), the owner is recycled
    Plain,       // the ship loses D (shield first, the rest from the hull); the owner stays
    Drain,       // "Shield" loses D on every contact, also below 0; the owner stays
    ShieldOnly,  // "Shield" loses D while it is above D; the hull is never touched; the owner stays
};

// Writes a number attribute of a script and reports the change.
inline void writeAttribute(tessark::behavior::Script& s, double& field, const char* name, double value) {
    field = value;
    s.propertyChanged(name, runtime::Value(value));
}

// The collision listeners that turn the player's hits into lost hit points
// ("_HP"), and the torpedo latch ("_explo"). Shared by enemies, mini-bosses and
// bosses: it works on the owner's two attribute fields, and its closures hold
// the owner. Every listener returns at once while the owner's behaviour is
// disabled, and acts only on actors of its group (type or group).
class DamageTable {
public:
    DamageTable(std::shared_ptr<tessark::behavior::ActorScript> owner, double& hp, double& explo);

    // The game attribute holding one hit's damage of a weapon or torpedo group; "" for other groups.
    static const char* damageAttribute(int group);

    // Subtracts `times` the group's damage; absorbShot recycles the actor that hit. Hits count also while dying.
    void addWeaponHit(int group, bool absorbShot = true, double times = 1) const;
    // Subtracts "torp dmg". Latched: only while "_explo" is 1, which it clears (the torpedo flies on);
    // otherwise every hit counts and recycleTorpedo recycles the torpedo.
    void addTorpedoHit(int group, bool latched, bool recycleTorpedo = false) const;
    void addShipContact(Contact form, double damage) const;
    // Every `period` ms: "_explo" := 1.
    void resetTorpedoLatch(int period = 200) const;

private:
    template <class F>
    void listen(int group, F onHit) const;

    std::shared_ptr<tessark::behavior::ActorScript> owner_;
    double* hp_;
    double* explo_;
};

}  // namespace scripts
