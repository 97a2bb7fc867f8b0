/*
 * Runs the score pop-up and the combo pop-ups. Each pays into game attributes when it starts, then
 * runs the shared rise-and-fade routine that recycles its actor. comboPopupRow looks up a combo
 * type in a four-row table. ComboPopup::init sets the combo window, adds one to the combo count
 * and, for one second, to the combo time. It then raises the multiplier and pays the raised
 * multiplier times its factor.
 */
#include "scripts/pickups/Popups.h"

#include <array>

#include "engine/behavior/TimedTask.h"
#include "engine/models/actor/Actor.h"
#include "platform/Tween.h"
#include "scripts/GameScript.h"
#include "scripts/shots/RowScript.h"

namespace scripts::pickups {

using runtime::Value;
using tessark::behavior::Script;
using tessark::behavior::TimedTask;

namespace {

// The rows are ordered by strength rather than by type ID: a longer combo window comes with a
// larger multiplier step and score factor.
constexpr std::array<ComboPopupRow, 4> ROWS{{
    {146, 1.1, 0.2, 50},
    {144, 1.2, 0.3, 100},
    {148, 1.3, 0.4, 150},
    {265, 1.5, 0.5, 250},
}};

constexpr double SCORE_POPUP_POINTS = 10;
constexpr double RISE_SPEED = -3;
constexpr double FADE_MS = 400;
constexpr double FADE_SECONDS = 0.5;
// The fade runs from 400 ms to 900 ms, so the actor is fully faded before it is recycled at 1100
// ms.
constexpr double RECYCLE_MS = 1100;
constexpr double COMBO_SECOND_MS = 1000;

const std::string SCORE = "score";
const std::string MULTIPLIER = "Multipier";
const std::string COMBO_WINDOW = "Ctime";
const std::string COMBO_TIME = "Combo Time";
const std::string COMBO_COUNT = "Combo Count";

// What every pop-up does after paying: rises at full opacity, fades out from 400 ms
// and is recycled at 1100 ms.
void riseAndFade(tessark::behavior::ActorScript& s) {
    tessark::models::Actor* actor = s.actor;
    actor->fadeTo(1, 0.1, platform::Elastic::easeIn);
    actor->setYVelocity(RISE_SPEED);
    s.runLater(FADE_MS, [actor](TimedTask&) { actor->fadeTo(0, FADE_SECONDS, platform::Quad::easeOut); }, actor);
    // Only the recycle task needs the script, and capturing it by shared pointer keeps it alive
    // until then; the fade task needs only the actor.
    auto self = std::static_pointer_cast<Script>(s.shared_from_this());
    s.runLater(RECYCLE_MS, [self, actor](TimedTask&) { self->recycleActor(actor); }, actor);
}

}  // namespace

const ComboPopupRow* comboPopupRow(int typeID) { return findRow(ROWS, typeID); }

void ActorEvents_263::init() {
    addToGameNumber(*this, SCORE, SCORE_POPUP_POINTS);
    riseAndFade(*this);
}

void ComboPopup::init() {
    setGameAttribute(COMBO_WINDOW, Value(row_.comboWindow));
    auto self = std::static_pointer_cast<ComboPopup>(shared_from_this());
    // This task is scheduled before the increment below and takes back this pop-up's unit of combo
    // time 1000 ms later.
    runLater(COMBO_SECOND_MS, [self](TimedTask&) { addToGameNumber(*self, COMBO_TIME, -1); }, actor);
    addToGameNumber(*this, MULTIPLIER, row_.multiplier);
    addToGameNumber(*this, COMBO_TIME, 1);
    addToGameNumber(*this, COMBO_COUNT, 1);
    // The multiplier is read after it was raised. With "Multipier" at 2, type 144 raises it to 2.2
    // and pays 2.2 × 100 = 220 points.
    addToGameNumber(*this, SCORE, gameNumber(*this, MULTIPLIER) * row_.scoreFactor);
    riseAndFade(*this);
}

}  // namespace scripts::pickups
