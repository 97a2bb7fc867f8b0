#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/event/EventMaster.h"

namespace tessark::event {

// One script's interest in platform-service events of one kind and code.
class NativeListener {
public:
    // The script's handler: given the event's text, or null for advertising events.
    using Fn = std::shared_ptr<std::function<void(const std::string* data1)>>;

    Fn fn;
    std::int32_t type = 0;
    std::int32_t metaType = 0;

    NativeListener(std::int32_t kind, std::int32_t code, Fn handler) : fn(std::move(handler)), type(code), metaType(kind) {}
    virtual ~NativeListener() = default;

    // Hands the queued events of this kind and code to the handler, in queue order.
    // A null handler fails with "Null Function Pointer".
    virtual void checkEvents(EventMaster& queue);
};

}  // namespace tessark::event
