#include "scripts/ui/HangarPictures.h"

#include "scripts/ui/MenuButtonLook.h"

namespace scripts {

using runtime::Value;

namespace {

const std::string DIGITS[] = {"", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

const std::array<SlotPicture::Row, 4> ROWS = {{
    {980, "FSlot", {2, 1, 3}},
    {982, "Bslot", {1, 3, 2}},
    {984, "Dslot", {1, 2, 3}},
    {978, "Dslot", {1, 2, 3}},
}};

}  // namespace

const SlotPicture::Row* slotPictureRow(int typeID) { return findRow(ROWS, typeID); }

// A slot that is unset or outside 1..3 leaves the picture as it is (at first, the
// sprite's own default).
void SlotPicture::init() {
    ui::everyStep(*this, [](SlotPicture& p) {
        Value slot = p.getGameAttribute(p.row_.slot);
        for (int v = 1; v <= 3; ++v)
            if (slot == Value(v)) p.actor->setAnimation(DIGITS[p.row_.partOfValue[v - 1]]);
    });
}

TESSARK_SCRIPT_TABLE(ActorEvents_980, "scripts.ActorEvents_980", table) { (void)table; }
TESSARK_SCRIPT_TABLE(ActorEvents_982, "scripts.ActorEvents_982", table) { (void)table; }
TESSARK_SCRIPT_TABLE(ActorEvents_984, "scripts.ActorEvents_984", table) { (void)table; }
TESSARK_SCRIPT_TABLE(ActorEvents_978, "scripts.ActorEvents_978", table) { (void)table; }

// ---- Ship picture ----

TESSARK_SCRIPT_TABLE(ActorEvents_945, "scripts.ActorEvents_945", table) {
    table.attr("podCD", &ActorEvents_945::_podCD)
        .attr("secondaryCD", &ActorEvents_945::_secondaryCD)
        .attr("mainCD", &ActorEvents_945::_mainCD);
}

void ActorEvents_945::init() {
    ui::everyStep(*this, [](ActorEvents_945& p) { p.showShip(); });
}

// Animation 3 × (front − 1) + rear, from the raw slot values; the drones play no part.
void ActorEvents_945::showShip() {
    Value front = getGameAttribute("FSlot");
    Value rear = getGameAttribute("Bslot");
    for (int f = 1; f <= 3; ++f)
        for (int r = 1; r <= 3; ++r)
            if (front == Value(f) && rear == Value(r)) actor->setAnimation(DIGITS[3 * (f - 1) + r]);
}

}  // namespace scripts
