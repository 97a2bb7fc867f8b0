/*
 * A rising, fading pop-up that ends a combo or graze chain. `init` copies the chain length into
 * the bonus attribute, then timers compute the amount at 20 ms, add it to "score" at 40 ms and
 * recycle the actor at 3000 ms. A draw listener paints the row's text parts at the current
 * opacity, which a 10 ms timer lowers by 0.3 each step.
 */
#include "scripts/pickups/BonusText.h"

#include <array>

#include "engine/behavior/TimedTask.h"
#include "engine/graphics/G.h"
#include "engine/models/actor/Actor.h"
#include "platform/Tween.h"
#include "runtime/NumberFormat.h"
#include "scripts/GameScript.h"
#include "scripts/shots/RowScript.h"

namespace scripts::pickups {

using runtime::Value;
using tessark::behavior::TimedTask;

namespace {

const std::string COMBO = "combo";
const std::string COMBO_BONUS = "bonus";
const std::string GRAZE_COMBO = "grazecombo";
const std::string GRAZE_BONUS = "grazebonus";
const std::string SCORE = "score";

// The combo row pays its chain squared (7 pays 49); the graze row pays it times 10 (7 pays 70) and
// adds a "GRAZE" label 15 px lower.
const std::array<BonusTextRow, 2> ROWS{{
    {988, COMBO, COMBO_BONUS, true, 994, {{"+", 0, 0}, {nullptr, 10, 0}}},
    {995, GRAZE_COMBO, GRAZE_BONUS, false, 977, {{"+", -30, 0}, {nullptr, -25, 0}, {"GRAZE", -40, 15}}},
}};

constexpr double RISE_SPEED = -10;
constexpr double PICTURE_FADE_SECONDS = 4;
constexpr double VALUE_MS = 20;
constexpr double PAY_MS = 40;
constexpr double RECYCLE_MS = 3000;
constexpr double FADE_STEP_MS = 10;
constexpr double FADE_STEP = 0.3;
constexpr double GRAZE_POINTS = 10;

}  // namespace

const BonusTextRow* bonusTextRow(int typeID) { return findRow(ROWS, typeID); }

void BonusText::setOpacity(double v) {
    _opacity = v;
    propertyChanged("_opacity", Value(v));
}

void BonusText::init() {
    setOpacity(100);
    // `takeValue` reads this bonus attribute rather than the chain, so a chain that changes after
    // this point does not alter the payout.
    setGameAttribute(row_.bonus, getGameAttribute(row_.chain));
    actor->setYVelocity(RISE_SPEED);
    actor->fadeTo(0, PICTURE_FADE_SECONDS, platform::Linear::easeNone);
    auto self = std::static_pointer_cast<BonusText>(shared_from_this());
    // The amount is taken at 20 ms, before the payment at 40 ms reads `_bvalue`; if the payment
    // fired first it would add 0.
    runLater(VALUE_MS, [self](TimedTask&) { self->takeValue(); }, actor);
    runLater(PAY_MS, [self](TimedTask&) { addToGameNumber(*self, SCORE, self->_bvalue); }, actor);
    runLater(RECYCLE_MS, [self](TimedTask&) { self->recycleActor(self->actor); }, actor);
    // No lower bound: about 10 % is left when the pop-up goes.
    runPeriodically(FADE_STEP_MS, [self](TimedTask&) { self->setOpacity(self->_opacity - FADE_STEP); }, actor);
    addWhenDrawingListener(nullptr, [self](tessark::graphics::G* g, double, double, auto&) {
        // Draws only while the script is enabled and a graphics context is supplied.
        if (self->enabled() && g) self->draw(*g);
    });
}

// The amount is what the bonus attribute holds now, not at creation.
void BonusText::takeValue() {
    double bonus = gameNumber(*this, row_.bonus);
    _bvalue = row_.squared ? bonus * bonus : bonus * GRAZE_POINTS;
    propertyChanged("_bvalue", Value(_bvalue));
    amountText_ = runtime::numberToText(_bvalue);
    // Clearing the chain here makes the next chain start counting from 0.
    setGameAttribute(row_.chain, Value(0));
}

void BonusText::draw(tessark::graphics::G& g) {
    // Opacity is kept in percent; the graphics alpha takes 0 to 1.
    g.alpha = _opacity / 100;
    g.setFont(getFont(row_.fontID));
    for (const BonusTextPart& part : row_.parts)
        g.drawString(part.text ? std::string_view(part.text) : std::string_view(amountText_), part.x, part.y);
}

}  // namespace scripts::pickups
