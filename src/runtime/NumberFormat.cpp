/*
 * Turns numbers, dates and whole value trees into text. appendInt and appendNumber write single
 * numbers; toText and toTextOrNull open a Conversion and walk the value through appendText, which
 * measures the output, and appendValue, which formats each kind and recurses into containers. Two
 * thread-local guards bound the walk: a container nesting depth and a character budget. The budget
 * is shared by the outermost conversion and every conversion nested inside it through an object's
 * toString(), and each thread keeps its own counts.
 */
#include "runtime/NumberFormat.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "runtime/ClassInfo.h"
#include "runtime/Object.h"
#include "runtime/Value.h"

namespace runtime {

// Sixteen bytes hold any int32 in decimal with its sign: at most 11 characters plus the
// terminator.
void appendInt(std::string& out, std::int32_t i) {
    char buf[16];
    int n = std::snprintf(buf, sizeof buf, "%d", int(i));
    out.append(buf, std::size_t(n));
}

void appendNumber(std::string& out, double d) {
    if (std::isnan(d)) {
        out += "NaN";
        return;
    }
    if (std::isinf(d)) {
        out += d < 0 ? "-Infinity" : "Infinity";
        return;
    }
    if (d == 0.0) {  // also -0
        out += '0';
        return;
    }
    char buf[40];
    // Ten significant digits; %g switches to exponent form for very large or very small
    // magnitudes, e.g. 1e21 prints as "1e+21".
    int n = std::snprintf(buf, sizeof buf, "%.10g", d);
    const char* e = static_cast<const char*>(std::memchr(buf, 'e', std::size_t(n)));
    if (!e) {
        out.append(buf, std::size_t(n));
        return;
    }
    // The exponent always has a sign and three digits.
    std::size_t mantissa = std::size_t(e - buf);
    // Steps over the 'e' and the exponent's sign; both stay in the part copied from the start of
    // the buffer.
    const char* digits = e + 2;
    std::size_t count = std::size_t(buf + n - digits);
    out.append(buf, mantissa + 2);
    // Pads the exponent to three digits. For example, "1e+21" has mantissa 1 and count 2, so "1e+"
    // is copied, one '0' is added, then "21", giving "1e+021".
    for (std::size_t k = count; k < 3; ++k) out += '0';
    out.append(digits, count);
}

std::string intToText(std::int32_t i) {
    std::string s;
    appendInt(s, i);
    return s;
}

std::string numberToText(double d) {
    std::string s;
    appendNumber(s, d);
    return s;
}

std::string dateToText(double secondsSinceEpoch) {
    // Flooring drops the fractional seconds, so -0.5 counts as the second before the epoch.
    std::time_t t = std::time_t(std::floor(secondsSinceEpoch));
    std::tm tm{};
    // Converts using the process's local time zone; localtime_r fills the caller's tm rather than
    // a shared buffer.
    localtime_r(&t, &tm);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

namespace {
// Nesting guard: a container that holds itself prints "..." instead of recursing forever.
constexpr int maxDepth = 16;
// Current container nesting on this thread. Each DepthGuard raises it for its own lifetime, and
// that includes nested toString() calls.
thread_local int depth = 0;

struct DepthGuard {
    DepthGuard() { ++depth; }
    ~DepthGuard() { --depth; }
};

// Size guard: values that share parts stand for a tree far larger than themselves.
// One conversion (with the ones its objects' toString() make) writes about this many
// characters at most; what is left out shows as "...".
constexpr std::size_t maxTextSize = 1 << 20;
// Characters counted so far against maxTextSize; it is reset only when the outermost Conversion
// begins.
thread_local std::size_t written = 0;
// Number of live Conversion objects on this thread; nested conversions made by toString() share
// the one budget.
thread_local int conversions = 0;

// Counts the outermost conversion's characters.
struct Conversion {
    Conversion() {
        if (conversions++ == 0) written = 0;
    }
    ~Conversion() { --conversions; }
};

void appendText(std::string& out, const Value& v, bool nullAsNull);
void appendValue(std::string& out, const Value& v, bool nullAsNull);

void appendText(std::string& out, const Value& v, bool nullAsNull) {
    // Once the budget is spent, every further value, whether leaf or container, collapses to
    // "...".
    if (written >= maxTextSize) {
        out += "...";
        return;
    }
    const std::size_t before = out.size();
    appendValue(out, v, nullAsNull);
    // Every value counts one, so empty containers do too; a leaf counts its characters
    // (a container's elements counted themselves).
    using K = Value::Kind;
    const K k = v.kind();
    const bool container = k == K::Array || k == K::List || k == K::Map || k == K::Enum || k == K::Object;
    // For example, the int 42 adds 3 (one plus its two characters), and an empty array adds 1.
    written += 1 + (container ? 0 : out.size() - before);
}

void appendElements(std::string& out, const Array& a, const char* sep) {
    bool first = true;
    for (const Value& e : a) {
        if (!first) out += sep;
        first = false;
        appendText(out, e, true);
    }
}

// Leaves are written in the first switch without touching the depth; only the containers that
// reach the second switch are depth-limited.
void appendValue(std::string& out, const Value& v, bool nullAsNull) {
    using K = Value::Kind;
    switch (v.kind()) {
        case K::Null:
            // With nullAsNull false nothing is written. Only the top-level value can be called
            // that way, because elements, keys and enum params always pass true.
            if (nullAsNull) out += "null";
            return;
        case K::Bool: out += v.boolValue() ? "true" : "false"; return;
        case K::Int: appendInt(out, v.intValue()); return;
        case K::Float: appendNumber(out, v.floatValue()); return;
        case K::String: out += v.stringValue(); return;
        case K::Date: out += dateToText(v.dateSeconds()); return;
        case K::Function: out += "<function>"; return;
        case K::Bytes: {
            auto b = v.asBytes();
            out.append(b->data.begin(), b->data.end());
            return;
        }
        default: break;
    }
    // With 16 containers already open, the next one prints "..." instead of its contents.
    if (depth >= maxDepth) {
        out += "...";
        return;
    }
    DepthGuard guard;
    switch (v.kind()) {
        case K::Array:
            out += '[';
            appendElements(out, *v.asArray(), ",");
            out += ']';
            return;
        case K::List:
            out += '{';
            appendElements(out, *v.asArray(), ", ");
            out += '}';
            return;
        case K::Map: {
            out += '{';
            bool first = true;
            for (const auto& [key, value] : *v.asMap()) {
                if (!first) out += ", ";
                first = false;
                appendText(out, key, true);
                out += " => ";
                appendText(out, value, true);
            }
            out += '}';
            return;
        }
        // The object's own toString() does the work. AnonObject's version calls toTextOrNull,
        // which runs inside this conversion's depth and budget.
        case K::Object: out += v.asObject()->toString(); return;
        case K::Enum: {
            auto e = v.asEnum();
            out += e->constructorName();
            if (!e->params.empty()) {
                out += '(';
                for (std::size_t i = 0; i < e->params.size(); ++i) {
                    if (i) out += ',';
                    appendText(out, e->params[i], true);
                }
                out += ')';
            }
            return;
        }
        default: return;
    }
}
}  // namespace

std::string toText(const Value& v) {
    // A string is returned as it is, without a Conversion, so it neither counts against the budget
    // nor resets it.
    if (v.isString()) return v.stringValue();
    Conversion conversion;
    std::string s;
    appendText(s, v, false);
    return s;
}

// Works the same as toText, except that a null at the top level prints "null".
std::string toTextOrNull(const Value& v) {
    if (v.isString()) return v.stringValue();
    Conversion conversion;
    std::string s;
    appendText(s, v, true);
    return s;
}

}  // namespace runtime
