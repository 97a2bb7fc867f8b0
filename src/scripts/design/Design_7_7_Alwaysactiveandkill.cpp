#include "scripts/design/Design_7_7_Alwaysactiveandkill.h"

namespace scripts::design {

TESSARK_SCRIPT_TABLE(Design_7_7_Alwaysactiveandkill, "scripts.Design_7_7_Alwaysactiveandkill", table) {
    table.attr("Actor", &Design_7_7_Alwaysactiveandkill::_Actor);
}

void Design_7_7_Alwaysactiveandkill::init() {
    actor->makeAlwaysSimulate();
    actor->setYVelocity(FALL_SPEED);
    auto self = std::static_pointer_cast<Design_7_7_Alwaysactiveandkill>(shared_from_this());
    addWhenUpdatedListener(nullptr, [self](double, auto&) {
        // The top edge rounded to a whole pixel: 0.5 past the line counts as past it.
        if (self->enabled() && self->actor->getY() > KILL_LINE) self->recycleActor(self->actor);
    });
}

}  // namespace scripts::design
