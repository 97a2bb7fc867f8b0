/*
 * Holds queued platform-service events in a map from kind constant to a list of shared event
 * pointers. Each add method appends to the list of its kind, creating the list if it is missing.
 * Listeners read these lists by kind, and clear() empties them all while keeping the keys.
 */
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/event/TessarkEvent.h"

namespace tessark::event {

// The queue of platform-service events, one list per kind.
class EventMaster {
public:
    static constexpr std::int32_t TYPE_ADS = 1;
    static constexpr std::int32_t TYPE_GAMECENTER = 3;
    static constexpr std::int32_t TYPE_KEYBOARD = 4;

    using EventList = std::vector<std::shared_ptr<TessarkEvent>>;
    // Keyed by the TYPE_ constants; a listener whose kind has no key here finds nothing.
    std::map<std::int32_t, EventList> eventTable;

    EventMaster();
    virtual ~EventMaster() = default;

    // Empties every kind's list (the lists stay).
    virtual void clear();
    virtual void addKeyboardEvent(std::shared_ptr<TessarkEvent> event) { eventTable[TYPE_KEYBOARD].push_back(std::move(event)); }
    virtual void addGameCenterEvent(std::shared_ptr<TessarkEvent> event) { eventTable[TYPE_GAMECENTER].push_back(std::move(event)); }
    virtual void addAdEvent(std::shared_ptr<TessarkEvent> event) { eventTable[TYPE_ADS].push_back(std::move(event)); }
};

}  // namespace tessark::event
