#pragma once
#include "engine/behavior/ScriptClass.h"

namespace scripts::ui {

// What finishing one mission books: its last and best scores and two unlock flags.
struct MissionResultsRow {
    int typeID;
    const char* last;
    const char* best;
    const char* unlock1;
    const char* unlock2;
};

// The row of a results actor type; null for any other type.
const MissionResultsRow* missionResultsRow(int typeID);

// Made by a boss at the end of its death chain: books the mission's score and
// unlocks, then returns to the menu.
class MissionResults : public tessark::behavior::ActorScript {
public:
    MissionResults(const MissionResultsRow& row, tessark::models::Actor* actor, tessark::Engine* engine)
        : ActorScript(0, actor, engine), row_(row) {}

    static constexpr int MENU_SCENE = 23;

    void init() override;

private:
    void book();
    void keepBest();
    void returnToMenu();
    void switchToMenu();

    const MissionResultsRow& row_;
};

}  // namespace scripts::ui
