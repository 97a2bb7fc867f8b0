/*
 * Declares the five row accessors and two script bases. FirstTemplateBoss exposes the six
 * first-template patterns as custom events and publishes its attribute list. MidBoss adds P1 and
 * P2 and publishes a different list. A macro stamps out each numbered boss class, which does
 * nothing but hand its row to the base constructor. The script tables in the .cpp call describe to
 * register attributes and events.
 */
#pragma once
// The first-template bosses (mission-1 boss 869, final boss stage 1 1006 and the
// survival copy 1044) and the mid-boss family (917 of mission 4 and its survival
// copy 1050): each a thin script class over BossScript with its row.
#include "scripts/bosses/BossScript.h"
#include "scripts/bosses/FirstTemplatePatterns.h"

namespace scripts::bosses {

const BossRow& row869();
const BossRow& row1006();
const BossRow& row1044();
const BossRow& row917();
const BossRow& row1050();

// The six patterns Phase1 to Phase5 and Phase4_2 as custom events.
class FirstTemplateBoss : public BossScript {
public:
    using BossScript::BossScript;
    // Each event forwards this boss to the free pattern function of the same name.
    void _customEvent_Phase1() { patterns::phase1(*this); }
    void _customEvent_Phase2() { patterns::phase2(*this); }
    void _customEvent_Phase3() { patterns::phase3(*this); }
    void _customEvent_Phase4() { patterns::phase4(*this); }
    void _customEvent_Phase4_2() { patterns::phase4_2(*this); }
    void _customEvent_Phase5() { patterns::phase5(*this); }

    template <class T>
    static void describe(ScriptBuilder<T>& t) {
        // The list order sets this class's published attribute order. kilrep and stephp appear
        // here but not in MidBoss's list.
        publishAttributes(t, {Attr::HP, Attr::explo, Attr::velocity, Attr::fire, Attr::delaydead, Attr::delay,
                              Attr::speed, Attr::phase, Attr::uhel, Attr::uhel2, Attr::kilrep, Attr::force,
                              Attr::force2, Attr::force3, Attr::stephp, Attr::inistep});
        // Death binds to the BossScript handler, so the guard in the death watch applies to every
        // boss here.
        t.event("Death", &BossScript::_customEvent_Death)
            .event("Phase5", &FirstTemplateBoss::_customEvent_Phase5)
            .event("Phase4_2", &FirstTemplateBoss::_customEvent_Phase4_2)
            .event("Phase4", &FirstTemplateBoss::_customEvent_Phase4)
            .event("Phase3", &FirstTemplateBoss::_customEvent_Phase3)
            .event("Phase2", &FirstTemplateBoss::_customEvent_Phase2)
            .event("Phase1", &FirstTemplateBoss::_customEvent_Phase1);
    }
};

// The mid-boss family: the first-template patterns without Phase5, and P1, P2.
class MidBoss : public FirstTemplateBoss {
public:
    using FirstTemplateBoss::FirstTemplateBoss;
    void _customEvent_P1() { patterns::p1(*this); }
    void _customEvent_P2() { patterns::p2(*this); }

    template <class T>
    static void describe(ScriptBuilder<T>& t) {
        // Adds angplus, angdva, count and force1, which P1 and P2 read and write, and drops kilrep
        // and stephp.
        publishAttributes(t, {Attr::HP, Attr::explo, Attr::velocity, Attr::fire, Attr::delaydead, Attr::delay,
                              Attr::speed, Attr::phase, Attr::uhel, Attr::uhel2, Attr::angplus, Attr::angdva,
                              Attr::inistep, Attr::force, Attr::force2, Attr::count, Attr::force3, Attr::force1});
        // No Phase5 event is registered here, though MidBoss inherits the member.
        t.event("Death", &BossScript::_customEvent_Death)
            .event("P1", &MidBoss::_customEvent_P1)
            .event("P2", &MidBoss::_customEvent_P2)
            .event("Phase2", &FirstTemplateBoss::_customEvent_Phase2)
            .event("Phase4_2", &FirstTemplateBoss::_customEvent_Phase4_2)
            .event("Phase4", &FirstTemplateBoss::_customEvent_Phase4)
            .event("Phase1", &FirstTemplateBoss::_customEvent_Phase1)
            .event("Phase3", &FirstTemplateBoss::_customEvent_Phase3);
    }
};

// The leading int constructor argument is ignored. row##ID pastes in the accessor, so row<ID>()
// must be declared above each use.
#define SCRIPTS_BOSS_CLASS(ID, Base)                                                      \
    class ActorEvents_##ID : public Base {                                                \
        TESSARK_SCRIPT(ActorEvents_##ID)                                                  \
        ActorEvents_##ID(int, tessark::models::Actor* a, tessark::Engine* e) : Base(a, e, row##ID()) {} \
    };

SCRIPTS_BOSS_CLASS(869, FirstTemplateBoss)
SCRIPTS_BOSS_CLASS(1006, FirstTemplateBoss)
SCRIPTS_BOSS_CLASS(1044, FirstTemplateBoss)
SCRIPTS_BOSS_CLASS(917, MidBoss)
SCRIPTS_BOSS_CLASS(1050, MidBoss)

#undef SCRIPTS_BOSS_CLASS

}  // namespace scripts::bosses
