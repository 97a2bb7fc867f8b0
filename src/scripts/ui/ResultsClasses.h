#pragma once
#include "scripts/shots/RowScript.h"
#include "scripts/ui/MissionResults.h"

namespace scripts::ui {

// Each results actor type keeps its own script class (the game data names it).
ONDRIC_ROW_SCRIPT(MissionResults, missionResultsRow, 997)
ONDRIC_ROW_SCRIPT(MissionResults, missionResultsRow, 999)
ONDRIC_ROW_SCRIPT(MissionResults, missionResultsRow, 1001)
ONDRIC_ROW_SCRIPT(MissionResults, missionResultsRow, 1003)

// Registers the script classes of the mission results, the level intro, the pause
// overlay and the continue button.
void registerResultsClasses();

}  // namespace scripts::ui
