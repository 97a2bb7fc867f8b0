#include "scripts/ship/ShipLoadout.h"

#include "engine/behavior/Script.h"

namespace scripts::ship {

namespace {

using tessark::behavior::Script;

// Front weapons: damages, rearm periods, main gun and laser-mode gun.
constexpr FrontWeapon FRONT[3] = {
    {10, 26, 650, 200, 805, -26, 6, 807, -11},
    {10, 3.25, 350, 25, 660, -19, 3, 650, 14},
    {10, 3.25, 100, 25, 670, -31, 1, 1014, 13},
};

// Rear weapons, each a normal-fire and a laser-fire volley.
const RearWeapon REAR[3] = {
    {2.5, 100, 0,
     {Script::FRONT, 100, 1, {}, false, 4,
      {{{676, -10, 15, 270}, {676, 28, 15, 270}, {676, -26, 15, 260}, {676, 44, 15, 280}}}},
     {Script::FRONT, 100, 1, {}, false, 4,
      {{{676, -10, 15, 270}, {676, 28, 15, 270}, {676, -26, 15, 270}, {676, 44, 15, 270}}}}},
    // The pod gun sets its damage as it fires; its laser mode lays two beam segments that follow the ship.
    {std::nullopt, 100, 25,
     {Script::FRONT, 100, 1, 2.5, false, 4,
      {{{1016, -10, 15, 270}, {1016, 28, 15, 270}, {1016, -26, 15, 270}, {1016, 44, 15, 270}}}},
     {Script::MIDDLE, 0, 1, 1.1, true, 2, {{{1020, -30, 15, 0}, {1018, 10, 15, 0}}}}},
    {2.5, 450, 0,
     {Script::FRONT, 90, 4, {}, false, 4,
      {{{881, -26, 15, 260}, {881, 26, 15, 280}, {881, -46, 25, 255}, {881, 46, 25, 285}}}},
     {Script::FRONT, 90, 4, {}, false, 4,
      {{{881, -26, 15, 270}, {881, 26, 15, 270}, {881, -46, 25, 265}, {881, 46, 25, 275}}}}},
};

constexpr DronePair DRONES[3] = {{120, 122}, {499, 501}, {817, 819}};

// 0..2 for a value that equals 1, 2 or 3 exactly; -1 otherwise.
int slotIndex(const runtime::Value& v) {
    if (!v.isNumber()) return -1;
    double n = v.asNumber();
    return (n == 1 || n == 2 || n == 3) ? int(n) - 1 : -1;
}

}  // namespace

const FrontWeapon* frontWeapon(const runtime::Value& fslot) {
    int i = slotIndex(fslot);
    return i < 0 ? nullptr : &FRONT[i];
}

const RearWeapon* rearWeapon(const runtime::Value& bslot) {
    int i = slotIndex(bslot);
    return i < 0 ? nullptr : &REAR[i];
}

const DronePair* dronePair(const runtime::Value& dslot) {
    int i = slotIndex(dslot);
    return i < 0 ? nullptr : &DRONES[i];
}

}  // namespace scripts::ship
