#pragma once
#include "engine/behavior/ScriptClass.h"

namespace scripts::pickups {

// The score pop-up: pays a fixed 10 points, rises and fades.
class ActorEvents_263 : public tessark::behavior::ActorScript {
    TESSARK_SCRIPT(ActorEvents_263)
    using ActorScript::ActorScript;

    void init() override;
};

// One combo pop-up type: the combo window it opens, its multiplier step and score factor.
struct ComboPopupRow {
    int typeID;
    double comboWindow;  // "Ctime"
    double multiplier;   // added to "Multipier"
    double scoreFactor;  // paid times the raised multiplier
};

// The row of a combo pop-up type; null for any other type.
const ComboPopupRow* comboPopupRow(int typeID);

// The combo pop-up: raises the multiplier, counts itself in the combo chain for one
// second, pays with the raised multiplier, then rises and fades like the score pop-up.
class ComboPopup : public tessark::behavior::ActorScript {
public:
    ComboPopup(const ComboPopupRow& row, tessark::models::Actor* actor, tessark::Engine* engine)
        : ActorScript(0, actor, engine), row_(row) {}

    void init() override;

private:
    const ComboPopupRow& row_;
};

}  // namespace scripts::pickups
