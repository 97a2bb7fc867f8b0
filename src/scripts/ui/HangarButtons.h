#pragma once
#include <array>

#include "engine/behavior/ScriptClass.h"
#include "scripts/shots/RowScript.h"

namespace scripts {

// A hangar part button: locked, available or chosen, grows under the pointer, and
// a press on an available part writes its value into its slot ("FSlot", "Bslot"
// or "Dslot"). The buttons poll the slots, so choosing one needs no message.
class HangarButton : public tessark::behavior::ActorScript {
public:
    struct Row {
        int typeID;
        const char* unlockFlag;
        const char* slot;
        int value;
    };

    HangarButton(const Row& row, tessark::models::Actor* actor, tessark::Engine* engine)
        : ActorScript(0, actor, engine), row_(row) {}

    bool _grown = false;

    void init() override;
    // Shows "idle" when the part is available, "locked" otherwise.
    void _customEvent_act();

private:
    const Row& row_;
    bool available();
    bool chosen();
    void growUnderPointer();
    void choose();
};

const HangarButton::Row* hangarButtonRow(int typeID);

#define ONDRIC_HANGAR_BUTTON(N) ONDRIC_ROW_SCRIPT(HangarButton, hangarButtonRow, N)
ONDRIC_HANGAR_BUTTON(947)
ONDRIC_HANGAR_BUTTON(949)
ONDRIC_HANGAR_BUTTON(951)
ONDRIC_HANGAR_BUTTON(953)
ONDRIC_HANGAR_BUTTON(955)
ONDRIC_HANGAR_BUTTON(957)
ONDRIC_HANGAR_BUTTON(959)
ONDRIC_HANGAR_BUTTON(961)
ONDRIC_HANGAR_BUTTON(963)
#undef ONDRIC_HANGAR_BUTTON

}  // namespace scripts
