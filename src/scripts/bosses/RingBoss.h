#pragma once
// The ring bosses: the mission-4 boss (919) and the final boss's last stage (1012)
// run one script. Same attributes, set-up, 65-second timetable and patterns
// (RingBossPatterns.h); only the end of their death chains differs, so each boss
// class gives its row with its own chain ending (ringBossRow).
#include <array>

#include "scripts/bosses/BossScript.h"
#include "scripts/bosses/RingBossPatterns.h"

namespace scripts::bosses {

class RingBoss : public BossScript {
public:
    using BossScript::BossScript;
    void _customEvent_vetrniky() { ringboss::pinwheels(*this); }
    void _customEvent_Phase2() { ringboss::phase2(*this); }
    void _customEvent_vjejir() { ringboss::fan(*this); }
    void _customEvent_P3() { ringboss::p3(*this); }
    void _customEvent_Phase6b() { ringboss::phase6b(*this); }
    void _customEvent_Phase6() { ringboss::phase6(*this); }
    void _customEvent_P11() { ringboss::p11(*this); }
    void _customEvent_P10() { ringboss::p10(*this); }
    void _customEvent_P9() { ringboss::p9(*this); }
    void _customEvent_P8() { ringboss::p8(*this); }
    void _customEvent_P7() { ringboss::p7(*this); }
    void _customEvent_P6() { ringboss::p6(*this); }
    void _customEvent_P5() { ringboss::p5(*this); }
    void _customEvent_P4() { ringboss::p4(*this); }
    void _customEvent_P2() { ringboss::p2(*this); }
    void _customEvent_P1() { ringboss::p1(*this); }

    template <class T>
    static void describe(ScriptBuilder<T>& t) {
        publishAttributes(t, {Attr::HP,     Attr::explo,  Attr::velocity, Attr::fire,   Attr::delaydead, Attr::delay,
                              Attr::speed,  Attr::inistep, Attr::uhel,    Attr::target, Attr::uhel2,     Attr::force1,
                              Attr::count,  Attr::uhel3,  Attr::force2,   Attr::force3, Attr::uhel4,     Attr::uhel5,
                              Attr::Force4, Attr::force6, Attr::force5,   Attr::uhel7,  Attr::uhel6,     Attr::count2,
                              Attr::force7, Attr::count3, Attr::force,    Attr::force8});
        t.event("Death", &BossScript::_customEvent_Death)
            .event("vetrniky", &RingBoss::_customEvent_vetrniky)
            .event("Phase2", &RingBoss::_customEvent_Phase2)
            .event("vjejir", &RingBoss::_customEvent_vjejir)
            .event("P3", &RingBoss::_customEvent_P3)
            .event("Phase6b", &RingBoss::_customEvent_Phase6b)
            .event("Phase6", &RingBoss::_customEvent_Phase6)
            .event("P11", &RingBoss::_customEvent_P11)
            .event("P10", &RingBoss::_customEvent_P10)
            .event("P9", &RingBoss::_customEvent_P9)
            .event("P8", &RingBoss::_customEvent_P8)
            .event("P7", &RingBoss::_customEvent_P7)
            .event("P6", &RingBoss::_customEvent_P6)
            .event("P5", &RingBoss::_customEvent_P5)
            .event("P4", &RingBoss::_customEvent_P4)
            .event("P2", &RingBoss::_customEvent_P2)
            .event("P1", &RingBoss::_customEvent_P1);
    }
};

namespace ringboss {

// The explosions of the ring bosses' death chain, from the death event to 4.1 s:
// 15 big explosions, each with its sound, and 5 combo pop-ups. Each boss joins
// its own ending to them (BossParts.h).
inline constexpr auto RING_EXPLOSIONS = std::to_array<ChainStep>({
    burst(0, {From::Centre, 70}),
    blast(300, From::Centre, 0),
    blast(500, From::Centre, 60),
    burst(700, {From::Centre, 110}, {From::Centre, 30}, 400, {From::Centre, 50}, 600),
    burst(1800, {From::Centre, 120}, {From::Centre, 50}, 400, {From::Left, 80}, 600),
    burst(2600, {From::Centre, 50}, {From::Centre, 80}, 500, {From::Left, 130}, 800),
    burst(3400, {From::Left, 85}, {From::Centre, 30}, 500, {From::Centre, 110}, 700),
});

// The shared row, with the boss's death chain (its steps must outlive the row).
BossRow ringBossRow(std::span<const ChainStep> death);

}  // namespace ringboss
}  // namespace scripts::bosses
