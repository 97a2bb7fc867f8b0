/*
 * Defines a platform-service event as a numeric code plus one text payload. Each code's hundreds
 * digit equals its kind constant in EventMaster: 1xx for advertising, 3xx for game center, 4xx for
 * keyboard.
 */
#pragma once
#include <cstdint>
#include <string>

namespace tessark::event {

// One event of a platform service (advertising, game center, on-screen keyboard).
class TessarkEvent {
public:
    static constexpr std::int32_t AD_USER_OPEN = 100;
    static constexpr std::int32_t AD_USER_CLOSE = 101;
    static constexpr std::int32_t AD_LOADED = 102;
    static constexpr std::int32_t AD_FAILED = 103;
    static constexpr std::int32_t GAME_CENTER_READY = 300;
    static constexpr std::int32_t GAME_CENTER_SCORE = 301;
    static constexpr std::int32_t GAME_CENTER_ACHIEVEMENT = 302;
    static constexpr std::int32_t GAME_CENTER_ACHIEVEMENT_RESET = 303;
    static constexpr std::int32_t GAME_CENTER_READY_FAIL = 304;
    static constexpr std::int32_t GAME_CENTER_SCORE_FAIL = 305;
    static constexpr std::int32_t GAME_CENTER_ACHIEVEMENT_FAIL = 306;
    static constexpr std::int32_t GAME_CENTER_ACHIEVEMENT_RESET_FAIL = 307;
    static constexpr std::int32_t KEYBOARD_EVENT = 400;
    static constexpr std::int32_t KEYBOARD_DONE = 401;
    static constexpr std::int32_t KEYBOARD_SHOW = 402;
    static constexpr std::int32_t KEYBOARD_HIDE = 403;

    std::int32_t type = 0;
    // Handed by pointer to listeners of the game-center and keyboard kinds; advertising listeners
    // get null instead.
    std::string data1;

    // The payload defaults to empty, so events that carry no text need only a code.
    explicit TessarkEvent(std::int32_t code, std::string payload = "") : type(code), data1(std::move(payload)) {}
};

}  // namespace tessark::event
