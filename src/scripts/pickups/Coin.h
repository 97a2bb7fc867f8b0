#pragma once
#include <cstdint>

#include "engine/behavior/ScriptClass.h"

namespace tessark::models::actor {
class Collision;
}

namespace scripts::pickups {

// Which sound a collected coin makes on channel 5.
enum class CoinSound : std::uint8_t { None, IfSoundOn, Always };

// One coin type: what it pays, how it appears and how it homes on the ship.
struct CoinRow {
    int typeID;
    double bonus;        // paid into "score" (and "bounty") when collected
    double popScale;     // grows from nothing to this scale in 0.2 s
    double shrinkScale;  // from 200 ms on, shrinks to this scale over 2 s
    double dropSpeed;    // falls at this y speed from creation; 0: still until the first homing step
    double homingBox;    // half-size of the box around the ship that pulls it in; 0: always homes
    bool feedsCombo;     // each creation adds to the combo chain and refills its timer
    bool paysBounty;
    bool decays;         // from 200 ms the bonus falls by 1 every 100 ms down to 2
    bool companions;     // brings two coins 847 beside it
    CoinSound sound;
    double declaredSpeed;  // the "speed" attribute's default before init
};

// The row of a coin type; null for any other type.
const CoinRow* coinRow(int typeID);

// The shared coin: pops in, falls or homes on the ship's centre at a growing speed,
// pays when the ship touches it and is recycled once collected or outside the band.
class Coin : public tessark::behavior::ActorScript {
public:
    Coin(const CoinRow& row, tessark::models::Actor* actor, tessark::Engine* engine);

    double _kill = 0;
    double _bonus = 0;
    double _speed = 0;
    double _velocity = 0;  // declared for the game data; unused

    void init() override;

    static constexpr int SHIP_GROUP = 0;
    static constexpr int COMPANION = 847;
    static constexpr int PICKUP_SOUND = 853;
    static constexpr int SOUND_CHANNEL = 5;

private:
    using Self = std::shared_ptr<Coin>;

    void setKill(double v);
    void setBonus(double v);
    void setSpeed(double v);
    void createCompanions();
    void scheduleHoming(const Self& self);
    void scheduleShrink(const Self& self);
    void scheduleDecay(const Self& self);
    void home();
    void decay();
    void recycleCheck();
    void bandExit();
    void collect(tessark::models::actor::Collision* c);

    const CoinRow& row_;
};

}  // namespace scripts::pickups
