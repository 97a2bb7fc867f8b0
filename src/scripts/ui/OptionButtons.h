#pragma once
#include <array>

#include "engine/behavior/ScriptClass.h"
#include "scripts/shots/RowScript.h"

namespace scripts {

// The music and sound switches: "on"/"off" from their option, a click flips it.
// The music switch rebuilds the scene, which is what applies the new setting.
class OptionSwitch : public tessark::behavior::ActorScript {
public:
    struct Row {
        int typeID;
        const char* option;  // game attribute: 1 on, 0 off
        bool reloadsScene;
    };

    OptionSwitch(const Row& row, tessark::models::Actor* actor, tessark::Engine* engine)
        : ActorScript(0, actor, engine), row_(row) {}

    void init() override;

private:
    const Row& row_;
    void showOption();
    void flipOnClick();
};

const OptionSwitch::Row* optionSwitchRow(int typeID);

ONDRIC_ROW_SCRIPT(OptionSwitch, optionSwitchRow, 577)
ONDRIC_ROW_SCRIPT(OptionSwitch, optionSwitchRow, 575)

// Full screen or window, switched on a click; nothing is stored.
class ActorEvents_573 : public tessark::behavior::ActorScript {
    TESSARK_SCRIPT(ActorEvents_573)
    using ActorScript::ActorScript;

    void init() override;
};

// Quit: on the press, the game is saved and the program ends.
class ActorEvents_571 : public tessark::behavior::ActorScript {
    TESSARK_SCRIPT(ActorEvents_571)
    using ActorScript::ActorScript;

    double _delay = 0;  // declared for the game data; unused

    static constexpr const char* SAVE_NAME = "mySave";

    void init() override;
};

// The screen filter: a click steps "filter" through none, bloom and sepia; the
// effect follows 200 ms later.
class ActorEvents_1056 : public tessark::behavior::ActorScript {
    TESSARK_SCRIPT(ActorEvents_1056)
    using ActorScript::ActorScript;

    void init() override;
    // Puts the effect that "filter" names over the screen.
    void _customEvent_filt();

private:
    void cycleOnClick();
    void showFilter();
};

}  // namespace scripts
