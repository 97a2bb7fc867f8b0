#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Point.h"
#include "platform/Rectangle.h"
#include "platform/SoundTransform.h"
#include "runtime/Value.h"

namespace platform {
class DisplayObjectContainer;
}

namespace tessark::utils {

using platform::Point;
using platform::Rectangle;

// Anything with numeric fields x and y (points, actors' positions, records).
template <class T>
concept HasXY = requires(T& t) {
    t.x = 0.0;
    t.y = 0.0;
    static_cast<double>(t.x);
    static_cast<double>(t.y);
};

// A list read by position: std::vector, std::array, spans of typed elements.
template <class L>
concept IndexedList = std::ranges::random_access_range<const L> && requires(const L& l, std::size_t i) { l[i]; };

// Shared static helpers. Never instantiated.
class Utils {
public:
    Utils() = delete;

    // The engine's largest integer (an actor id equal to it stands for the tiles).
    static constexpr int INTEGER_MAX = 100000000;
    // Just below the largest double, as the original 15-digit literal reads.
    static constexpr double NUMBER_MAX_VALUE = 1.79769313486231e+308;
    // Fixed conversion factors; results depend on these exact values.
    static constexpr double DEGREES_PER_RADIAN = 57.29577951308402;
    static constexpr double RADIANS_PER_DEGREE = 0.01745329251994278;

    // Shared scratch objects: what a caller leaves here is valid only until the
    // next user writes them, so read at once.
    static inline Point point;
    static inline Point point2;
    static inline Rectangle rect;
    static inline Point camera;
    // Receives the values set through set_volume and set_pan.
    static inline platform::SoundTransform _soundTransform;
    // Time mark of timeFlag (milliseconds of runtime::Clock).
    static inline double _time = 0;

    static void resetStatics();

    // --- Numbers and distances ---------------------------------------------
    static double distance(double x1, double y1, double x2, double y2);
    static double distanceSquared(double x1, double y1, double x2, double y2);
    static double distanceRects(double x1, double y1, double w1, double h1, double x2, double y2,
                                double w2, double h2);
    static double distanceRectPoint(double px, double py, double rx, double ry, double rw, double rh);
    // Degrees in [0, 360).
    static double angle(double x1, double y1, double x2, double y2);
    // -1, 0 or 1; 0 for NaN.
    static int sign(double value);
    static double approach(double value, double target, double amount);
    static double lerp(double a, double b, double t = 1);
    // Limited to the range between the bounds, whichever is larger. NaN gives the larger bound.
    static double clamp(double value, double min, double max);
    static double scale(double value, double min, double max, double min2, double max2);
    static double scaleClamp(double value, double min, double max, double min2, double max2);

    // --- Objects with x and y ----------------------------------------------
    template <HasXY T>
    static void angleXY(T& object, double angle, double length = 1, double x = 0, double y = 0) {
        object.x = std::cos(angle * RADIANS_PER_DEGREE) * length + x;
        object.y = std::sin(angle * RADIANS_PER_DEGREE) * length + y;
    }

    // Puts the object on the circle around the anchor through its position, at the
    // given angle (added to its current angle when relative).
    template <HasXY T, HasXY A>
    static void rotateAround(T& object, const A& anchor, double angle = 0, bool relative = true) {
        if (relative) angle += Utils::angle(anchor.x, anchor.y, object.x, object.y);
        double d = distance(anchor.x, anchor.y, object.x, object.y);
        object.x = anchor.x + std::cos(angle * RADIANS_PER_DEGREE) * d;
        object.y = anchor.y + std::sin(angle * RADIANS_PER_DEGREE) * d;
    }

    // Pulls the object towards the anchor until it is at most distance away. Uses `point`.
    template <HasXY T, HasXY A>
    static void anchorTo(T& object, const A& anchor, double distance = 0) {
        point.x = object.x - anchor.x;
        point.y = object.y - anchor.y;
        if (length(point) > distance) normalize(point, distance);
        object.x = anchor.x + point.x;
        object.y = anchor.y + point.y;
    }

    // Moves the object by at most distance towards (x, y). Uses `point`.
    template <HasXY T>
    static void stepTowards(T& object, double x, double y, double distance = 1) {
        point.x = x - object.x;
        point.y = y - object.y;
        if (length(point) <= distance) {
            object.x = x;
            object.y = y;
            return;
        }
        normalize(point, distance);
        object.x += point.x;
        object.y += point.y;
    }

    template <HasXY T>
    static void clampInRect(T& object, double x, double y, double width, double height, double margin = 0) {
        object.x = clamp(object.x, x + margin, x + width - margin);
        object.y = clamp(object.y, y + margin, y + height - margin);
    }

    // --- Colours (ARGB in 32 bits) -----------------------------------------
    static int colorLerp(int from, int to, double t = 1);
    // Inputs are not masked: getColorRGB(256, 0, 0) is 16777216.
    static int getColorRGB(int r = 0, int g = 0, int b = 0);
    static int getRed(int color) { return (color >> 16) & 255; }
    static int getGreen(int color) { return (color >> 8) & 255; }
    static int getBlue(int color) { return color & 255; }
    static int convertColor(int color) { return color; }

    // --- Lists -------------------------------------------------------------
    // Typed lists compare with ==: the same object for pointers and handles,
    // equal values for numbers and strings. No boxing on these paths.
    // Dynamic lists (runtime::Array) use the value model's equality, further down.
    template <class List, class V>
        requires IndexedList<List>
    static int indexOf(const List& list, const V& value) {
        auto n = std::ranges::size(list);
        for (std::size_t i = 0; i < n; ++i) {
            if (same(list[i], value)) return static_cast<int>(i);
        }
        return -1;
    }

