#pragma once
#include <array>

#include "engine/behavior/ScriptClass.h"

namespace scripts::design {

// Pays each combo threshold once while the combo window is open: a collected-bonus
// effect above the ship and a fixed score. A closed window re-arms every threshold.
class Design_65_65_Combos : public tessark::behavior::SceneScript {
    TESSARK_SCRIPT(Design_65_65_Combos)
    using SceneScript::SceneScript;

    // Paid flags: 0 not yet paid, 1 paid.
    double _neopakovat = 0;
    double _neopakovat5x = 0;
    double _neopakovat8x = 0;
    double _Neopakovat10x = 0;
    double _neopakovatsl = 0;

    struct Reward {
        int count;  // "Combo Count" that pays
        double Design_65_65_Combos::*flag;
        const char* flagName;
        int effect;  // actor type of the collected-bonus effect
        double score;
    };
    static const std::array<Reward, 5> REWARDS;
    static constexpr double EFFECT_DX = -20;
    static constexpr double EFFECT_DY = -150;

    void init() override;

private:
    void step();
    void setFlag(double Design_65_65_Combos::*flag, const char* name, double value);
};

}  // namespace scripts::design
