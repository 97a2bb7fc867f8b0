#pragma once
// The seven mini-bosses' rows of the template: hit points, leave time, reward drop,
// what a secondary shot costs, whether shots are taken, and the death.
#include "scripts/enemies/DeathRows.h"

namespace scripts::minibosses {

using tessark::behavior::Script;

inline constexpr double CONTACT_DAMAGE = 15;
inline constexpr RewardDropRow REWARD{100, -50};  // a coin at centre x - 50 per 100 hit points lost
inline constexpr Spin DEATH_SPIN{true, -10, 10};

// The death burst with the coin at (centre x + dx, centre y).
inline constexpr Spawn coinAt(double dx) { return {BONUS_COIN, From::Centre, dx, From::Centre, 0, Script::BACK}; }
inline constexpr Spawn BURST_COIN_LEFT[] = {coinAt(-20), death::COMBO_AT_CENTRE, death::HIT_DEBRIS_LEFT,
                                            death::LARGE_SEQUENCE, death::DEBRIS_TOP_LEFT};
inline constexpr Spawn BURST_COIN_RIGHT[] = {coinAt(20), death::COMBO_AT_CENTRE, death::HIT_DEBRIS_LEFT,
                                             death::LARGE_SEQUENCE, death::DEBRIS_TOP_LEFT};
// The heaviest one: the coin by the multiplier and an explosion sequence 514 for the hit debris.
inline constexpr Spawn BURST_799[] = {
    {MULTIPLIER_COIN, From::Centre, 0, From::Centre, 0, Script::BACK},
    death::COMBO_AT_CENTRE,
    {514, From::Centre, -20, From::Centre, -14, Script::MIDDLE},
    death::LARGE_SEQUENCE,
    death::DEBRIS_TOP_LEFT,
};

inline constexpr DeathRow deathOf(int sound, int channel, std::span<const Spawn> burst) {
    return {DEATH_SPIN, sound, channel, burst, death::RING_LATE};
}

inline constexpr EnemyRow ROW_913{.startHP = 600, .timeout = 22000, .laserTimes = 2, .contact = Contact::Ramming,
                                  .contactDamage = CONTACT_DAMAGE, .drop = REWARD,
                                  .death = deathOf(861, 7, death::RING_BURST)};
inline constexpr EnemyRow ROW_915{.startHP = 400, .timeout = 35000, .laserTimes = 2, .contact = Contact::Ramming,
                                  .contactDamage = CONTACT_DAMAGE, .drop = REWARD,
                                  .death = deathOf(860, 6, BURST_COIN_LEFT)};
inline constexpr EnemyRow ROW_793{.startHP = 500, .timeout = 20000, .laserTimes = 2, .contact = Contact::Ramming,
                                  .contactDamage = CONTACT_DAMAGE, .drop = REWARD,
                                  .death = deathOf(861, 7, death::RING_BURST)};
inline constexpr EnemyRow ROW_748{.startHP = 450, .timeout = 35000, .laserTimes = 2, .contact = Contact::Ramming,
                                  .contactDamage = CONTACT_DAMAGE, .drop = REWARD,
                                  .death = deathOf(860, 6, death::RING_BURST)};
inline constexpr EnemyRow ROW_797{.startHP = 150, .timeout = 35000, .contact = Contact::Ramming,
                                  .contactDamage = CONTACT_DAMAGE, .death = deathOf(860, 7, death::RING_BURST)};
inline constexpr EnemyRow ROW_715{.startHP = 400, .timeout = 35000, .laserTimes = 2, .contact = Contact::Ramming,
                                  .contactDamage = CONTACT_DAMAGE, .drop = REWARD,
                                  .death = deathOf(860, 6, BURST_COIN_RIGHT)};
inline constexpr EnemyRow ROW_799{.startHP = 1500, .timeout = 20000, .laserHurts = false, .absorbsShots = false,
                                  .contact = Contact::Ramming, .contactDamage = CONTACT_DAMAGE,
                                  .death = deathOf(70, 3, BURST_799)};

}  // namespace scripts::minibosses
