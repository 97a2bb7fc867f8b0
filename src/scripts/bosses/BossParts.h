#pragma once
// Row pieces that several boss families share: the damage rule of each weapon
// group, the climb into the playfield and the climb away, and the explosions of
// the death chains, with a helper that joins chain pieces into one list.
#include <array>
#include <cstddef>

#include "scripts/bosses/BossRow.h"

namespace scripts::bosses::parts {

inline constexpr DamageRule MAIN_GUN{9, Hit::Shot, Weapon::MainGun};
inline constexpr DamageRule DRONE{14, Hit::Shot, Weapon::Drone};
inline constexpr DamageRule POD{16, Hit::Shot, Weapon::Pod};
inline constexpr DamageRule SECONDARY{20, Hit::Shot, Weapon::Secondary};
inline constexpr DamageRule CONTACT{0, Hit::Contact};
inline constexpr DamageRule TORPEDO{11, Hit::Torpedo, Weapon::Torpedo};
inline constexpr DamageRule LATCHED_TORPEDO{11, Hit::LatchedTorpedo, Weapon::Torpedo};
inline constexpr DamageRule LATCHED_TORPEDO_2{4, Hit::LatchedTorpedo, Weapon::Torpedo};

// The climb into the playfield from below, at rest from 4 s.
inline constexpr auto ENTRY_LADDER = std::to_array<LadderStep>({{1000, -20},
                                                                {1200, -18},
                                                                {1300, -16},
                                                                {1400, -14},
                                                                {1500, -12},
                                                                {3000, -10},
                                                                {3200, -8},
                                                                {3400, -6},
                                                                {3600, -4},
                                                                {3800, -2},
                                                                {4000, 0}});

// A copy of a ladder whose last step also switches the animation.
template <std::size_t N>
constexpr std::array<LadderStep, N> endingIn(std::array<LadderStep, N> ladder, const char* animation) {
    ladder.back().animation = animation;
    return ladder;
}
inline constexpr auto ENTRY_LADDER_FIGHT_LOOK = endingIn(ENTRY_LADDER, "Animation 0");

// The climb away from 13 s, kept at -8.
inline constexpr auto EXIT_LADDER = std::to_array<LadderStep>({{13000, -2}, {13100, -4}, {13200, -6}, {13300, -8}});

// The explosions of a boss death chain, from the death event on: fifteen blasts
// and five pop-ups over 4.2 s.
inline constexpr auto BOSS_EXPLOSIONS = std::to_array<ChainStep>({
    burst(0, {From::Centre, 70}),
    blast(300, From::Centre, 0),
    blast(600, From::Centre, 60),
    burst(900, {From::Centre, 110}, {From::Centre, 30}, {From::Centre, 50}),
    burst(1800, {From::Centre, 120}, {From::Centre, 50}, {From::Left, 80}),
    burst(2700, {From::Centre, 50}, {From::Centre, 80}, {From::Left, 130}),
    burst(3600, {From::Left, 85}, {From::Centre, 30}, {From::Centre, 110}),
});

// A copy of start values with other hit points.
template <std::size_t N>
constexpr std::array<AttrValue, N> withHP(std::array<AttrValue, N> values, double hp) {
    for (AttrValue& v : values)
        if (v.attr == Attr::HP) v.value = hp;
    return values;
}

// The chain pieces one after another, as one list.
template <std::size_t... N>
constexpr std::array<ChainStep, (N + ...)> joined(const std::array<ChainStep, N>&... pieces) {
    std::array<ChainStep, (N + ...)> out{};
    std::size_t i = 0;
    auto append = [&](const auto& piece) {
        for (const ChainStep& s : piece) out[i++] = s;
    };
    (append(pieces), ...);
    return out;
}

}  // namespace scripts::bosses::parts
