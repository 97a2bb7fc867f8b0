#pragma once
#include <array>

#include "engine/behavior/ScriptClass.h"

namespace scripts {

// Scene 23, the menu: clears the last mission's score state, saves, starts the music
// and the chosen screen filter, names the ship by its loadout and reloads on "Key 0".
class SceneEvents_23 : public tessark::behavior::SceneScript {
    TESSARK_SCRIPT(SceneEvents_23)
    using SceneScript::SceneScript;

    struct ShipName {
        int front, rear, drones;  // "FSlot", "Bslot", "Dslot"
        const char* name;
        double x;
    };
    static const std::array<ShipName, 27> SHIP_NAMES;

    static constexpr int MENU_SCENE = 23;
    static constexpr const char* SAVE_NAME = "mySave";
    static constexpr int MUSIC = 562;
    static constexpr int MUSIC_CHANNEL = 15;
    static constexpr double MUSIC_VOLUME = 0.7;
    static constexpr int NAME_FONT = 887;
    static constexpr double NAME_Y = 595;

    void init() override;

private:
    void drawShipName(tessark::graphics::G& g);
};

}  // namespace scripts
