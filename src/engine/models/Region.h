#pragma once
#include <memory>
#include <vector>

#include "engine/models/actor/Actor.h"
#include "engine/models/scene/RegionDef.h"
#include "platform/Rectangle.h"
#include "runtime/OrderedMap.h"

namespace tessark::models {

// An invisible trigger area: keeps the actors inside it and tells its
// listeners when one enters or leaves.
class Region : public Actor {
public:
    using ActorListeners = runtime::ListenerList<Actor*>;

    // x, y in physics units; shapes are physics shapes (none in simple mode).
    Region(Engine* engine, double x, double y, const scene::ShapeList& shapes, const platform::Rectangle& simpleBounds);

    // The outline kind of an area's shape list and its size in pixels (rounded):
    // the union of the polygons' boxes, or a circle's diameter. Nothing for other kinds.
    enum class Outline { None, Polygons, Circle };
    static Outline measure(const scene::ShapeList& shapes, double& width, double& height);

    bool isCircle = false;
    // Actor ID -> actor ID.
    runtime::OrderedMap<int, int> containedActors;
    Actor::PhysShapeRef copy;
    platform::Rectangle simpleBounds;
    double regionWidth = 0;
    double regionHeight = 0;
    double originalWidth = 0;
    double originalHeight = 0;
    ActorListeners whenActorEntersListeners;
    ActorListeners whenActorExitsListeners;
    std::vector<Actor*> justAdded;
    std::vector<Actor*> justRemoved;

    void setLocation(double x, double y) override;
    bool isMouseOver() override;
    double getHeight() override { return regionHeight; }
    double getWidth() override { return regionWidth; }
    void follow(Actor* a) override;
    void innerUpdate(double elapsedTime, bool hudCheck) override;

    virtual void setRegionSize(double width, double height);
    virtual void setRegionDiameter(double diameter) { setRegionSize(diameter, diameter); }
    virtual void resetSize() { setRegionSize(originalWidth, originalHeight); }
    virtual void removeActor(Actor* a);
    virtual void addActor(Actor* a);
    virtual runtime::OrderedMap<int, int>& getContainedActors() { return containedActors; }
    virtual bool containsActor(Actor* a);

    // The contact listener: an actor's fixture began or stopped touching the region.
    void physRegionEnter(physics::dynamics::PhysContactOwner* actor) override;
    void physRegionExit(physics::dynamics::PhysContactOwner* actor) override;

private:
    std::vector<int> exitScratch_;  // contained IDs, reused by the exit check
};

}  // namespace tessark::models