    template <class List, class V>
        requires IndexedList<List>
    static bool contains(const List& list, const V& value) {
        for (auto i = std::ranges::size(list); i-- > 0;) {
            if (same(list[i], value)) return true;
        }
        return false;
    }

    // Removes every equal element; the order of the rest is kept.
    template <class T, class V>
    static void removeValueFromArray(std::vector<T>& list, const V& value) {
        std::erase_if(list, [&](const T& e) { return same(e, value); });
    }

    template <class T>
    static void clear(std::vector<T>& list) {
        list.clear();
    }

    // The option after current (wrapping when loop, else staying at the last).
    // An unknown current gives the first option; no options give current back.
    template <class List, class V>
        requires IndexedList<List>
    static auto next(const V& current, const List& options, bool loop = true)
        -> std::ranges::range_value_t<List> {
        int n = static_cast<int>(std::ranges::size(options));
        if (n == 0) return current;
        int i = indexOf(options, current);
        return options[loop ? (i + 1) % n : std::min(i + 1, n - 1)];
    }

    // The option before current (wrapping when loop, else staying at the first).
    // An unknown current counts as position -1.
    template <class List, class V>
        requires IndexedList<List>
    static auto prev(const V& current, const List& options, bool loop = true)
        -> std::ranges::range_value_t<List> {
        int n = static_cast<int>(std::ranges::size(options));
        if (n == 0) return current;
        int i = indexOf(options, current);
        return options[loop ? (i - 1 + n) % n : std::max(i - 1, 0)];
    }

    template <class T>
    static T swap(const T& current, const T& a, const T& b) {
        return same(current, a) ? b : a;
    }

    // from, from ± (skip + 1), … up to and including to. A step below 1 counts as 1.
    static std::vector<int> frames(int from, int to, int skip = 0);

    // Dynamic lists. A null list holds nothing and is left alone.
    static int indexOf(const runtime::ArrayRef& list, const runtime::Value& value);
    static bool contains(const runtime::ArrayRef& list, const runtime::Value& value);
    static void removeValueFromArray(const runtime::ArrayRef& list, const runtime::Value& value);
    static void clear(const runtime::ArrayRef& list);
    // No options (or none given) give current back.
    static runtime::Value next(const runtime::Value& current, const runtime::ArrayRef& options, bool loop = true);
    static runtime::Value prev(const runtime::Value& current, const runtime::ArrayRef& options, bool loop = true);

    // --- Maps --------------------------------------------------------------
    // Typed maps iterated as (key, value) pairs.
    template <class Map, class V>
        requires std::ranges::range<const Map>
    static bool mapContainsValue(const Map& map, const V& value) {
        for (const auto& entry : map) {
            if constexpr (requires { entry.second; }) {
                if (same(entry.second, value)) return true;
            } else {
                if (same(entry.value, value)) return true;
            }
        }
        return false;
    }

    template <class Map>
        requires std::ranges::range<const Map>
    static int mapCount(const Map& map) {
        int count = 0;
        for (const auto& entry : map) {
            (void)entry;
            ++count;
        }
        return count;
    }

    // Dynamic maps, in insertion order. A null map is empty.
    static bool mapContainsValue(const runtime::MapRef& map, const runtime::Value& value);
    static int mapCount(const runtime::MapRef& map);
    // A new list of the keys when type is "key", else of the values.
    static runtime::ArrayRef mapToList(const runtime::MapRef& map, std::string_view type = {});

    // --- Display tree ------------------------------------------------------
    // Empties the container, and every container inside it, front child first.
    // A null container is left alone.
    static void removeAllChildren(platform::DisplayObjectContainer* container);
    // Turns mouse handling off through the tree: a container's own flags go off
    // only when it has children.
    static void demouse(platform::DisplayObjectContainer* container);

    // --- Text --------------------------------------------------------------
    // True exactly for "true" (lower case).
    static bool toBoolean(std::string_view text) { return text == "true"; }

    // --- Time, camera and sound --------------------------------------------
    // Milliseconds of runtime::Clock since the last call (or since set_time).
    static double timeFlag();
    static double set_time(double value);
    static void setCamera(double x, double y);
    static void resetCamera();
    static double get_volume() { return volume; }
    // Negative becomes 0.
    static double set_volume(double value);
    static double get_pan() { return pan; }
    // Limited to -1 … 1.
    static double set_pan(double value);

    // --- Persistence (UtilsSave.cpp) ----------------------------------------
    // Writes every entry of the string-keyed map into the save store of that
    // name; the callback gets true once it is written, false when writing failed.
    static void saveMap(const runtime::MapRef& map, const std::string& name,
                        const std::function<void(bool)>& callback = nullptr);
    // Copies every entry of the save store of that name into the map, then calls the callback with true.
    static void loadMap(const runtime::MapRef& map, const std::string& name,
                        const std::function<void(bool)>& callback = nullptr);

private:
    static inline double volume = 1;
    static inline double pan = 0;

    template <class A, class B>
    static bool same(const A& a, const B& b) {
        if constexpr (requires { a.get() == b; } && !requires { a == b; }) {
            return a.get() == b;  // a held handle against a plain pointer
        } else {
            return a == b;
        }
    }

    static double length(const Point& p) { return std::sqrt(p.x * p.x + p.y * p.y); }
    // Scales p to the given length (left alone when it has none).
    static void normalize(Point& p, double length);
};

}  // namespace tessark::utils
