#pragma once
// Attack patterns of the first-template bosses and the mid-boss family. Each is
// called by a custom event of the boss and by its timetable; later bursts run on
// timers bound to the boss, so they stop with it. Shots go to the front layer.
namespace scripts::bosses {

class BossScript;

namespace patterns {

// Shot types.
inline constexpr int SHOT_404 = 404;
inline constexpr int SHOT_414 = 414;
inline constexpr int SHOT_416 = 416;
inline constexpr int SHOT_418 = 418;
inline constexpr int LARGE_SHOT_902 = 902;

// Aimed volleys of 416 at the ship (strength `_force2`): a left volley aimed into
// `_uhel` at 0-400 ms, a right one aimed anew into `_uhel2` at 500-900 ms. 40 shots.
void phase1(BossScript& b);
// One fan of 13 shots 404 over the lower half circle, strength `_force` - 10.
void phase2(BossScript& b);
// A double fan of 404 opening in eight bursts over 700 ms, strength `_force` - 20. 40 shots.
void phase3(BossScript& b);
// Fans of 19 shots 418 (180 to 0 degrees), five of them 100 ms apart, strength `_force3`.
void phase4(BossScript& b);
// Fans of 18 shots 418 between Phase4's angles, five of them 100 ms apart.
void phase4_2(BossScript& b);
// Two interleaved rings of 18 shots 414 beside the boss, strength `_force3`.
void phase5(BossScript& b);
// Twin turning streams of 902 every 20 ms until `_count` passes 60: 61 volleys.
void p1(BossScript& b);
// Rings of 404 (37, then 36 turned the other way 400 ms later) and six rings of
// 12 shots 414 100 ms apart; the start angles move by 2 and 5 degrees per call.
void p2(BossScript& b);

}  // namespace patterns
}  // namespace scripts::bosses
