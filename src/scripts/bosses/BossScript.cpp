/*
 * Runs a boss entirely from its BossRow. init reads the row once and turns each part into timers
 * and listeners on the actor. Those timers and listeners call back into sway, stepDescent,
 * checkRewardDrop, keepCentred, deathWatch and the hit-point display. Boss attributes live in
 * double members reached through a table of member pointers, and set writes a member and also
 * reports the change. When hit points reach zero, deathWatch fires the death event, which runs the
 * row's death chain: steps at 0 ms run at once, and the later ones are grouped by time into
 * one-shot timers.
 */
#include "scripts/bosses/BossScript.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "engine/graphics/G.h"
#include "engine/models/actor/Actor.h"
#include "platform/Tween.h"
#include "scripts/enemies/DamageTable.h"
#include "scripts/enemies/RewardDrop.h"

namespace scripts::bosses {

using tessark::behavior::TimedTask;
using tessark::graphics::G;

namespace {

// Each entry pairs a display name, the field name that attributeFieldName derives from it, and the
// member that holds the value. Display names may contain spaces, as "delay dead" does.
std::array<BossScript::AttrInfo, std::size_t(Attr::COUNT)> makeAttrTable() {
    using B = BossScript;
    auto entry = [](const char* display, double B::*member) {
        return B::AttrInfo{display, tessark::behavior::attributeFieldName(display), member};
    };
    return {{
        entry("HP", &B::_HP),
        entry("explo", &B::_explo),
        entry("velocity", &B::_velocity),
        entry("fire", &B::_fire),
        entry("delay dead", &B::_delaydead),
        entry("delay", &B::_delay),
        entry("speed", &B::_speed),
        entry("phase", &B::_phase),
        entry("uhel", &B::_uhel),
        entry("uhel2", &B::_uhel2),
        entry("kilrep", &B::_kilrep),
        entry("count4", &B::_count4),
        entry("angplus", &B::_angplus),
        entry("angdva", &B::_angdva),
        entry("inistep", &B::_inistep),
        entry("force", &B::_force),
        entry("force1", &B::_force1),
        entry("force2", &B::_force2),
        entry("force3", &B::_force3),
        entry("count", &B::_count),
        entry("stephp", &B::_stephp),
        entry("target", &B::_target),
        entry("uhel3", &B::_uhel3),
        entry("uhel4", &B::_uhel4),
        entry("uhel5", &B::_uhel5),
        entry("uhel6", &B::_uhel6),
        entry("uhel7", &B::_uhel7),
        entry("Force4", &B::_Force4),
        entry("force5", &B::_force5),
        entry("force6", &B::_force6),
        entry("force7", &B::_force7),
        entry("force8", &B::_force8),
        entry("count2", &B::_count2),
        entry("count3", &B::_count3),
    }};
}

// Game attributes read and written by the frame, made once.
const std::string& weaponDamage(Weapon w) {
    // Indexed by the Weapon enum's value, so the names must stay in MainGun, Torpedo, Drone, Pod,
    // Secondary order.
    static const std::array<std::string, 5> names{"Weapon slot 1 dmg", "torp dmg", "drone dmg", "Weapon slot 2",
                                                  "weapon slot 1s dmg"};
    return names[std::size_t(w)];
}
// Set to 1 on every frame in which a mortal boss is seen with no hit points left.
const std::string KILLKILL = "killkill";

// The cost of a ship contact, passed to the damage table's contact listener whatever the rule's
// group or weapon.
constexpr double CONTACT_DAMAGE = 15;
constexpr int LATCH_PERIOD = 200;
// Every 100 ms the phase grows by 0.1, so one full sine cycle (2π) takes about 63 ticks, roughly
// 6.3 s.
constexpr int SWAY_PERIOD = 100;
constexpr double SWAY_STEP = 0.1;
// The descent starts at 4 s and then checks every 100 ms. Each check moves the boss by at most 1
// px.
constexpr int DESCENT_START = 4000;
constexpr int DESCENT_PERIOD = 100;
constexpr double DESCENT_LOSS = 150;
// The coin check compares hit points with inistep 40 times a second.
constexpr int REWARD_PERIOD = 25;
// Flow scenery is spawned at creation and then again every 8 s.
constexpr int FLOW_PERIOD = 8000;
// Seconds for the entry growth from half to full size, and for a death-chain layer fade.
constexpr double ENTRY_GROW_SECONDS = 4;
constexpr double LAYER_FADE_SECONDS = 3;
// Passed as the first argument of fadeTileLayerTo, together with the step's layer name.
constexpr int BY_NAME = 1;

}  // namespace

// The table is built on first call, shared by all bosses and read at the position given by the
// Attr's underlying value.
const BossScript::AttrInfo& BossScript::info(Attr a) {
    static const auto table = makeAttrTable();
    return table[std::size_t(a)];
}

// Attribute writes go through here so that the change is also reported via propertyChanged under
// the field name. Writing a member directly skips that report.
void BossScript::set(Attr a, double value) {
    const AttrInfo& i = info(a);
    this->*i.member = value;
    propertyChanged(i.fieldName, runtime::Value(value));
}

// Reads the row once at creation and arms every timer and listener. Each callback captures me from
// self() rather than this.
void BossScript::init() {
    auto me = self();
    // Keeps the boss simulated outside the view, so its timers and ladder steps go on running
    // there too.
    actor->makeAlwaysSimulate(true);
    // Start values are written in row order through set, so each one is reported. If an attribute
    // appears twice, the later entry wins.
    for (const AttrValue& v : row.startValues) set(v.attr, v.value);
    if (row.torpedoLatch) every(LATCH_PERIOD, [me](TimedTask&) { me->set(Attr::explo, 1); });
    if (row.sway != Sway::None) every(SWAY_PERIOD, [me](TimedTask&) { me->sway(); });
    // Snaps to half size with a 0 s tween, then grows to full size over 4 s while turned by π.
    if (row.entryPose) {
        actor->growTo(0.5, 0.5, 0, platform::Linear::easeNone);
        actor->growTo(1, 1, ENTRY_GROW_SECONDS, platform::Quad::easeInOut);
        actor->rotate(std::numbers::pi);
    }
    // The ladder timers below override this velocity when each of them falls due.
    actor->setYVelocity(row.startYVelocity);
    // Every entry and exit step is scheduled now, timed from creation, whatever the boss is doing
    // when it falls due. The lambdas hold a reference to the step, so the row's arrays must
    // outlive the boss.
    for (auto ladder : {row.ladder, row.exitLadder}) {
        for (const LadderStep& step : ladder) {
            after(step.ms, [me, &step](TimedTask&) {
                me->actor->setYVelocity(step.yVelocity);
                if (step.animation) me->actor->setAnimation(step.animation);
            });
        }
    }
    scheduleTimetable(row.timetable.firstPass);
    // Each periodic tick schedules the re-arm pass again, so its entry times are offsets from the
    // tick that scheduled them.
    if (row.timetable.rearmPeriod > 0) {
        auto startRearming = [me] {
            me->every(me->row.timetable.rearmPeriod,
                      [me](TimedTask&) { me->scheduleTimetable(me->row.timetable.rearmPass); });
        };
        // 0 starts the periodic timer at creation instead of after a delay.
        if (row.timetable.rearmAt == 0) {
            startRearming();
        } else {
            after(row.timetable.rearmAt, [startRearming](TimedTask&) { startRearming(); });
        }
    }
    // The baseline stephp is only taken at 4 s, so hit points lost before then never move the boss
    // down.
    if (row.stepDescent) {
        after(DESCENT_START, [me](TimedTask&) {
            me->set(Attr::stephp, me->_HP);
            me->every(DESCENT_PERIOD, [me](TimedTask&) { me->stepDescent(); });
        });
    }
    set(Attr::inistep, _HP);
    every(REWARD_PERIOD, [me](TimedTask&) { me->checkRewardDrop(); });
    if (row.flowScenery) {
        spawnFlowScenery();
        every(FLOW_PERIOD, [me](TimedTask&) { me->spawnFlowScenery(); });
    }
    // Collision listeners are added in the row's damage order.
    addDamageTable();
    // An immortal boss gets no HP display and no death watch, so its hit points can fall below
    // zero without any death event.
    if (row.mortal) {
        addWhenDrawingListener(nullptr, [me](G* g, double, double, auto&) {
            if (g && me->enabled()) me->drawHpPercent(*g);
        });
        addWhenUpdatedListener(nullptr, [me](double, auto&) { me->deathWatch(); });
    }
    // Centring and far-above removal are per-frame checks, added only when the row asks for them.
    if (row.centring.on) addWhenUpdatedListener(nullptr, [me](double, auto&) { me->keepCentred(); });
    if (row.removeAboveView) addWhenUpdatedListener(nullptr, [me](double, auto&) { me->removeIfFarAboveView(); });
}

// Each entry becomes a one-shot timer e.ms from now, and both of its patterns run in the same
// tick, first then second. The lambda keeps a reference to the entry, so the span's storage must
// outlive the boss.
void BossScript::scheduleTimetable(std::span<const TimetableEntry> entries) {
    auto me = self();
    for (const TimetableEntry& e : entries) {
        after(e.ms, [me, &e](TimedTask&) {
            e.first(*me);
            if (e.second) e.second(*me);
        });
    }
}

// Sine sway ignores hit points. Under HpBands, bands are tried in order, the first match wins and
// both bounds are exclusive. With no matching band, the phase pauses and the x velocity keeps its
// last value. For example, band {0, 500, 2} with HP 300 raises the phase by 0.1 and sets the x
// velocity to 2·cos(phase), while HP exactly 500 lies outside that band.
void BossScript::sway() {
    if (row.sway == Sway::Sine) {
        add(Attr::velocity, SWAY_STEP);
        actor->setXVelocity(std::sin(_velocity));
        return;
    }
    for (const SwayBand& band : row.swayBands) {
        if (_HP > band.above && _HP < band.below) {
            add(Attr::velocity, SWAY_STEP);
            actor->setXVelocity(band.factor * std::cos(_velocity));
            return;
        }
    }
}

// Only a boss already moving sideways is nudged; a stopped boss outside [left, right] stays where
// it is. The halt needs _phase 0 and an x exactly equal to stop.
void BossScript::keepCentred() {
    if (!enabled()) return;
    const Centring& c = row.centring;
    double x = actor->getX();
    if (x > c.right && actor->getXVelocity() != 0) actor->setXVelocity(actor->getXVelocity() - c.nudge);
    if (x < c.left && actor->getXVelocity() != 0) actor->setXVelocity(actor->getXVelocity() + c.nudge);
    if (_phase == 0 && x == c.stop) actor->setXVelocity(0);
}

// For example, with stephp 1000, HP 860 leaves the boss in place. HP 840 moves it 1 px down and
// makes 840 the new baseline, so a loss beyond 150 within one check is not carried over.
void BossScript::stepDescent() {
    if (_HP < _stephp - DESCENT_LOSS) {
        actor->setY(actor->getY() + 1);
        set(Attr::stephp, _HP);
    }
}

// Hands the row's reward loss and offset to the shared coin rule, together with the current hit
// points and the inistep baseline.
void BossScript::checkRewardDrop() {
    scripts::checkRewardDrop(*this, _HP, _inistep, {row.reward.loss, row.reward.dx});
}

void BossScript::spawnFlowScenery() {
    createRecycledActor(getActorType(FLOW_SCENERY_FRONT), 0, 4000, FRONT);
    createRecycledActor(getActorType(FLOW_SCENERY_BACK), 0, 5600, BACK);
    createRecycledActor(getActorType(FLOW_SCENERY_FRONT), 0, 4400, FRONT);
    createRecycledActor(getActorType(FLOW_SCENERY_BACK), 0, 4600, BACK);
}

// The damage rules as listeners of the shared damage table.
void BossScript::addDamageTable() {
    // Shot and Torpedo rules both cost the damage stored in the game attribute that weaponDamage
    // names. Only LatchedTorpedo rules depend on _explo.
    DamageTable table(self(), _HP, _explo);
    for (const DamageRule& rule : row.damage) {
        switch (rule.hit) {
            case Hit::Shot:
            case Hit::Torpedo:
                table.addHitCosting(rule.group, weaponDamage(rule.weapon));
                break;
            case Hit::LatchedTorpedo:
                table.addTorpedoHit(rule.group, true);
                break;
            case Hit::Contact:
                table.addShipContact(Contact::Plain, CONTACT_DAMAGE);
                break;
        }
    }
}

// Divides, adds 0.5 and floors, which rounds halves up. For example, HP 1234 with divisor 20 gives
// 61.7 + 0.5 = 62.2, which is printed as "62".
std::string BossScript::hpPercentText(double hp, double divisor) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", std::floor(hp / divisor + 0.5));
    return text;
}

