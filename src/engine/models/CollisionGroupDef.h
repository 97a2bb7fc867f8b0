#pragma once

namespace tessark::models {

// Two groups whose members collide; the pair has no direction.
class CollisionGroupDef {
public:
    CollisionGroupDef(int group1, int group2) : group1(group1), group2(group2) {}
    int group1;
    int group2;
};

}  // namespace tessark::models
