#pragma once
// The script classes of the coins, pop-ups, bonus texts, timer rings and
// collected-bonus effects: each type is a thin class over its shared component
// that only picks its row (the game data names the classes).
#include "scripts/pickups/BonusText.h"
#include "scripts/pickups/Coin.h"
#include "scripts/pickups/CollectedBonus.h"
#include "scripts/pickups/Popups.h"
#include "scripts/pickups/TimerRing.h"
#include "scripts/shots/RowScript.h"

namespace scripts::pickups {

ONDRIC_ROW_SCRIPT(Coin, coinRow, 731)
ONDRIC_ROW_SCRIPT(Coin, coinRow, 733)
ONDRIC_ROW_SCRIPT(Coin, coinRow, 847)
ONDRIC_ROW_SCRIPT(Coin, coinRow, 849)

ONDRIC_ROW_SCRIPT(ComboPopup, comboPopupRow, 144)
ONDRIC_ROW_SCRIPT(ComboPopup, comboPopupRow, 146)
ONDRIC_ROW_SCRIPT(ComboPopup, comboPopupRow, 148)
ONDRIC_ROW_SCRIPT(ComboPopup, comboPopupRow, 265)

ONDRIC_ROW_SCRIPT(BonusText, bonusTextRow, 988)
ONDRIC_ROW_SCRIPT(BonusText, bonusTextRow, 995)

ONDRIC_ROW_SCRIPT(TimerRing, timerRingRow, 986)
ONDRIC_ROW_SCRIPT(TimerRing, timerRingRow, 992)

ONDRIC_ROW_SCRIPT(CollectedBonus, collectedBonusRow, 134)
ONDRIC_ROW_SCRIPT(CollectedBonus, collectedBonusRow, 136)
ONDRIC_ROW_SCRIPT(CollectedBonus, collectedBonusRow, 138)
ONDRIC_ROW_SCRIPT(CollectedBonus, collectedBonusRow, 140)
ONDRIC_ROW_SCRIPT(CollectedBonus, collectedBonusRow, 142)

// Registers the pickups' script classes by name.
void registerPickupClasses();

}  // namespace scripts::pickups
