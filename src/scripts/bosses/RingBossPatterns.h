#pragma once
// Attack patterns of the ring bosses: the mission-4 boss (919) and the final boss's
// last stage (1012), which fire the same patterns on the same attributes. Each is
// a custom event of the boss and an entry of its timetable; what follows runs on
// timers bound to the boss, so it ends with the boss. No pattern looks at the hit
// points or the behaviour's enabled flag. Shots go to the front layer from the
// boss's centre as it stands at each shot.
#include "scripts/bosses/BossRow.h"

namespace scripts::bosses::ringboss {

// Actor types beyond the first and second templates' (FirstTemplatePatterns.h,
// SecondTemplatePatterns.h).
inline constexpr int BOMB = 921;
inline constexpr int MINION = 440;

// A great ring: 72 directions 5° apart from base + turn (the offsets taken modulo
// 360), less every twelfth from the sixth (66 shots); a shot k places (k mod 12)
// from the slow ones at base + turn + 60m flies 2 × min(k mod 12, 12 − k mod 12)
// faster than `force`. From 15 px left of the boss's centre.
void greatRing(BossScript& b, int typeID, double base, double force, double turn);

// Four batches of four minions (back layer), at once and 200, 400, 600 ms later.
void p1(BossScript& b);
// Right, left, right again over 8 s, with two bombs every 400 ms for as long as the boss lives.
void p2(BossScript& b);
// Swings down-right, left and back over 7 s, firing a spread of eight every 100 ms
// until a spread finds `_target` at 512 (the swing sets it at 5 s; the fan too).
void p3(BossScript& b);
// Every 900 ms six three-armed spin steps 100 ms apart, each turning `_uhel` by 6,
// until a tick finds `_uhel` at 120 or more (its six steps still come).
void p4(BossScript& b);
// Every second six rings of eight 902 100 ms apart, the last turning `_uhel2` by -10; never ends.
void p5(BossScript& b);
// Moves down-left, right and back up over 8 s while firing nine-shot columns every
// 100 ms, 70 of them.
void p6(BossScript& b);
// Every 400 ms a ring of 18 shots 408 and 200 ms later one of 18 shots 414 between
// them, turning by 2, until a tick finds `_uhel3` at 26 or more.
void p7(BossScript& b);
// Every second a great ring of 902 and four spoke bursts of six 418 over 300 ms,
// turning by +2, until a tick finds `_uhel4` at 24 or more.
void p8(BossScript& b);
// Every 1200 ms a great ring of 902 and 200 ms later one of 416 turned 25°, the
// pair turning by -2, until a tick finds `_uhel4` at -10 or less.
void p9(BossScript& b);
// Twelve volleys of four aimed at the ship, six from each cannon point over 1 s, each 2 faster.
void p10(BossScript& b);
// Two bullet emitters, straight down.
void p11(BossScript& b);
// A half ring of 13 shots 404 after setting `_force` to 40.
void phase2(BossScript& b);
// The second template's widening fans (SecondTemplatePatterns.h).
void phase6(BossScript& b);
void phase6b(BossScript& b);
// The fan: four volleys a second apart of five overlapping sweeps of seven shots 408
// over 135°..45° (down, up, up, down), 140 shots; it marks `_target` 712, 312, 312, 512.
void fan(BossScript& b);
// Mirrored pinwheels: 61 pairs of 902 20 ms apart.
void pinwheels(BossScript& b);

}  // namespace scripts::bosses::ringboss
