/*
 * Books a finished mission in three timed steps tied to the results actor. At 2 s, book adds
 * "score" to "Totalscore", copies it into the last score and sets two unlock flags. At 2.5 s,
 * keepBest raises the best score if the last beats it, and at 3 s the game returns to the menu
 * scene. The order matters, because keepBest reads the last score that book wrote 500 ms earlier.
 */
#include "scripts/ui/MissionResults.h"

#include <array>

#include "engine/behavior/TimedTask.h"
#include "engine/models/actor/Actor.h"
#include "scripts/GameScript.h"
#include "scripts/shots/RowScript.h"

namespace scripts::ui {

using runtime::Value;
using tessark::behavior::TimedTask;

namespace {

// Mission 4's results unlock both M5 and M6; each other row unlocks the next mission and one more
// flag.
constexpr std::array<MissionResultsRow, 4> ROWS{{
    {997, "M1last", "M1best", "M2unlock", "f2unlock"},
    {999, "M2last", "M2best", "M3unlock", "s2unlock"},
    {1001, "M3last", "M3best", "M4unlock", "d2unlock"},
    {1003, "M4last", "M4best", "M5unlock", "M6unlock"},
}};

constexpr double BOOK_MS = 2000;
constexpr double BEST_MS = 2500;
constexpr double RETURN_MS = 3000;
constexpr double RETRY_MS = 10;
constexpr double LEAVE_SECONDS = 1;
constexpr double ENTER_SECONDS = 2;
constexpr std::uint32_t WHITE = 0xFFFFFFFF;

}  // namespace

const MissionResultsRow* missionResultsRow(int typeID) { return findRow(ROWS, typeID); }

void MissionResults::init() {
    actor->makeAlwaysSimulate();
    auto self = std::static_pointer_cast<MissionResults>(shared_from_this());
    runLater(BOOK_MS, [self](TimedTask&) { self->book(); }, actor);
    runLater(BEST_MS, [self](TimedTask&) { self->keepBest(); }, actor);
    runLater(RETURN_MS, [self](TimedTask&) { self->returnToMenu(); }, actor);
}

// Score gained after this step is not booked.
void MissionResults::book() {
    // Both values are read as numbers; for example, Totalscore 1200 and score 300 give 1500.
    setGameAttribute("Totalscore", Value(gameNumber(*this, "Totalscore") + gameNumber(*this, "score")));
    setGameAttribute(row_.last, getGameAttribute("score"));
    setGameAttribute(row_.unlock1, Value(true));
    setGameAttribute(row_.unlock2, Value(true));
}

// Only a strictly higher last score replaces the best; a missing one on either side changes nothing.
void MissionResults::keepBest() {
    Value last = getGameAttribute(row_.last);
    Value best = getGameAttribute(row_.best);
    // Example: last 800 and best 650 set best to 800, while last 650 with best 650 leaves it.
    if (last.isNull() || best.isNull()) return;
    if (attributeAsNumber(last, row_.last) > attributeAsNumber(best, row_.best))
        setGameAttribute(row_.best, getGameAttribute(row_.last));
}

// The engine ignores a switch while another transition runs: then ask again every
// step until one is accepted.
void MissionResults::returnToMenu() {
    if (!isTransitioning()) {
        switchToMenu();
        return;
    }
    auto self = std::static_pointer_cast<MissionResults>(shared_from_this());
    // Polls every 10 ms. Setting repeats to false after the switch stops the task, so the switch
    // runs once.
    runPeriodically(RETRY_MS, [self](TimedTask& retry) {
        if (self->isTransitioning()) return;
        retry.repeats = false;
        self->switchToMenu();
    }, actor);
}

void MissionResults::switchToMenu() {
    // Fades out over 1 s with the default colour, then in over 2 s from white.
    switchScene(MENU_SCENE, createFadeOut(LEAVE_SECONDS), createFadeIn(ENTER_SECONDS, WHITE));
}

}  // namespace scripts::ui