// The font is switched only when it differs from the current one. The "%" sign sits at a fixed x
// of 210, so it does not follow the width of the number.
void BossScript::drawHpPercent(G& g) {
    auto font = getFont(HP_FONT);
    if (font && font != g.font) g.setFont(font);
    g.alpha = 0.4;
    g.drawString(hpPercentText(_HP, row.hpDivisor), 150, 50);
    g.drawString("%", 210, 50);
}

// Once HP is 0 or less, every frame clamps HP to 0 and sets killkill to 1. The death event fires
// only while delaydead is 1, and clearing it straight after keeps the chain to a single run.
void BossScript::deathWatch() {
    if (!enabled() || _HP > 0) return;
    set(Attr::HP, 0);
    setGameAttribute(KILLKILL, runtime::Value(1));
    if (_delaydead == 1) {
        _customEvent_Death();
        set(Attr::delaydead, 0);
    }
}

// Steps at 0 ms at the head of the list run now, inside the event. Each later run of neighbouring
// equal times shares one timer, while equal times that are not neighbours get separate timers. For
// example, times 0, 0, 300, 300, 600 give two steps now and timers at 300 and 600 ms.
void BossScript::_customEvent_Death() {
    auto steps = row.death.steps;
    std::size_t i = 0;
    while (i < steps.size() && steps[i].ms == 0) ++i;
    runChainSteps(steps.first(i));
    auto me = self();
    while (i < steps.size()) {
        std::size_t j = i + 1;
        while (j < steps.size() && steps[j].ms == steps[i].ms) ++j;
        auto group = steps.subspan(i, j - i);
        after(group.front().ms, [me, group](TimedTask&) { me->runChainSteps(group); });
        i = j;
    }
}

