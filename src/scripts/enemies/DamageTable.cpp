/*
 * Implements the collision listeners that turn hits into lost hit points. Every listener goes
 * through listen, whose closure holds a shared pointer to the owner, and each one writes through
 * raw pointers to the owner's _HP and _explo fields. The latched torpedo hit and resetTorpedoLatch
 * work as a pair: a counted hit clears _explo, and the periodic task sets it back to 1.
 */
#include "scripts/enemies/DamageTable.h"

#include "engine/models/actor/Actor.h"
#include "engine/models/actor/Collision.h"

namespace scripts {

using runtime::Value;
using tessark::behavior::ActorScript;
using tessark::behavior::Script;
using tessark::behavior::TimedTask;
using tessark::models::Actor;
using tessark::models::actor::Collision;

// hp and explo must be fields of the owner, because the closures keep only their addresses.
DamageTable::DamageTable(std::shared_ptr<ActorScript> owner, double& hp, double& explo)
    : owner_(std::move(owner)), hp_(&hp), explo_(&explo) {}

const char* DamageTable::damageAttribute(int g) {
    switch (g) {
        case group::MAIN_GUN: return "Weapon slot 1 dmg";
        case group::LASER_SHOT: return "weapon slot 1s dmg";
        case group::POD_SHOT: return "Weapon slot 2";
        case group::DRONE_SHOT: return "drone dmg";
        // Both torpedo groups share one damage attribute.
        case group::TORPEDO:
        case group::SECOND_TORPEDO: return "torp dmg";
        default: return "";
    }
}

// onHit(other) runs for a collision with an actor of the group while the behaviour is enabled.
template <class F>
void DamageTable::listen(int g, F onHit) const {
    ActorScript* s = owner_.get();
    s->addCollisionListener(s->actor, [keep = owner_, s, g, onHit](Collision* c, auto&) {
        if (!s->enabled() || !c || !c->otherActor) return;
        Actor* other = c->otherActor;
        // A collision counts when the other actor's type or group matches the owner's actor group
        // for g.
        if (!Script::sameAsAny(s->getActorGroup(g), other->getType(), other->getGroup())) return;
        onHit(other);
    });
}

void DamageTable::addHitCosting(int g, std::string attribute, bool absorbShot, double times) const {
    ActorScript* s = owner_.get();
    double* hp = hp_;
    listen(g, [s, hp, attribute = std::move(attribute), absorbShot, times](Actor*) {
        // With times 2 and an attribute value of 5, HP 30 drops to 20. There is no HP check, so
        // hits also land at or below 0.
        writeAttribute(*s, *hp, "_HP", *hp - times * gameNumber(*s, attribute));
        // The shot that hit is the actor reported last.
        if (absorbShot) s->recycleActor(s->actor->getLastCollidedActor());
    });
}

void DamageTable::addTorpedoHit(int g, bool latched, bool recycleTorpedo) const {
    ActorScript* s = owner_.get();
    double* hp = hp_;
    double* explo = explo_;
    listen(g, [s, hp, explo, latched, recycleTorpedo](Actor*) {
        if (latched) {
            // Between two resets of the latch, only the first torpedo hit costs hit points.
            if (*explo != 1) return;
            writeAttribute(*s, *hp, "_HP", *hp - gameNumber(*s, "torp dmg"));
            writeAttribute(*s, *explo, "_explo", 0);
            return;
        }
        writeAttribute(*s, *hp, "_HP", *hp - gameNumber(*s, "torp dmg"));
        if (recycleTorpedo) s->recycleActor(s->actor->getLastCollidedActor());
    });
}

void DamageTable::addShipContact(Contact form, double damage) const {
    if (form == Contact::None) return;
    ActorScript* s = owner_.get();
    double* hp = hp_;
    listen(group::SHIP, [s, hp, form, damage](Actor*) {
        // HP that is not above 0, including not a number, ignores the contact. Ramming sets HP to
        // 0 before the damage is dealt, so a repeated contact is ignored.
        if (!(*hp > 0)) return;
        double shield = gameNumber(*s, "Shield");
        switch (form) {
            case Contact::Drain:
                s->setGameAttribute("Shield", Value(shield - damage));
                return;
            case Contact::ShieldOnly:
                if (shield > damage) s->setGameAttribute("Shield", Value(shield - damage));
                return;
            default:
                break;
        }
        if (form == Contact::Ramming) writeAttribute(*s, *hp, "_HP", 0);
        if (shield > damage) {
            s->setGameAttribute("Shield", Value(shield - damage));
        } else {
            // Shield 10 and damage 15: the hull loses 5 and the shield drops to 0.
            s->setGameAttribute("hull", Value(gameNumber(*s, "hull") - (damage - shield)));
            s->setGameAttribute("Shield", Value(0));
        }
        if (form == Contact::Ramming) s->recycleActor(s->actor);
    });
}

void DamageTable::resetTorpedoLatch(int period) const {
    ActorScript* s = owner_.get();
    double* explo = explo_;
    s->runPeriodically(period, [keep = owner_, s, explo](TimedTask&) { writeAttribute(*s, *explo, "_explo", 1); },
                       s->actor);
}

}  // namespace scripts
