#pragma once
#include <span>

#include "engine/behavior/ScriptClass.h"
#include "scripts/enemies/Enemy.h"

namespace scripts {

// The four small enemies of the formation generators: the standard template
// values, two timed self-aiming shots, and an entry path of their own.
class FormationEnemy : public Enemy {
public:
    // A dive toward x 512 when diagonal is empty; else the diagonal path, mirrored by side.
    FormationEnemy(tessark::models::Actor* actor, tessark::Engine* engine, std::span<const VelocityStep> diagonal);
    void init() override;

private:
    void dive();
    void diagonalEntry();
    std::span<const VelocityStep> diagonal_;
};

#define ONDRIC_FORMATION_ENEMY(ID)                                                    \
    class ActorEvents_##ID : public FormationEnemy {                                  \
        TESSARK_SCRIPT(ActorEvents_##ID)                                              \
        ActorEvents_##ID(int, tessark::models::Actor* actor, tessark::Engine* engine); \
    };
ONDRIC_FORMATION_ENEMY(841)
ONDRIC_FORMATION_ENEMY(837)
ONDRIC_FORMATION_ENEMY(833)
ONDRIC_FORMATION_ENEMY(829)
#undef ONDRIC_FORMATION_ENEMY

}  // namespace scripts
