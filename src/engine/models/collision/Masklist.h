#pragma once
#include <memory>
#include <vector>

#include "engine/models/collision/Hitbox.h"

namespace tessark::models::collision {

// Several masks tested as one. Its own box is the members' bounding box; tests
// use only the members.
class Masklist : public Hitbox {
public:
    using MaskRef = std::shared_ptr<Mask>;

    // Every member must be a Hitbox or derived from one (see update).
    explicit Masklist(const std::vector<MaskRef>& masks = {});

    std::vector<MaskRef> _masks;
    int _count = 0;

    void update() override;
    void assignTo(Actor* actor) override;
    bool collideMasklist(Masklist* other) override;
    bool collide(Mask* other) override;

    virtual int get_count() const { return _count; }
    // The member at index modulo the count; null for a negative index or an empty list.
    virtual Mask* getMask(int index = 0) const;
    virtual void removeAll();
    // Removes the member at index modulo the count; a negative index removes nothing.
    virtual void removeAt(int index = 0);
    virtual MaskRef remove(const MaskRef& mask);
    virtual MaskRef add(const MaskRef& mask);

private:
    void eraseAt(std::size_t i);
};

}  // namespace tessark::models::collision
