/*
 * Sets up one event list per kind and empties those lists between uses.
 */
#include "engine/event/EventMaster.h"

namespace tessark::event {

EventMaster::EventMaster() {
    // Creating the three keys here lets NativeListener::checkEvents find a list for each kind
    // before any event of that kind arrives.
    eventTable[TYPE_ADS];
    eventTable[TYPE_GAMECENTER];
    eventTable[TYPE_KEYBOARD];
}

void EventMaster::clear() {
    for (auto& [kind, list] : eventTable) list.clear();
}

}  // namespace tessark::event
