/*
 * Declares the third-template boss class. ThirdAttack names each attack, each _customEvent_ method
 * runs one pattern, and describe publishes the attributes and binds each event name to its method.
 * The timetable reaches the same pattern functions through attack(), which indexes the ATTACKS
 * table in ThirdTemplateBoss.cpp by the enum's value, so the two orders must match. The two
 * ActorEvents classes differ only in the row they pass.
 */
#pragma once
// The third-template bosses: the mission-3 boss 753, its survival copy 1048 and the
// final boss's third stage 1010 (FinalBossStage3.h). One frame and one timetable;
// the rows differ in hit points, torpedo damage and what the death chain hands on.
#include <cstdint>

#include "scripts/bosses/BossScript.h"
#include "scripts/bosses/FirstTemplatePatterns.h"
#include "scripts/bosses/ThirdTemplatePatterns.h"

namespace scripts::bosses {

// The attacks (custom events other than Death).
enum class ThirdAttack : std::uint8_t {
    // Each value is an index into ATTACKS. Inserting or reordering a value shifts every attack
    // after it.
    P1,
    P2,
    P3,
    P3b,
    P4,
    P5,
    P6,
    P7,
    P8,
    P9,
    P10,
    // Phase6 to Phase6d are the four stream patterns; the pairs share the _count2 and _count3
    // counters.
    Phase6,
    Phase6b,
    P11,
    Phase6c,
    Phase6d,
};

// One script class for every third-template row; the row is the only thing that differs.
class ThirdTemplateBoss : public BossScript {
public:
    // The rows passed in come from function-local statics in row753() and row1048().
    ThirdTemplateBoss(tessark::models::Actor* actor, tessark::Engine* engine, const BossRow& row)
        : BossScript(actor, engine, row) {}

    // The timetable's way in: one attack, as its custom event runs it.
    virtual void attack(ThirdAttack a);

    // Each custom event hands this boss to its pattern. P1 comes from the first-template patterns.
    void _customEvent_Phase6d() { third::phase6d(*this); }
    void _customEvent_Phase6c() { third::phase6c(*this); }
    void _customEvent_P11() { third::p11(*this); }
    void _customEvent_Phase6b() { third::phase6b(*this); }
    void _customEvent_Phase6() { third::phase6(*this); }
    void _customEvent_P10() { third::p10(*this); }
    void _customEvent_P9() { third::p9(*this); }
    void _customEvent_P8() { third::p8(*this); }
    void _customEvent_P7() { third::p7(*this); }
    void _customEvent_P6() { third::p6(*this); }
    void _customEvent_P5() { third::p5(*this); }
    void _customEvent_P4() { third::p4(*this); }
    void _customEvent_P3b() { third::p3b(*this); }
    void _customEvent_P3() { third::p3(*this); }
    void _customEvent_P2() { third::p2(*this); }
    void _customEvent_P1() { patterns::p1(*this); }

    template <class T>
    static void describe(ScriptBuilder<T>& t) {
        publishAttributes(t, {Attr::force8, Attr::force, Attr::count3, Attr::force7, Attr::count2, Attr::uhel6,
                              Attr::uhel7, Attr::force5, Attr::force6, Attr::Force4, Attr::uhel5, Attr::uhel4,
                              Attr::force3, Attr::force2, Attr::uhel3, Attr::count, Attr::force1, Attr::uhel2,
                              Attr::target, Attr::uhel, Attr::inistep, Attr::speed, Attr::delay, Attr::delaydead,
                              Attr::fire, Attr::velocity, Attr::explo, Attr::HP});
        // Death binds the base class's handler; the rest bind this class's methods. A new attack
        // needs an enum value, an ATTACKS entry, a method and an event line.
        t.event("Death", &BossScript::_customEvent_Death)
            .event("Phase6d", &ThirdTemplateBoss::_customEvent_Phase6d)
            .event("Phase6c", &ThirdTemplateBoss::_customEvent_Phase6c)
            .event("P11", &ThirdTemplateBoss::_customEvent_P11)
            .event("Phase6b", &ThirdTemplateBoss::_customEvent_Phase6b)
            .event("Phase6", &ThirdTemplateBoss::_customEvent_Phase6)
            .event("P10", &ThirdTemplateBoss::_customEvent_P10)
            .event("P9", &ThirdTemplateBoss::_customEvent_P9)
            .event("P8", &ThirdTemplateBoss::_customEvent_P8)
            .event("P7", &ThirdTemplateBoss::_customEvent_P7)
            .event("P6", &ThirdTemplateBoss::_customEvent_P6)
            .event("P5", &ThirdTemplateBoss::_customEvent_P5)
            .event("P4", &ThirdTemplateBoss::_customEvent_P4)
            .event("P3b", &ThirdTemplateBoss::_customEvent_P3b)
            .event("P3", &ThirdTemplateBoss::_customEvent_P3)
            .event("P2", &ThirdTemplateBoss::_customEvent_P2)
            .event("P1", &ThirdTemplateBoss::_customEvent_P1);
    }
};

// The mission-3 boss's row; 1048 and 1010 state their changes against it.
BossRow thirdTemplate();
// Each returns a row that is built once and kept.
const BossRow& row753();
const BossRow& row1048();

// The int constructor argument is ignored; only the actor and engine are passed on, with the row.
class ActorEvents_753 : public ThirdTemplateBoss {
    TESSARK_SCRIPT(ActorEvents_753)
    ActorEvents_753(int, tessark::models::Actor* a, tessark::Engine* e) : ThirdTemplateBoss(a, e, row753()) {}
};

class ActorEvents_1048 : public ThirdTemplateBoss {
    TESSARK_SCRIPT(ActorEvents_1048)
    ActorEvents_1048(int, tessark::models::Actor* a, tessark::Engine* e) : ThirdTemplateBoss(a, e, row1048()) {}
};

}  // namespace scripts::bosses
