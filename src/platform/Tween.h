#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>

namespace platform {

// An easing curve: maps progress 0..1 to eased progress (0 at 0, 1 at 1).
struct Easing {
    enum Family : std::uint8_t { LINEAR, QUAD, CUBIC, QUART, QUINT, SINE, EXPO, BACK, ELASTIC };
    enum Mode : std::uint8_t { IN, OUT, IN_OUT };
    Family family = LINEAR;
    Mode mode = IN_OUT;
    double a = 0;  // back: overshoot; elastic: amplitude
    double p = 0;  // elastic: period

    double calculate(double k) const;
    bool operator==(const Easing&) const = default;
};

struct Linear {
    static constexpr Easing easeNone{Easing::LINEAR, Easing::IN_OUT};
};
#define ONDRIC_EASING_FAMILY(Name, FAMILY)                                    \
    struct Name {                                                             \
        static constexpr Easing easeIn{Easing::FAMILY, Easing::IN};           \
        static constexpr Easing easeOut{Easing::FAMILY, Easing::OUT};         \
        static constexpr Easing easeInOut{Easing::FAMILY, Easing::IN_OUT};    \
    };
ONDRIC_EASING_FAMILY(Quad, QUAD)
ONDRIC_EASING_FAMILY(Cubic, CUBIC)
ONDRIC_EASING_FAMILY(Quart, QUART)
ONDRIC_EASING_FAMILY(Quint, QUINT)
ONDRIC_EASING_FAMILY(Sine, SINE)
ONDRIC_EASING_FAMILY(Expo, EXPO)
#undef ONDRIC_EASING_FAMILY
struct Back {
    static constexpr Easing easeIn{Easing::BACK, Easing::IN, 1.70158};
    static constexpr Easing easeOut{Easing::BACK, Easing::OUT, 1.70158};
    static constexpr Easing easeInOut{Easing::BACK, Easing::IN_OUT, 1.70158};
};
struct Elastic {
    static constexpr Easing easeIn{Easing::ELASTIC, Easing::IN, 0.1, 0.4};
    static constexpr Easing easeOut{Easing::ELASTIC, Easing::OUT, 0.1, 0.4};
    static constexpr Easing easeInOut{Easing::ELASTIC, Easing::IN_OUT, 0.1, 0.4};
};

// Writes a tweened value when the target needs more than a plain field store
// (a setter with side effects). Called with the target, the property id and the value.
using TweenSetter = void (*)(void* target, int property, double value);

// One numeric property of a target: its id (unique per target), its field and the end value.
struct TweenProperty {
    int id = 0;
    double* field = nullptr;
    double end = 0;
};

// Refers to one started tween; stays safe to use after the tween ended (then it does nothing).
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle& ease(const Easing& easing);
    TweenHandle& onComplete(std::function<void()> handler);
    TweenHandle& onUpdate(std::function<void()> handler);
    bool active() const;

private:
    friend class Actuate;
    TweenHandle(std::uint32_t slot, std::uint32_t generation) : slot_(slot), generation_(generation) {}
    std::uint32_t slot_ = 0xFFFFFFFFu;
    std::uint32_t generation_ = 0;
};

// The tweening kit. Tweens move numeric properties from their current values to
// end values over a duration in seconds of the kit's clock; `tick` advances them.
class Actuate {
public:
    static constexpr int kMaxProperties = 4;

    // Starts a tween (linear until `ease` says otherwise). With `overwrite`, running
    // tweens of the same target with any of the same properties stop without completing. A
    // duration of 0 or less applies the end values at once, completing the running
    // tweens of those properties first; the returned handle is then inactive.
    static TweenHandle tween(void* target, double duration, std::initializer_list<TweenProperty> properties,
                             bool overwrite = true, TweenSetter setter = nullptr);

    // Stops the tweens of a target that move any of the given property ids (all when empty).
    // With `complete`, a stopped tween jumps to its end values and its completion
    // handler runs; without, it stops where it is, silently.
    static void stop(void* target, std::initializer_list<int> properties = {}, bool complete = false);
    // Drops every record of the target (silently).
    static void removeTarget(void* target) { stop(target); }

    // The frame tick: every running tween moves to the clock's current time;
    // finished tweens run their update and completion handlers and are dropped.
    static void tick();

    // The kit's clock in seconds: the runtime's current clock (manual in tests).
    static double now();

    static int activeCount();
    static bool isActive(void* target);

    // Drops every tween.
    static void resetStatics();
};

}  // namespace platform
