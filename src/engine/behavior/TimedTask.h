#pragma once
#include <functional>
#include <memory>

namespace tessark::models {
class Actor;
}

namespace tessark::behavior {

// A closure run once after a delay or every interval, counted down in logic steps.
// A task bound to an actor ends with that actor's life: once the actor is dead,
// recycled, revived into a later life or freed, the closure never runs again.
class TimedTask {
public:
    using Fn = std::function<void(TimedTask&)>;

    TimedTask(Fn toExecute, int interval, bool repeats, models::Actor* actor);
    virtual ~TimedTask() = default;

    // The bound actor's create time when the task was made.
    double actorCreateTime = 0;
    bool done = false;
    int timer;
    bool repeats;
    int interval;
    Fn toExecute;

    // The bound actor while it lives the life the task was made in; else null.
    std::shared_ptr<models::Actor> actor() const;
    bool isBound() const { return bound_; }

    virtual void update(int elapsed);

private:
    // Held weakly: a task never keeps its actor allocated nor outlives it with a dangling pointer.
    std::weak_ptr<models::Actor> actor_;
    bool bound_;
    int life_ = 0;
};

}  // namespace tessark::behavior
