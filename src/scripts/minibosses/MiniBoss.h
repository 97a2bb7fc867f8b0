#pragma once
// The mini-boss template: the lighter form of the enemy template (Enemy.h). A
// mini-boss is always simulated, loses hit points by the damage table (weapon
// groups 9, 14, 16 and, unless its row says otherwise, 20; the torpedo latch on
// group 11; ramming on group 0), may drop reward coins, dies in a short burst and
// leaves after a fixed time. Each type is a thin class over its row (MiniBossRows.h)
// whose init lays out its own entry, movement and volleys between the template's
// blocks.
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "engine/behavior/ScriptClass.h"
#include "platform/Tween.h"
#include "scripts/bosses/BossRow.h"
#include "scripts/enemies/Enemy.h"

namespace scripts::minibosses {

// A one-shot step of an entry or exit: the y velocity and, when given, the animation.
using bosses::LadderStep;

class MiniBoss : public Enemy {
public:
    MiniBoss(tessark::models::Actor* actor, tessark::Engine* engine, const EnemyRow& row) : Enemy(actor, engine, row) {}

    // Attributes beyond the enemy template's; each class publishes those it declares.
    double _uhel2 = 0;
    double _phase = 0;
    double _force = 0;
    double _force2 = 0;
    double _count = 0;
    double _count2 = 0;
    double _count3 = 0;

    // Publishes the named attributes ("HP", "delay dead", "force", ...) in this order.
    template <class T>
    static void publish(tessark::behavior::ScriptBuilder<T>& table, std::initializer_list<std::string_view> names) {
        for (std::string_view name : names) table.attr(std::string(name), field(name));
    }
    static double MiniBoss::*field(std::string_view displayName);

protected:
    std::shared_ptr<MiniBoss> self() { return std::static_pointer_cast<MiniBoss>(shared_from_this()); }

    // Schedules the steps, in order, as one-shot timers bound to the actor.
    void applyLadder(std::span<const LadderStep> steps);
    // x velocity := speed when the rounded left edge is left of the scene's middle (512), else -speed.
    void driftTowardMiddle(double speed);
    // Degrees from (centre x + dx, centre y) toward ("x of ship" + 20, "y of ship" + 30).
    double aimFrom(double dx);
    // Two explosion puffs 512 on the front layer at the centre's height, each at
    // centre x + randomInt(lo, hi) of its range.
    void puffPair(int lo1, int hi1, int lo2, int hi2);
    // Scale `from` at once, then a tween to `to` over the seconds.
    void growFrom(double from, double to, double seconds, const platform::Easing& easing);
    // The entry from a side: "_uhel" 0 and "_force" 35; scale 0.1 growing to 1 over 3 s;
    // up at 3 and toward the middle at 3; at 3000 ms toward the middle at 2 by the side
    // it is on then, and the y velocity turnY (KEEP: unchanged).
    void growInFromTheSide(double turnY);
    // Half a turn added to the actor's angle.
    void turnAround();
    // The template's listeners: the damage table, then the death watch.
    void addDamageAndDeath() {
        addDamageTable();
        addDeathWatch();
    }
};

}  // namespace scripts::minibosses
