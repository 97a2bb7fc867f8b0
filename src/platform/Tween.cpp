/*
 * Runs every tween from one static table: records holds the slots, running lists the active ones
 * in start order, and freeSlots keeps slots for reuse. A handle is a slot plus the generation it
 * was started with; release bumps the generation, so find rejects handles of ended tweens. tick
 * computes each tween's progress on the kit's clock, eases it and writes the values, while finish
 * writes the end values before its handlers run. tickDepth counts the loops walking running, and
 * only the outermost one compacts running and returns ended slots to freeSlots.
 */
#include "platform/Tween.h"

#include <cmath>
#include <utility>
#include <vector>

#include "runtime/Clock.h"
#include "runtime/Trace.h"

namespace platform {

namespace {

constexpr double kPi = 3.141592653589793;

// from is read from the field when the tween starts; end is the value reached at progress 1.
struct Prop {
    int id = 0;
    double* field = nullptr;
    double from = 0;
    double end = 0;
};

struct Record {
    void* target = nullptr;
    double start = 0;
    double duration = 0;
    int count = 0;
    Prop props[Actuate::kMaxProperties];
    TweenSetter setter = nullptr;
    Easing easing = Linear::easeNone;
    std::function<void()> complete;
    std::function<void()> update;
    std::uint32_t generation = 0;
    bool active = false;
};

std::vector<Record> records;
std::vector<std::uint32_t> running;   // slots of active tweens, in start order
std::vector<std::uint32_t> freeSlots;
std::vector<std::uint32_t> pendingFree;  // slots ended during a tick, freed after it
int tickDepth = 0;

// A default handle's slot lies past the records, so it finds nothing.
Record* find(std::uint32_t slot, std::uint32_t generation) {
    if (slot >= records.size()) return nullptr;
    Record& r = records[slot];
    return r.active && r.generation == generation ? &r : nullptr;
}

// The setter wins over the field; with neither, nothing is written.
void write(const Record& r, const Prop& p, double value) {
    if (r.setter) r.setter(r.target, p.id, value);
    else if (p.field) *p.field = value;
}

// Ends a tween: the slot is reused only once no tick walks the running list.
void release(std::uint32_t slot) {
    Record& r = records[slot];
    r.active = false;
    // Outstanding handles stop matching from here on.
    r.generation++;
    r.complete = nullptr;
    r.update = nullptr;
    r.target = nullptr;
    (tickDepth > 0 ? pendingFree : freeSlots).push_back(slot);
}

// Keeps the active slots in their order and drops released ones; run only outside any loop over
// running, so indexes do not shift under a loop.
void compact() {
    size_t out = 0;
    for (std::uint32_t slot : running)
        if (records[slot].active) running[out++] = slot;
    running.resize(out);
}

void finish(std::uint32_t slot, bool callComplete) {
    Record& r = records[slot];
    for (int i = 0; i < r.count; ++i) write(r, r.props[i], r.props[i].end);
    // Handlers are moved out before release clears them and run after it, so inside them this
    // tween already counts as ended.
    std::function<void()> update = callComplete ? std::move(r.update) : nullptr;
    std::function<void()> complete = callComplete ? std::move(r.complete) : nullptr;
    release(slot);
    if (update) update();
    if (complete) complete();
}

bool listed(std::initializer_list<int> ids, int id) {
    // An empty list matches every id.
    if (ids.size() == 0) return true;
    for (int v : ids)
        if (v == id) return true;
    return false;
}

}  // namespace

double Easing::calculate(double k) const {
    switch (family) {
        case LINEAR: return k;
        case QUAD:
            // QUAD at 0.5: IN gives 0.25, OUT gives 0.75.
            if (mode == IN) return k * k;
            if (mode == OUT) return -k * (k - 2);
            // IN_OUT joins two halves: 0.25 gives 0.125, 0.75 gives 0.875.
            return k < 0.5 ? 2 * k * k : -2 * k * k + 4 * k - 1;
        case CUBIC:
            if (mode == IN) return k * k * k;
            if (mode == OUT) { double t = k - 1; return t * t * t + 1; }
            if (k < 0.5) return 4 * k * k * k;
            { double t = 2 * k - 2; return 0.5 * t * t * t + 1; }
        case QUART:
            if (mode == IN) return k * k * k * k;
            if (mode == OUT) { double t = k - 1; return 1 - t * t * t * t; }
            if (k < 0.5) return 8 * k * k * k * k;
            { double t = k - 1; return 1 - 8 * t * t * t * t; }
        case QUINT:
            if (mode == IN) return k * k * k * k * k;
            if (mode == OUT) { double t = k - 1; return t * t * t * t * t + 1; }
            if (k < 0.5) return 16 * k * k * k * k * k;
            { double t = k - 1; return 16 * t * t * t * t * t + 1; }
        case SINE:
            if (mode == IN) return k >= 1 ? 1 : 1 - std::cos(k * kPi / 2);
            if (mode == OUT) return k >= 1 ? 1 : std::sin(k * kPi / 2);
            return k >= 1 ? 1 : -(std::cos(kPi * k) - 1) / 2;
        case EXPO:
            // Both ends are pinned: the formula alone gives 2^-10 = 1/1024 at 0 for IN, not 0.
            if (k <= 0) return 0;
            if (k >= 1) return 1;
            if (mode == IN) return std::pow(2, 10 * (k - 1));
            if (mode == OUT) return 1 - std::pow(2, -10 * k);
            if (k < 0.5) return 0.5 * std::pow(2, 20 * k - 10);
            return 0.5 * (2 - std::pow(2, -20 * k + 10));
        case BACK: {
            double s = a;
            // With the Back presets, IN at 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088: the
            // curve dips below 0 before rising.
            if (mode == IN) return k * k * ((s + 1) * k - s);
            if (mode == OUT) { double t = k - 1; return t * t * ((s + 1) * t + s) + 1; }
            // IN_OUT scales the overshoot and runs each half over doubled progress.
            s *= 1.525;
            double t = k * 2;
            if (t < 1) return 0.5 * (t * t * ((s + 1) * t - s));
            t -= 2;
            return 0.5 * (t * t * ((s + 1) * t + s) + 2);
        }
        case ELASTIC: {
            if (k <= 0) return 0;
            if (k >= 1) return 1;
            double amp = a, s;
            // An amplitude under 1 becomes 1 with a quarter-period shift: the Elastic presets
            // (0.1, 0.4) give amp 1 and s 0.1.
            if (amp < 1) {
                amp = 1;
                s = p / 4;
            } else {
                s = p / (2 * kPi) * std::asin(1 / amp);
            }
            if (mode == IN) return -(amp * std::pow(2, 10 * (k - 1)) * std::sin((k - 1 - s) * 2 * kPi / p));
            if (mode == OUT) return amp * std::pow(2, -10 * k) * std::sin((k - s) * 2 * kPi / p) + 1;
            double t = k * 2;
            if (t < 1) return -0.5 * (amp * std::pow(2, 10 * (t - 1)) * std::sin((t - 1 - s) * 2 * kPi / p));
            return amp * std::pow(2, -10 * (t - 1)) * std::sin((t - 1 - s) * 2 * kPi / p) * 0.5 + 1;
        }
    }
    // Any other family is linear.
    return k;
}

TweenHandle& TweenHandle::ease(const Easing& easing) {
    // On an ended tween these calls do nothing.
    if (Record* r = find(slot_, generation_)) r->easing = easing;
    return *this;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> handler) {
    if (Record* r = find(slot_, generation_)) r->complete = std::move(handler);
    return *this;
}

TweenHandle& TweenHandle::onUpdate(std::function<void()> handler) {
    if (Record* r = find(slot_, generation_)) r->update = std::move(handler);
    return *this;
}

bool TweenHandle::active() const { return find(slot_, generation_) != nullptr; }

TweenHandle Actuate::tween(void* target, double duration, std::initializer_list<TweenProperty> properties,
                           bool overwrite, TweenSetter setter) {
    if (properties.size() > size_t(kMaxProperties))
        runtime::trace("Tween of more than " + std::to_string(kMaxProperties) + " properties: the rest are ignored");
    if (duration <= 0) {
        // At once: the running tweens of these properties complete first.
        for (const TweenProperty& p : properties) stop(target, {p.id}, true);
        // A throwaway record only routes the writes through the setter or the field; no slot is
        // taken.
        Record tmp;
        tmp.target = target;
        tmp.setter = setter;
        int n = 0;
        for (const TweenProperty& p : properties) {
            if (n == kMaxProperties) break;
            write(tmp, Prop{p.id, p.field, 0, p.end}, p.end);
            ++n;
        }
        return TweenHandle();
    }
    // The overwritten tweens stop before a slot is chosen, so outside a tick their freed slot can
    // serve this tween.
    if (overwrite)
        for (const TweenProperty& p : properties) stop(target, {p.id}, false);

    std::uint32_t slot;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = std::uint32_t(records.size());
        // Growing records can move every Record, so the loops here do not use a Record reference
        // after a handler has run.
        records.emplace_back();
    }
    Record& r = records[slot];
    r.target = target;
    r.start = now();
    r.duration = duration;
    r.setter = setter;
    // A reused slot still holds its last easing, so it is reset to linear.
    r.easing = Linear::easeNone;
    r.count = 0;
    for (const TweenProperty& p : properties) {
        if (r.count == kMaxProperties) break;
        // Without a field the tween starts from 0.
        r.props[r.count++] = Prop{p.id, p.field, p.field ? *p.field : 0, p.end};
    }
    r.active = true;
    running.push_back(slot);
    return TweenHandle(slot, r.generation);
}

