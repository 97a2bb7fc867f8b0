#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Event.h"

namespace platform {

// A listener's identity is its pointer: the same pointer registered twice for one
// type and phase is one registration.
using EventHandler = std::function<void(Event&)>;
using EventListener = std::shared_ptr<EventHandler>;

inline EventListener makeListener(EventHandler f) { return std::make_shared<EventHandler>(std::move(f)); }

// Listeners per event type, called by descending priority, then in order of
// registration. A listener removed during a dispatch is not called afterwards
// in it; one added during a dispatch waits for the next dispatch.
class EventDispatcher {
public:
    virtual ~EventDispatcher() = default;

    void addEventListener(std::string_view type, const EventListener& listener, bool useCapture = false,
                          int priority = 0);
    void removeEventListener(std::string_view type, const EventListener& listener, bool useCapture = false);
    bool hasEventListener(std::string_view type) const;
    // Calls the listeners of event.type on this object; answers true (no default actions to cancel).
    bool dispatchEvent(Event& event);

private:
    struct Entry {
        std::string type;
        EventListener listener;
        bool useCapture = false;
        int priority = 0;
        bool removed = false;
    };
    void insertEntry(Entry&& e);
    void compact();
    std::vector<Entry> entries_;
    std::vector<Entry> pending_;
    int dispatching_ = 0;
};

}  // namespace platform
