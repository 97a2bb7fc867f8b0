#pragma once
#include <functional>
#include <memory>

namespace tessark::models {
class Actor;
}

namespace tessark::behavior {

// A closure run once after a delay or every interval, counted down in logic steps.
class TimedTask {
public:
    using Fn = std::function<void(TimedTask&)>;

    TimedTask(Fn toExecute, int interval, bool repeats, models::Actor* actor);
    virtual ~TimedTask() = default;

    // The life of the bound actor when the task was made (see update).
    double actorCreateTime = 0;
    bool done = false;
    int timer;
    models::Actor* actor;
    bool repeats;
    int interval;
    Fn toExecute;

    virtual void update(int elapsed);
};

}  // namespace tessark::behavior