void Actuate::stop(void* target, std::initializer_list<int> properties, bool complete) {
    ++tickDepth;  // keep slots stable while handlers may start tweens
    // The length is re-read because completion handlers may start tweens.
    for (size_t i = 0; i < running.size(); ++i) {
        std::uint32_t slot = running[i];
        Record& r = records[slot];
        if (!r.active || r.target != target) continue;
        bool hit = false;
        for (int j = 0; j < r.count; ++j)
            if (listed(properties, r.props[j].id)) hit = true;
        if (!hit) continue;
        // A tween with any of the properties stops as a whole.
        if (complete) finish(slot, true);
        else release(slot);
    }
    // Only the outermost stop or tick compacts and frees; a stop called from a handler inside a
    // tick leaves that work to the tick.
    if (--tickDepth == 0) {
        compact();
        freeSlots.insert(freeSlots.end(), pendingFree.begin(), pendingFree.end());
        pendingFree.clear();
    }
}

void Actuate::tick() {
    double t = now();
    ++tickDepth;
    for (size_t i = 0; i < running.size(); ++i) {  // handlers may start tweens: length re-read
        std::uint32_t slot = running[i];
        Record& r = records[slot];
        if (!r.active) continue;
        // Start 10.0 s, duration 0.5 s, clock 10.25 s: progress is 0.5, and a linear tween from 0
        // to 100 writes 50.
        double progress = (t - r.start) / r.duration;
        // At or past the end, finish writes the exact end values rather than an eased value.
        if (progress >= 1) {
            finish(slot, true);
            continue;
        }
        // A clock reading before the start counts as progress 0.
        if (progress < 0) progress = 0;
        double k = r.easing.calculate(progress);
        for (int j = 0; j < r.count; ++j) write(r, r.props[j], r.props[j].from + (r.props[j].end - r.props[j].from) * k);
        if (r.update) {
            std::function<void()> update = r.update;  // the handler may stop this tween
            update();
        }
    }
    if (--tickDepth == 0) {
        compact();
        freeSlots.insert(freeSlots.end(), pendingFree.begin(), pendingFree.end());
        pendingFree.clear();
    }
}

double Actuate::now() { return runtime::Clock::current().seconds(); }

// running may still hold released slots until it is compacted, so only active ones are counted.
int Actuate::activeCount() {
    int n = 0;
    for (std::uint32_t slot : running)
        if (records[slot].active) ++n;
    return n;
}

bool Actuate::isActive(void* target) {
    for (std::uint32_t slot : running)
        if (records[slot].active && records[slot].target == target) return true;
    return false;
}

void Actuate::resetStatics() {
    records.clear();
    running.clear();
    freeSlots.clear();
    pendingFree.clear();
    tickDepth = 0;
}

}  // namespace platform