// The chain's sound, if it has one, plays before the explosion. The explosion's x is the centre or
// the left edge minus the offset, and its y is the boss's current y.
void BossScript::bigExplosion(BlastAt at) {
    if (row.death.soundID >= 0) playSoundOnChannel(getSound(row.death.soundID), row.death.soundChannel);
    double ref = at.from == From::Centre ? actor->getXCenter() : actor->getX();
    createRecycledActor(getActorType(BIG_EXPLOSION), ref - at.offset, actor->getY(), FRONT);
}

// Runs the given steps in list order at the moment of the call.
void BossScript::runChainSteps(std::span<const ChainStep> steps) {
    auto me = self();
    for (const ChainStep& s : steps) {
        switch (s.kind) {
            case ChainKind::Blast:
                bigExplosion(s.at);
                break;
            case ChainKind::Burst:
                bigExplosion(s.at);
                // The combo pop-up appears at the boss's centre whatever the blast's offset.
                createRecycledActor(getActorType(COMBO_POPUP), actor->getXCenter(), actor->getYCenter(), FRONT);
                if (s.followUps) {
                    after(s.follow1Ms, [me, at = s.follow1](TimedTask&) { me->bigExplosion(at); });
                    after(s.follow2Ms, [me, at = s.follow2](TimedTask&) { me->bigExplosion(at); });
                }
                break;
            case ChainKind::FadeLayer:
                // Fades the named tile layer to s.alpha over 3 s.
                fadeTileLayerTo(BY_NAME, s.name, s.alpha, LAYER_FADE_SECONDS);
                break;
            case ChainKind::CreateAt:
                createRecycledActor(getActorType(s.actorType), s.x, s.y, s.layer);
                break;
            case ChainKind::CreateAtBoss:
                createRecycledActor(getActorType(s.actorType), actor->getX(), actor->getY(), s.layer);
                break;
            case ChainKind::SetFalse:
                setGameAttribute(s.name, runtime::Value(false));
                break;
            case ChainKind::Recycle:
                recycleActor(actor);
                break;
            case ChainKind::Call:
                s.call(*this);
                break;
        }
    }
}

// Recycles the boss once its y is more than two screen heights above the screen y. For example,
// with screen y 0 and height 640, that means any y below −1280.
void BossScript::removeIfFarAboveView() {
    double top = actor->getY(false);
    if (top < getScreenY() - 2.0 * getScreenHeight()) recycleActor(actor);
}

}  // namespace scripts::bosses
