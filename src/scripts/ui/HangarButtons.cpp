#include "scripts/ui/HangarButtons.h"

#include "platform/Tween.h"
#include "scripts/ui/MenuButtonLook.h"

namespace scripts {

using runtime::Value;

namespace {

constexpr double GROWN = 1.1;
constexpr double GROW_SECONDS = 0.2;

// The value written is not always the part's number: the first two front weapons
// and the last two rear weapons write each other's numbers. The hangar pictures
// map them back.
const std::array<HangarButton::Row, 9> ROWS = {{
    {947, "f1unlock", "FSlot", 2},
    {949, "f2unlock", "FSlot", 1},
    {951, "f3unlock", "FSlot", 3},
    {953, "s1unlock", "Bslot", 1},
    {955, "s2unlock", "Bslot", 3},
    {957, "s3unlock", "Bslot", 2},
    {959, "d1unlock", "Dslot", 1},
    {961, "d2unlock", "Dslot", 2},
    {963, "d3unlock", "Dslot", 3},
}};

const std::string LOCKED = "locked";
const std::string IDLE = "idle";
const std::string ACTIVE = "active";

}  // namespace

const HangarButton::Row* hangarButtonRow(int typeID) { return findRow(ROWS, typeID); }

bool HangarButton::available() { return getGameAttribute(row_.unlockFlag) == Value(1); }
// An unset slot holds no part.
bool HangarButton::chosen() { return getGameAttribute(row_.slot) == Value(row_.value); }

void HangarButton::init() {
    _customEvent_act();
    ui::everyStep(*this, [](HangarButton& b) { b.growUnderPointer(); });
    ui::everyStep(*this, [](HangarButton& b) { b.choose(); });
}

void HangarButton::_customEvent_act() { actor->setAnimation(available() ? IDLE : LOCKED); }

// One growth per entry of the pointer; away from it the shrink is asked for on
// every step.
void HangarButton::growUnderPointer() {
    if (actor->isMouseOver()) {
        if (_grown) return;
        actor->growTo(GROWN, GROWN, GROW_SECONDS, platform::Quad::easeIn);
        _grown = true;
    } else {
        actor->growTo(1, 1, GROW_SECONDS, platform::Quad::easeOut);
        _grown = false;
    }
    propertyChanged("_grown", Value(_grown));
}

// A locked part that is chosen still shows "active"; only available parts fall
// back to "idle".
void HangarButton::choose() {
    if (chosen()) actor->setAnimation(ACTIVE);
    if (actor->isMousePressed() && available()) setGameAttribute(row_.slot, Value(row_.value));
    if (!chosen() && available()) actor->setAnimation(IDLE);
}

#define ONDRIC_HANGAR_TABLE(N) \
    TESSARK_SCRIPT_TABLE(ActorEvents_##N, "scripts.ActorEvents_" #N, table) { table.attr("grown", &HangarButton::_grown); }
ONDRIC_HANGAR_TABLE(949)
ONDRIC_HANGAR_TABLE(951)
ONDRIC_HANGAR_TABLE(953)
ONDRIC_HANGAR_TABLE(955)
ONDRIC_HANGAR_TABLE(957)
ONDRIC_HANGAR_TABLE(959)
ONDRIC_HANGAR_TABLE(961)
ONDRIC_HANGAR_TABLE(963)
#undef ONDRIC_HANGAR_TABLE

// Only the first front weapon answers "act"; no script sends it.
TESSARK_SCRIPT_TABLE(ActorEvents_947, "scripts.ActorEvents_947", table) {
    table.attr("grown", &HangarButton::_grown).event("act", &HangarButton::_customEvent_act);
}

}  // namespace scripts
