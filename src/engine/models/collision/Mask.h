#pragma once
#include <cstdint>
#include <string>

#include "platform/Rectangle.h"

namespace platform {
struct Point;
}
namespace tessark::models {
class Actor;
}

namespace tessark::models::collision {

class Masklist;
class CollisionInfo;

// The mask classes, as the pairwise-test tables name them.
enum class MaskKind : uint8_t { Mask, Hitbox, Grid, Masklist, Pixelmask };

// Base of the collision masks of the simple collision mode; on its own the
// mask that covers its actor's whole collision box.
//
// A test picks the pairwise operation from the class of the other mask: first
// from this mask's table, then from the other's, else no hit. The tables are
// bit sets over MaskKind filled by the constructors, so a test never looks up
// a name.
class Mask {
    // Read by every test, first of all: at the front of the object.
    MaskKind kind_ = MaskKind::Mask;
    uint8_t check_ = 0;

public:
    using Kind = MaskKind;

    Mask();
    virtual ~Mask() = default;
    Mask(const Mask&) = delete;
    Mask& operator=(const Mask&) = delete;

    Actor* parent = nullptr;
    Masklist* list = nullptr;
    platform::Rectangle lastBounds;
    // Hits on this mask block movement; false makes it a sensor.
    bool solid = true;
    // Full class name of the most derived class.
    std::string _class;

    MaskKind kind() const { return kind_; }
    // Whether this mask's table has an entry for masks of `k`.
    bool hasCheck(MaskKind k) const { return (check_ >> unsigned(k)) & 1u; }

    virtual void projectMask(const platform::Point& axis, CollisionInfo& projection);
    virtual void update() {}
    virtual void debugDraw(void* graphics, double scaleX, double scaleY) {}
    virtual void assignTo(Actor* actor);
    virtual bool collideMasklist(Masklist* other);
    virtual bool collideMask(Mask* other);
    // The entry point of every test. Throws TextError when this mask has no parent;
    // no other mask is no hit.
    virtual bool collide(Mask* other);

    static const char* className(MaskKind k);

protected:
    // Sets the class and adds table entries; a subclass calls it in its constructor.
    void setKind(MaskKind k) {
        kind_ = k;
        _class = className(k);
    }
    void addCheck(MaskKind k) { check_ |= uint8_t(1u << unsigned(k)); }
    // Runs this mask's table entry for the class of `other`.
    bool runCheck(Mask* other);
};

}  // namespace tessark::models::collision
