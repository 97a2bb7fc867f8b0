/*
 * Implements Utils' static helpers: plane geometry and number shaping, packed colour maths,
 * null-tolerant wrappers that hand runtime::Array lists to the typed templates of the header,
 * walks over display containers, and the shared time mark, camera, volume and pan. The rectangle
 * and point distances fall back on distance for corner cases. volume and pan mirror each accepted
 * value into _soundTransform, and resetStatics returns every shared object and setting to its
 * starting value.
 */
#include "engine/utils/Utils.h"

#include <cstdint>

#include "platform/DisplayObjectContainer.h"
#include "runtime/Clock.h"
#include "runtime/ToInt.h"

namespace tessark::utils {

void Utils::resetStatics() {
    point = {};
    point2 = {};
    rect = {};
    camera = {};
    _soundTransform = {};
    _time = 0;
    volume = 1;
    pan = 0;
}

double Utils::distance(double x1, double y1, double x2, double y2) {
    return std::sqrt(distanceSquared(x1, y1, x2, y2));
}

double Utils::distanceSquared(double x1, double y1, double x2, double y2) {
    return (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1);
}

double Utils::distanceRects(double x1, double y1, double w1, double h1, double x2, double y2, double w2,
                            double h2) {
    // Overlap tests are strict, so rectangles that only touch count as apart on that axis and
    // measure 0 through the gap formulas below.
    bool xOverlap = x1 < x2 + w2 && x2 < x1 + w1;
    bool yOverlap = y1 < y2 + h2 && y2 < y1 + h1;
    if (xOverlap) {
        if (yOverlap) return 0;
        // Overlapping in x only: the gap is between the facing horizontal edges; y1 0, h1 5 and y2
        // 8 give 8 - 5 = 3.
        return y1 > y2 ? y1 - (y2 + h2) : y2 - (y1 + h1);
    }
    if (yOverlap) return x1 > x2 ? x1 - (x2 + w2) : x2 - (x1 + w1);
    // No overlap on either axis: the distance is between the nearest corners, picked by which
    // rectangle lies further right and further down.
    if (x1 > x2) {
        if (y1 > y2) return distance(x1, y1, x2 + w2, y2 + h2);
        return distance(x1, y1 + h1, x2 + w2, y2);
    }
    if (y1 > y2) return distance(x1 + w1, y1, x2, y2 + h2);
    return distance(x1 + w1, y1 + h1, x2, y2);
}

double Utils::distanceRectPoint(double px, double py, double rx, double ry, double rw, double rh) {
    // Bounds are inclusive here, unlike distanceRects, so a point on an edge gives 0.
    bool inX = rx <= px && px <= rx + rw;
    bool inY = ry <= py && py <= ry + rh;
    if (inX) {
        if (inY) return 0;
        return py > ry ? py - (ry + rh) : ry - py;
    }
    if (inY) return px > rx ? px - (rx + rw) : rx - px;
    // Outside on both axes: measured to the nearest corner; point (12, 15) and rect (0, 0, 10, 10)
    // use corner (10, 10), giving sqrt(4 + 25).
    return distance(px, py, px > rx ? rx + rw : rx, py > ry ? ry + rh : ry);
}

double Utils::angle(double x1, double y1, double x2, double y2) {
    double a = std::atan2(y2 - y1, x2 - x1) * DEGREES_PER_RADIAN;
    // atan2 gives -180..180 degrees; negatives move up by 360, so a target at offset (0, -1) gives
    // 270.
    return a < 0 ? a + 360 : a;
}

int Utils::sign(double value) {
    if (value < 0) return -1;
    if (value > 0) return 1;
    return 0;
}

double Utils::approach(double value, double target, double amount) {
    // The step never passes target: value 8, target 10, amount 5 gives 10.
    if (value < target) return std::min(value + amount, target);
    return std::max(value - amount, target);
}

double Utils::lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

double Utils::clamp(double value, double min, double max) {
    // With reversed bounds the larger one is still the upper limit: clamp(5, 10, 0) gives 5 and
    // clamp(15, 10, 0) gives 10.
    if (max > min) {
        value = value < max ? value : max;
        return value > min ? value : min;
    }
    value = value < min ? value : min;
    return value > max ? value : max;
}

double Utils::scale(double value, double min, double max, double min2, double max2) {
    // Linear map of min..max onto min2..max2 with no limit, so scale(15, 0, 10, 0, 100) is 150.
    return min2 + (value - min) / (max - min) * (max2 - min2);
}

double Utils::scaleClamp(double value, double min, double max, double min2, double max2) {
    return clamp(scale(value, min, max, min2, max2), min2, max2);
}

void Utils::normalize(Point& p, double length) {
    // A zero vector has no direction, so it is left as it is rather than divided by a zero length.
    if (p.x == 0 && p.y == 0) return;
    double factor = length / std::sqrt(p.x * p.x + p.y * p.y);
    p.x *= factor;
    p.y *= factor;
}

int Utils::colorLerp(int from, int to, double t) {
    // Out-of-range t returns an endpoint exactly, skipping the per-byte maths.
    if (t <= 0) return from;
    if (t >= 1) return to;
    auto f = static_cast<std::uint32_t>(from);
    auto g = static_cast<std::uint32_t>(to);
    std::uint32_t result = 0;
    // Each of the four bytes, alpha first, moves on its own; the step is truncated toward zero, so
    // 0x00 to 0xff at t 0.5 gives 0x7f, and every byte stays between its two ends.
    for (int shift = 24; shift >= 0; shift -= 8) {
        std::int64_t a = (f >> shift) & 255;
        std::int64_t b = (g >> shift) & 255;
        std::int64_t c = a + runtime::truncToInt(t * static_cast<double>(b - a));
        result |= static_cast<std::uint32_t>(c) << shift;
    }
    return static_cast<int>(result);
}

int Utils::getColorRGB(int r, int g, int b) {
    auto ur = static_cast<std::uint32_t>(r);
    auto ug = static_cast<std::uint32_t>(g);
    auto ub = static_cast<std::uint32_t>(b);
    return static_cast<int>(ur << 16 | ug << 8 | ub);
}

std::vector<int> Utils::frames(int from, int to, int skip) {
    // 64-bit counters keep a to near the int limit or a large skip from overflowing; a skip of -1
    // or less still steps by 1.
    std::int64_t step = std::max<std::int64_t>(static_cast<std::int64_t>(skip) + 1, 1);
    std::vector<int> list;
    // frames(0, 6, 1) gives 0, 2, 4, 6; frames(5, 5) takes the else branch and gives just 5.
    if (from < to) {
        for (std::int64_t v = from; v <= to; v += step) list.push_back(static_cast<int>(v));
    } else {
        for (std::int64_t v = from; v >= to; v -= step) list.push_back(static_cast<int>(v));
    }
    return list;
}

int Utils::indexOf(const runtime::ArrayRef& list, const runtime::Value& value) {
    return list ? indexOf(list->items(), value) : -1;
}

bool Utils::contains(const runtime::ArrayRef& list, const runtime::Value& value) {
    return list && contains(list->items(), value);
}

void Utils::removeValueFromArray(const runtime::ArrayRef& list, const runtime::Value& value) {
    if (list) removeValueFromArray(list->items(), value);
}

void Utils::clear(const runtime::ArrayRef& list) {
    if (list) list->clear();
}

runtime::Value Utils::next(const runtime::Value& current, const runtime::ArrayRef& options, bool loop) {
    return options ? next(current, options->items(), loop) : current;
}

runtime::Value Utils::prev(const runtime::Value& current, const runtime::ArrayRef& options, bool loop) {
    return options ? prev(current, options->items(), loop) : current;
}

bool Utils::mapContainsValue(const runtime::MapRef& map, const runtime::Value& value) {
    if (!map) return false;
    // Values compare with the value model's ==, and the first match ends the scan.
    for (const auto& entry : *map) {
        if (entry.value == value) return true;
    }
    return false;
}

int Utils::mapCount(const runtime::MapRef& map) {
    if (!map) return 0;
    int count = 0;
    for (const auto& entry : *map) {
        (void)entry;
        ++count;
    }
    return count;
}

runtime::ArrayRef Utils::mapToList(const runtime::MapRef& map, std::string_view type) {
    auto list = runtime::Array::make();
    if (!map) return list;
    // Any type other than exactly "key", the empty default included, collects values.
    bool keys = type == "key";
    list->items().reserve(static_cast<std::size_t>(map->count()));
    for (const auto& entry : *map) list->push(keys ? entry.key : entry.value);
    return list;
}

void Utils::removeAllChildren(platform::DisplayObjectContainer* container) {
    if (!container) return;
    // Always takes the front child: removing index 0 shifts the rest down, so the loop ends at a
    // count of 0; nested containers are emptied before they are detached.
    while (container->numChildren() > 0) {
        platform::DisplayObjectPtr child = container->getChildPtrAt(0);
        if (child->isContainer()) removeAllChildren(static_cast<platform::DisplayObjectContainer*>(child.get()));
        container->removeChildAt(0);
    }
}

void Utils::demouse(platform::DisplayObjectContainer* container) {
    if (!container) return;
    // The child count is read once before the loop, and the recursion reaches every container
    // child.
    int n = container->numChildren();
    for (int i = 0; i < n; ++i) {
        platform::DisplayObject* child = container->getChildAt(i);
        if (child && child->isContainer()) demouse(static_cast<platform::DisplayObjectContainer*>(child));
        container->mouseChildren = false;
        container->mouseEnabled = false;
    }
}

double Utils::timeFlag() {
    // The first call after resetStatics returns the full clock reading, since _time starts at 0.
    auto t = static_cast<double>(runtime::Clock::now());
    double elapsed = t - _time;
    _time = t;
    return elapsed;
}

double Utils::set_time(double value) {
    _time = value;
    return value;
}

void Utils::setCamera(double x, double y) {
    camera.x = x;
    camera.y = y;
}

void Utils::resetCamera() {
    setCamera(0, 0);
}

double Utils::set_volume(double value) {
    if (value < 0) value = 0;
    // Only a changed value is written to _soundTransform; values above 1 are kept as given.
    if (value != volume) {
        volume = value;
        _soundTransform.volume = value;
    }
    return volume;
}

double Utils::set_pan(double value) {
    if (value < -1) value = -1;
    if (value > 1) value = 1;
    if (value != pan) {
        pan = value;
        _soundTransform.pan = value;
    }
    return pan;
}

}  // namespace tessark::utils
