#pragma once
#include "engine/behavior/ScriptClass.h"
#include "scripts/shots/RowScript.h"

namespace scripts {

// The wingmen 534, 448 (left of the ship) and 450 (right, the shield wingman).
struct WingmanRow {
    int typeID;
    const char* creationAttribute;  // set to 30 at creation
    double pushRightBelow, pushLeftAbove;  // formation band, from "x of ship"
    double rest[3];                        // formation rest points, from "x of ship"
    int torpedoLayer;                      // of the torpedo on "action1"
    double edge;                           // x kept at least (left side) or at most (right side) this
    bool rightSide;
    bool torpedoVolley;  // a torpedo of its own every 1.5 s
    bool shield;         // shield regeneration, glow and its published position
};

const WingmanRow* wingmanRow(int typeID);

// A wingman flies in formation for 10 s, fires while the ship fires, launches
// torpedoes on "action1" while a bay is ready, then dives away and leaves at 14 s.
class Wingman : public tessark::behavior::ActorScript {
public:
    Wingman(const WingmanRow& row, tessark::models::Actor* actor, tessark::Engine* engine);

    double _follow = 0;
    double _guncd = 0;
    double _speed = 0;
    double _lasercd = 0;
    double _Levynebopravy = 0;
    double _Torpedoreload = 0;

    void init() override;

    static constexpr int SHOT = 452;
    static constexpr int TORPEDO = 25;
    static constexpr int SHIELD_GLOW = 454;

private:
    using Self = std::shared_ptr<Wingman>;

    void registerTimers(const Self& self);
    void formation();
    void keepInBand();
    void gun();
    void torpedo();
    void animate();
    void edgeLimit();
    void breakOff(const Self& self);
    void regenerateShield();

    const WingmanRow& row_;
};

#define ONDRIC_WINGMAN(N) ONDRIC_ROW_SCRIPT(Wingman, wingmanRow, N)

ONDRIC_WINGMAN(448)
ONDRIC_WINGMAN(450)
ONDRIC_WINGMAN(534)

#undef ONDRIC_WINGMAN

}  // namespace scripts
