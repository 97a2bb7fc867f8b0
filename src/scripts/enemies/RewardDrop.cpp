/*
 * Drops coins as an enemy loses hit points. A 25 ms timer compares the current hit points with the
 * mark left by the last drop. When the threshold is crossed, it creates one coin and moves the
 * mark down to the current hit points.
 */
#include "scripts/enemies/RewardDrop.h"

#include "engine/models/actor/Actor.h"
#include "scripts/enemies/DamageTable.h"

namespace scripts {

using tessark::behavior::ActorScript;
using tessark::behavior::Script;
using tessark::behavior::TimedTask;

void dropMultiplierCoin(Script& s, double x, double y) {
    runtime::Value m = s.getGameAttribute("Multipier");
    if (m.isNull()) return;
    double multiplier = Script::attributeAsNumber(m, "Multipier");
    if (multiplier > 4.9 && multiplier < 10) s.createRecycledActor(Script::getActorType(BOUNTY_COIN), x, y, Script::BACK);
    if (multiplier > 9.9) s.createRecycledActor(Script::getActorType(BONUS_COIN), x, y, Script::BACK);
}

void checkRewardDrop(ActorScript& s, double hp, double& inistep, const RewardDropRow& row) {
    // For example, with threshold 50 and mark 400: hp 351 gives nothing, while hp 340 gives one
    // coin and a mark of 340.
    if (!(hp + row.threshold <= inistep)) return;
    double x = s.actor->getXCenter() + row.dx;
    double y = s.actor->getYCenter();
    if (row.coin == Coin::Multiplier)
        dropMultiplierCoin(s, x, y);
    else
        s.createRecycledActor(Script::getActorType(BONUS_COIN), x, y, Script::BACK);
    writeAttribute(s, inistep, "_inistep", hp);
}

void startRewardDrop(const std::shared_ptr<ActorScript>& owner, double& hp, double& inistep, RewardDropRow row) {
    ActorScript* s = owner.get();
    writeAttribute(*s, inistep, "_inistep", hp);
    // Both fields are captured by address, so each check reads their current values; keep holds
    // the owner for the timer's life.
    double* hpField = &hp;
    double* mark = &inistep;
    s->runPeriodically(
        25, [keep = owner, s, hpField, mark, row](TimedTask&) { checkRewardDrop(*s, *hpField, *mark, row); },
        s->actor);
}

}  // namespace scripts
