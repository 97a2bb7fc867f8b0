#pragma once
#include <array>

#include "engine/behavior/ScriptClass.h"

namespace scripts::design {

// Flashes its actor almost white for 50 ms when a main-gun, secondary-gun or pod shot
// hits it; a new flash can start 100 ms after the last one began.
class Design_477_477_blink : public tessark::behavior::ActorScript {
    TESSARK_SCRIPT(Design_477_477_blink)
    using ActorScript::ActorScript;

    double _blink = 0;  // 1 while a flash started less than 100 ms ago
    tessark::models::Actor* _Actor = nullptr;

    struct Flash {
        int group;  // collision group of the hitting shot
        double brightness;
    };
    static constexpr std::array<Flash, 3> FLASHES = {{{9, 99}, {20, 90}, {16, 90}}};
    static constexpr double FLASH_MS = 50;
    static constexpr double REARM_MS = 100;

    void init() override;

private:
    void hit(const Flash& flash, tessark::models::Actor* other);
    void setBlink(double value);
};

// A scene behaviour of the same family that does nothing.
class Design_477_477_filtercalled : public tessark::behavior::SceneScript {
    TESSARK_SCRIPT(Design_477_477_filtercalled)
    using SceneScript::SceneScript;
};

}  // namespace scripts::design
