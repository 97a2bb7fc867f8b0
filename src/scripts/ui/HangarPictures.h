#pragma once
#include <array>

#include "engine/behavior/ScriptClass.h"
#include "scripts/shots/RowScript.h"

namespace scripts {

// A hangar picture of one chosen part: its animation follows its slot, named by
// the number of the part's button (which is not always the value in the slot).
class SlotPicture : public tessark::behavior::ActorScript {
public:
    struct Row {
        int typeID;
        const char* slot;
        std::array<int, 3> partOfValue;  // the part shown for slot values 1, 2, 3
    };

    SlotPicture(const Row& row, tessark::models::Actor* actor, tessark::Engine* engine)
        : ActorScript(0, actor, engine), row_(row) {}

    void init() override;

private:
    const Row& row_;
};

const SlotPicture::Row* slotPictureRow(int typeID);

ONDRIC_ROW_SCRIPT(SlotPicture, slotPictureRow, 980)
ONDRIC_ROW_SCRIPT(SlotPicture, slotPictureRow, 982)
ONDRIC_ROW_SCRIPT(SlotPicture, slotPictureRow, 984)
ONDRIC_ROW_SCRIPT(SlotPicture, slotPictureRow, 978)

// The hangar's picture of the whole ship, chosen by the front and rear weapon slots.
class ActorEvents_945 : public tessark::behavior::ActorScript {
    TESSARK_SCRIPT(ActorEvents_945)
    using ActorScript::ActorScript;

    // Declared for the game data; unused.
    double _podCD = 0;
    double _secondaryCD = 0;
    double _mainCD = 0;

    void init() override;

private:
    void showShip();
};

}  // namespace scripts
