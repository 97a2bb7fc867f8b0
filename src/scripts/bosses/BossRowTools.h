#pragma once
// Building blocks the boss rows share: the usual damage listeners, the explosions
// every template's death chain opens with, and constexpr edits of a row's tables.
#include <algorithm>
#include <array>

#include "scripts/bosses/BossRow.h"

namespace scripts::bosses {

inline constexpr DamageRule MAIN_GUN{9, Hit::Shot, Weapon::MainGun};
inline constexpr DamageRule DRONE{14, Hit::Shot, Weapon::Drone};
inline constexpr DamageRule POD{16, Hit::Shot, Weapon::Pod};
inline constexpr DamageRule SECONDARY{20, Hit::Shot, Weapon::Secondary};
inline constexpr DamageRule CONTACT{0, Hit::Contact};
inline constexpr DamageRule TORPEDO{11, Hit::Torpedo, Weapon::Torpedo};
inline constexpr DamageRule LATCHED_TORPEDO{11, Hit::LatchedTorpedo, Weapon::Torpedo};
inline constexpr DamageRule LATCHED_TORPEDO_2{4, Hit::LatchedTorpedo, Weapon::Torpedo};

// Fifteen blasts and five combo pop-ups over 4.2 s, from the death event on.
inline constexpr std::array<ChainStep, 7> BOSS_EXPLOSIONS{
    burst(0, {From::Centre, 70}),
    blast(300, From::Centre, 0),
    blast(600, From::Centre, 60),
    burst(900, {From::Centre, 110}, {From::Centre, 30}, {From::Centre, 50}),
    burst(1800, {From::Centre, 120}, {From::Centre, 50}, {From::Left, 80}),
    burst(2700, {From::Centre, 50}, {From::Centre, 80}, {From::Left, 130}),
    burst(3600, {From::Left, 85}, {From::Centre, 30}, {From::Centre, 110})};

// The steps of `a`, then those of `b`.
template <std::size_t N, std::size_t M>
constexpr std::array<ChainStep, N + M> joinChain(const std::array<ChainStep, N>& a, const std::array<ChainStep, M>& b) {
    std::array<ChainStep, N + M> out{};
    std::copy(a.begin(), a.end(), out.begin());
    std::copy(b.begin(), b.end(), out.begin() + N);
    return out;
}

// A copy of start values with other hit points.
template <std::size_t N>
constexpr std::array<AttrValue, N> withHP(std::array<AttrValue, N> values, double hp) {
    for (AttrValue& v : values)
        if (v.attr == Attr::HP) v.value = hp;
    return values;
}

}  // namespace scripts::bosses
