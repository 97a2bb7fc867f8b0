/*
 * Flashes an actor bright when a listed shot group hits it. init registers one collision listener
 * per Flash entry, and each listener passes its entry to hit. hit ignores other groups and any hit
 * while _blink is 1. Otherwise it sets a brightness filter and starts two actor-bound timers: one
 * clears the filter, the other re-arms.
 */
#include "scripts/design/Design_477_477_blink.h"

#include "engine/behavior/TimedTask.h"
#include "engine/models/actor/Collision.h"
#include "runtime/Array.h"

namespace scripts::design {

using runtime::Value;
using tessark::behavior::TimedTask;

TESSARK_SCRIPT_TABLE(Design_477_477_blink, "scripts.Design_477_477_blink", table) {
    table.attr("blink", &Design_477_477_blink::_blink).attr("Actor", &Design_477_477_blink::_Actor);
}

TESSARK_SCRIPT_TABLE(Design_477_477_filtercalled, "scripts.Design_477_477_filtercalled", table) {}

void Design_477_477_blink::setBlink(double value) {
    _blink = value;
    propertyChanged("_blink", Value(value));
}

void Design_477_477_blink::init() {
    setBlink(0);
    auto self = std::static_pointer_cast<Design_477_477_blink>(shared_from_this());
    for (const Flash& f : FLASHES) {
        // The pointer is into a static array, so it stays valid for as long as the listener keeps
        // it.
        const Flash* flash = &f;
        addCollisionListener(actor, [self, flash](tessark::models::actor::Collision* c, auto&) {
            if (self->enabled() && c) self->hit(*flash, c->otherActor);
        });
    }
}

void Design_477_477_blink::hit(const Flash& flash, tessark::models::Actor* other) {
    // A group-9 hit uses brightness 99, and groups 20 and 16 use 90. A hit arriving while _blink
    // is still 1 is dropped entirely.
    if (!other || !sameAsAny(getActorGroup(flash.group), other->getType(), other->getGroup()) || _blink != 0) return;
    actor->setFilter(runtime::Array::make({createBrightnessFilter(flash.brightness)}));
    // Set before the timers start, so other hits in the same collision pass are already ignored.
    setBlink(1);
    auto self = std::static_pointer_cast<Design_477_477_blink>(shared_from_this());
    // Both bound to the actor: they end with its life. The flash ends even if the
    // behaviour was disabled meanwhile.
    runLater(FLASH_MS, [self](TimedTask&) { self->actor->clearFilters(); }, actor);
    runLater(REARM_MS, [self](TimedTask&) { self->setBlink(0); }, actor);
}

}  // namespace scripts::design
