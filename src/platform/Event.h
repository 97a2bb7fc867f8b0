/*
 * Carries one event: its type string, whether it bubbles or can be cancelled, and the dispatchers
 * it was aimed at and is passing through; the constants name the types the display tree and the
 * input pump send.
 */
#pragma once
#include <string>

namespace platform {

class EventDispatcher;

// A framework event. Input events (keyboard, mouse, gamepad) derive from it.
class Event {
public:
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* ADDED = "added";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* RESIZE = "resize";

    explicit Event(std::string type_, bool bubbles_ = false, bool cancelable_ = false)
        : type(std::move(type_)), bubbles(bubbles_), cancelable(cancelable_) {}
    virtual ~Event() = default;

    std::string type;
    bool bubbles = false;
    bool cancelable = false;
    // dispatchEvent fills this with the receiving dispatcher only when it is still null.
    EventDispatcher* target = nullptr;
    EventDispatcher* currentTarget = nullptr;
};

}  // namespace platform
