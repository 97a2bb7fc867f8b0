/*
 * Keeps each dispatcher's listeners in one list sorted by descending priority, equal priorities in
 * arrival order. While a dispatch runs, additions wait in pending_ and removals only set a flag;
 * when the outermost dispatch ends, compact drops flagged entries and sorts the waiting ones in.
 * The counter lets dispatches nest, such as a listener dispatching again on the same object.
 */
#include "platform/EventDispatcher.h"

#include <algorithm>

namespace platform {

void EventDispatcher::insertEntry(Entry&& e) {
    // Inserting before the first lower priority places a newcomer after all equals: a new 0 into
    // [5, 0, 0] goes to index 3.
    auto at = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& x) { return x.priority < e.priority; });
    entries_.insert(at, std::move(e));
}

void EventDispatcher::addEventListener(std::string_view type, const EventListener& listener, bool useCapture,
                                       int priority) {
    if (!listener) return;
    auto same = [&](const Entry& x) {
        // Flagged entries are ignored, so a listener removed mid-dispatch can be added again as a
        // pending entry.
        return !x.removed && x.listener == listener && x.useCapture == useCapture && x.type == type;
    };
    if (std::any_of(entries_.begin(), entries_.end(), same) || std::any_of(pending_.begin(), pending_.end(), same))
        return;
    Entry e{std::string(type), listener, useCapture, priority, false};
    if (dispatching_ > 0)
        pending_.push_back(std::move(e));
    else
        insertEntry(std::move(e));
}

void EventDispatcher::removeEventListener(std::string_view type, const EventListener& listener, bool useCapture) {
    // Pending entries were never seen by a dispatch, so they are erased outright; priority plays
    // no part in the match.
    auto same = [&](const Entry& x) { return x.listener == listener && x.useCapture == useCapture && x.type == type; };
    std::erase_if(pending_, same);
    for (auto& e : entries_)
        if (!e.removed && same(e)) e.removed = true;
    if (dispatching_ == 0) compact();
}

bool EventDispatcher::hasEventListener(std::string_view type) const {
    for (auto& e : entries_)
        if (!e.removed && e.type == type) return true;
    for (auto& e : pending_)
        if (e.type == type) return true;
    return false;
}

void EventDispatcher::compact() {
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    for (auto& e : pending_) insertEntry(std::move(e));
    pending_.clear();
}

bool EventDispatcher::dispatchEvent(Event& event) {
    event.target = event.target ? event.target : this;
    event.currentTarget = this;
    ++dispatching_;
    // The guard decrements even when a listener throws, and the last one out compacts.
    struct Leave {
        EventDispatcher* self;
        ~Leave() {
            if (--self->dispatching_ == 0) self->compact();
        }
    } leave{this};
    // Additions wait in pending_ and removals only mark, so indexes stay stable here.
    for (size_t i = 0; i < entries_.size(); ++i) {
        // Only the type is matched; useCapture and bubbles play no part here.
        if (entries_[i].removed || entries_[i].type != event.type) continue;
        EventListener keep = entries_[i].listener;  // survives its own removal during the call
        (*keep)(event);
    }
    return true;
}

}  // namespace platform
