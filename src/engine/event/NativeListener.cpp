/*
 * Delivers matching queued events to a script handler: it finds the list for the listener's kind,
 * skips null events and those with another code, and calls the handler once per match.
 */
#include "engine/event/NativeListener.h"

#include "runtime/TextError.h"

namespace tessark::event {

void NativeListener::checkEvents(EventMaster& queue) {
    auto it = queue.eventTable.find(metaType);
    if (it == queue.eventTable.end()) return;
    const EventMaster::EventList& list = it->second;
    for (size_t i = 0; i < list.size(); ++i) {  // events added meanwhile are reached too
        // Copying the pointer keeps the event alive while the handler runs, even if the handler
        // adds events and the list's storage moves.
        std::shared_ptr<TessarkEvent> e = list[i];
        if (!e || e->type != type) continue;
        // Checked only for a matching event, so a null handler raises nothing when no event
        // matches.
        if (!fn || !*fn) throw runtime::TextError("Null Function Pointer");
        if (metaType == EventMaster::TYPE_ADS) (*fn)(nullptr);
        else (*fn)(&e->data1);
    }
}

}  // namespace tessark::event
