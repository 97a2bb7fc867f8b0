#pragma once
#include <string>
#include <vector>

#include "engine/behavior/ScriptClass.h"

namespace tessark::graphics {
class G;
}

namespace scripts::pickups {

// One text a bonus pop-up draws, from its actor's top-left corner; null text: the amount.
struct BonusTextPart {
    const char* text;
    double x, y;
};

// One chain that pays out through a text pop-up.
struct BonusTextRow {
    int typeID;
    const std::string& chain;  // the chain's length, cleared when paid
    const std::string& bonus;  // the amount taken over from the chain
    bool squared;              // pays bonus squared, else bonus times 10
    int fontID;
    std::vector<BonusTextPart> parts;
};

// The row of a bonus text type; null for any other type.
const BonusTextRow* bonusTextRow(int typeID);

// Ends a chain: takes its length over, pays what it is worth 20 ms later and shows
// "+" and the amount, rising and fading out over three seconds.
class BonusText : public tessark::behavior::ActorScript {
public:
    BonusText(const BonusTextRow& row, tessark::models::Actor* actor, tessark::Engine* engine)
        : ActorScript(0, actor, engine), row_(row) {}

    double _opacity = 100;  // of the drawn text, in percent
    double _bvalue = 0;     // the amount paid and shown

    void init() override;

private:
    void setOpacity(double v);
    void takeValue();
    void draw(tessark::graphics::G& g);

    const BonusTextRow& row_;
    std::string amountText_ = "0";
};

}  // namespace scripts::pickups
