#pragma once
// Attack patterns of the third-template bosses (the mission-3 boss 753, its survival
// copy 1048 and the final boss's third stage 1010). Each fires what is due at the
// call and leaves the rest to timers bound to the boss. Concurrent runs share their
// state through the boss attributes on purpose: a second call resets the attribute
// the first run is still stepping, and both then step it together.
namespace scripts::bosses {

class BossScript;

namespace third {

// Shot types (large shot 902 and 404, 414, 418 are in FirstTemplatePatterns.h).
inline constexpr int SHOT_408 = 408;
inline constexpr int BULLET_EMITTER = 719;

// P1, the pinwheel, is the mid-boss's P1 (patterns::p1).
// Seven fans of six 404 sweeping from 180 to 0 degrees, one per step (`_uhel3`).
void p2(BossScript& b);
// Side step down-right, left and back over 7 s (`_target` 400, 624, 512) while a
// spread of eight 414 fires every 100 ms until a run finds `_target` at 512.
void p3(BossScript& b);
// Twin stream of 408 straight down every 100 ms until a run finds `_target` at 512.
void p3b(BossScript& b);
// Four groups of five overlapping seven-shot sweeps of 408 (140 shots over 3.7 s)
// while the boss steps around; `_target` 712, 312, 312, 512.
void p4(BossScript& b);
// Rings of 24 shots 404 every 100 ms, each turned 2 degrees and faster, until
// `_uhel5` reaches 15.
void p5(BossScript& b);
// Six-way rings of 414 in bursts of five every 1.5 s, turning by -5 degrees
// (`_uhel5`) until a tick finds it below -75.
void p6(BossScript& b);
// A ring of 18 shots 408 and, 200 ms later, 18 shots 414 between them.
void p7(BossScript& b);
// Two rings of 36 (404, then 418 300 ms later) turning 2 degrees per call in
// opposite senses (`_uhel6`, `_uhel7`).
void p8(BossScript& b);
// A fan of seven 404 downwards at strengths 18, 22 and 26, 200 ms apart.
void p9(BossScript& b);
// Six bullet emitters level with the boss, pushed downwards.
void p10(BossScript& b);
// Twice a three-group fan of 404, then twice a one-lane fan of 418 (`_force8`).
void p11(BossScript& b);
// Side streams: five shots every 100 ms for 80 volleys. Right side: Phase6 (414)
// and Phase6c (408) count with `_count2`; left: Phase6b (414) and Phase6d (408)
// with `_count3`.
void phase6(BossScript& b);
void phase6b(BossScript& b);
void phase6c(BossScript& b);
void phase6d(BossScript& b);

}  // namespace third
}  // namespace scripts::bosses
