#pragma once
// The boss library. A boss is a BossScript driven by its BossRow (BossRow.h):
//
//   - attribute block: the typed boss attributes with their display names; each
//     boss class publishes its own subset in its own order (publishAttributes),
//     and every write goes through set(), which notifies property listeners;
//   - creation (init): always simulated, start values, torpedo-latch reset every
//     200 ms, sway, entry pose, entry/exit ladder, attack timetable with re-arming,
//     step descent, reward drop, flow scenery, damage table, HP display, death
//     watch, centring, in that order (it fixes the order of timers due together);
//   - damage table forms (Hit in BossRow.h), reward drop, HP display with its divisor;
//   - death watch: while HP ≤ 0 it holds HP at 0 and "killkill" at 1 on every
//     step and calls _customEvent_Death once (the `_delaydead` guard);
//   - death chain: the row's blasts, bursts, layer fades and end steps.
//
// Pattern bodies are free functions over a BossScript (FirstTemplatePatterns.h)
// built on the shot helpers (ShotLaunch.h); a boss class publishes the custom
// events that call them, and its timetable names them directly.
//
// Every timer is bound to the boss actor, so it ends with the boss; every
// listener does nothing while the behaviour is disabled; timers run regardless.
#include <array>
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/behavior/ScriptClass.h"
#include "scripts/bosses/BossRow.h"

namespace scripts::bosses {

using tessark::behavior::ActorScript;
using tessark::behavior::ScriptBuilder;

class BossScript : public ActorScript {
public:
    // Actor types and resources the frame uses.
    static constexpr int BONUS_COIN = 733;
    static constexpr int FLOW_SCENERY_FRONT = 775;
    static constexpr int FLOW_SCENERY_BACK = 777;
    static constexpr int BIG_EXPLOSION = 854;
    static constexpr int COMBO_POPUP = 265;
    static constexpr int HP_FONT = 875;

    BossScript(tessark::models::Actor* actor, tessark::Engine* engine, const BossRow& row)
        : ActorScript(0, actor, engine), row(row) {}

    const BossRow& row;

    double _HP = 0;
    double _explo = 0;
    double _velocity = 0;
    double _fire = 0;
    double _delaydead = 0;
    double _delay = 0;
    double _speed = 0;
    double _phase = 0;
    double _uhel = 0;
    double _uhel2 = 0;
    double _kilrep = 0;
    double _count4 = 0;
    double _angplus = 0;
    double _angdva = 0;
    double _inistep = 0;
    double _force = 0;
    double _force1 = 0;
    double _force2 = 0;
    double _force3 = 0;
    double _count = 0;
    double _stephp = 0;
    double _target = 0;
    double _uhel3 = 0;
    double _uhel4 = 0;
    double _uhel5 = 0;
    double _uhel6 = 0;
    double _uhel7 = 5;  // the one boss attribute that does not start at 0
    double _Force4 = 0;
    double _force5 = 0;
    double _force6 = 0;
    double _force7 = 0;
    double _force8 = 0;
    double _count2 = 0;
    double _count3 = 0;

    // Display name, field name and storage of each attribute.
    struct AttrInfo {
        const char* displayName;
        std::string fieldName;
        double BossScript::*member;
    };
    static const AttrInfo& info(Attr a);
    double get(Attr a) const { return this->*info(a).member; }
    // Writes the attribute and tells the property listeners.
    void set(Attr a, double value);
    void add(Attr a, double delta) { set(a, get(a) + delta); }

    template <class T>
    static void publishAttributes(ScriptBuilder<T>& table, std::initializer_list<Attr> attrs) {
        for (Attr a : attrs) table.attr(info(a).displayName, info(a).member);
    }
    // For a class that names its attributes in one order and lists its fields in another.
    template <class T>
    static void publishAttributes(ScriptBuilder<T>& table, std::initializer_list<Attr> named,
                                  std::initializer_list<Attr> declared) {
        for (Attr a : declared) table.tableEntry(info(a).displayName, info(a).member);
        for (Attr a : named) table.nameEntry(info(a).displayName, info(a).member);
    }

    void init() override;
    void _customEvent_Death();

    // Shared self for closures that outlive the call.
    std::shared_ptr<BossScript> self() { return std::static_pointer_cast<BossScript>(shared_from_this()); }
    // A one-shot or periodic timer bound to the boss.
    void after(double ms, TaskFn fn) { runLater(ms, std::move(fn), actor); }
    void every(double ms, TaskFn fn) { runPeriodically(ms, std::move(fn), actor); }

    // Frame steps, public for the tests and for bosses that compose their own frame.
    void sway();
    void keepCentred();
    void stepDescent();
    void checkRewardDrop();
    void spawnFlowScenery();
    void deathWatch();
    // The row's damage rules as collision listeners, in order.
    void addDamageTable();
    // The HP display's number: floor(HP / divisor + 0.5) as decimal text.
    static std::string hpPercentText(double hp, double divisor);
    void scheduleTimetable(std::span<const TimetableEntry> entries);

private:
    void drawHpPercent(tessark::graphics::G& g);
    void runChainSteps(std::span<const ChainStep> steps);
    void bigExplosion(BlastAt at);
    void removeIfFarAboveView();
};

}  // namespace scripts::bosses
