#pragma once

namespace tessark::models::actor {
class ActorType;
}

namespace tessark::models::scene {

// An actor to create when the next scene has loaded.
class DeferredActor {
public:
    actor::ActorType* type;
    double x;
    double y;
    int layer;

    DeferredActor(actor::ActorType* type, double x, double y, int layer) : type(type), x(x), y(y), layer(layer) {}
};

}  // namespace tessark::models::scene
