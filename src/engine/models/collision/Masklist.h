#pragma once
#include <memory>
#include <vector>

#include "engine/models/collision/Mask.h"

namespace tessark::models::collision {

// Several masks tested as one: a hit on any member is a hit.
class Masklist : public Mask {
public:
    explicit Masklist(std::vector<std::shared_ptr<Mask>> masks = {});

    std::vector<std::shared_ptr<Mask>> _masks;

    void assignTo(Actor* actor) override;
    bool collide(Mask* other) override;
};

}  // namespace tessark::models::collision
