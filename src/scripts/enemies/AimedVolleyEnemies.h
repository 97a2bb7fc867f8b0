#pragma once
#include "engine/behavior/ScriptClass.h"
#include "scripts/enemies/Enemy.h"

namespace scripts {

// Enemies whose volleys aim once at the ship and fire three parallel shots 100 ms apart.
class AimedVolleyEnemy : public Enemy {
public:
    AimedVolleyEnemy(tessark::models::Actor* actor, tessark::Engine* engine, const EnemyRow& row, int shot)
        : Enemy(actor, engine, row), shot_(shot) {}

protected:
    void volleyAt(int time);

private:
    void fireVolleyShot();
    int shot_;
};

// The sweeping enemy: sweeps in from the side of the band it stands on, drifts, then sinks.
class ActorEvents_787 : public AimedVolleyEnemy {
    TESSARK_SCRIPT(ActorEvents_787)
    ActorEvents_787(int, tessark::models::Actor* actor, tessark::Engine* engine);
    void init() override;
};

// The diving enemy: dives, hovers and sinks again, drifting toward x 512.
class ActorEvents_785 : public AimedVolleyEnemy {
    TESSARK_SCRIPT(ActorEvents_785)
    ActorEvents_785(int, tessark::models::Actor* actor, tessark::Engine* engine);
    void init() override;
};

}  // namespace scripts
