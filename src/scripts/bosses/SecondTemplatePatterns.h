#pragma once
// Attack patterns of the second-template bosses (the mission-2 boss 717 and the
// final boss's second stage 1008). Each is called by a custom event of the boss
// and by its timetable; it fires its first shots at once and the rest on timers
// bound to the boss, so they stop with it. Every shot leaves from the boss's
// centre line, read afresh for each shot, and goes to the front layer. Phase2 is
// the mid-boss's P2 (FirstTemplatePatterns.h).
namespace scripts::bosses {

class BossScript;

namespace patterns2 {

// Shot types.
inline constexpr int SHOT_404 = 404;
inline constexpr int SHOT_408 = 408;
inline constexpr int SHOT_414 = 414;
inline constexpr int BULLET_EMITTER = 719;

// Fifteen straight-down volleys of three shots 414 (strength 40) from three gun
// groups in turn, 100 ms apart within a group, the groups 1 s apart. 45 shots.
void phase1(BossScript& b);
// Two twin streams of 414 turning in opposite senses, one volley every 10 ms,
// until `_count` reaches 48: 192 shots.
void phase3(BossScript& b);
// Four bullet emitters dropped 400 ms apart along the boss.
void phase4(BossScript& b);
// Phase3 with shots 408 and 96 volleys: 384 shots.
void phase5(BossScript& b);
// A fan of 414 right of the centre that opens by one ray per 100 ms tick up to
// six rays (140 to 40 degrees), 20 ticks counted in `_count2`: 105 shots.
void phase6(BossScript& b);
// Its mirror image from the left (40 to 140 degrees), counted in `_count3`.
void phase6b(BossScript& b);
// Twenty rings of 17 shots 404 every 300 ms, turning by +5 degrees per ring
// (`_uhel3`, counted in `_count4`): 340 shots.
void phase7(BossScript& b);
// The same rings turning by -5 degrees per ring.
void phase7b(BossScript& b);

}  // namespace patterns2
}  // namespace scripts::bosses
