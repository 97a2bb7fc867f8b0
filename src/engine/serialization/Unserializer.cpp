/*
 * Reads the type-tagged text back into values: unserialize reads the tag at pos, dispatches on it,
 * recurses for nested values and leaves pos just past everything it consumed. Strings are kept in
 * scache in reading order so 'R' indexes match the writer's string numbering. Containers, objects,
 * enumerations, dates and byte buffers are kept in cache for 'r' back-references, with per-entry
 * open flags and expanded sizes. Three limits bound what a text can make the reader do: nesting
 * depth, the total added by null runs, and an expanded-size budget charged for every value, string
 * character and reference target. Class and enumeration names go through the resolver, which
 * decides which types may appear.
 */
#include "engine/serialization/Unserializer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "engine/serialization/Serializer.h"
#include "runtime/ClassInfo.h"
#include "runtime/ClassRegistry.h"
#include "runtime/NumberFormat.h"
#include "runtime/Object.h"
#include "runtime/Parse.h"
#include "runtime/TextError.h"

namespace tessark::serialization {

using runtime::TextError;
using runtime::Value;

// Created by the first reader constructed while it is empty.
std::shared_ptr<const Resolver> Unserializer::DEFAULT_RESOLVER;
// Filled the first time readBytes runs.
std::optional<std::array<int, 256>> Unserializer::CODES;

const runtime::ClassInfo* RegistryResolver::resolveClass(const std::string& name) const {
    return runtime::ClassRegistry::global().findClass(name);
}

const runtime::EnumInfo* RegistryResolver::resolveEnum(const std::string& name) const {
    return runtime::ClassRegistry::global().findEnum(name);
}

namespace {

// The 'd' case stops at the first character outside this set, which is where the next tag begins.
bool floatChar(int c) {
    return c == '+' || c == ',' || c == '-' || c == '.' || c == '/' || (c >= '0' && c <= '9') || c == 'e' ||
           c == 'E';
}

// The text form a name or key is taken by (null gives "null"). Only plain values name
// things: a container as a key would be turned into text path by path.
std::string nameText(const Value& v) {
    if (v.isString()) return v.stringValue();
    if (!v.isNull() && !v.isBool() && !v.isInt() && !v.isFloat()) throw TextError("Invalid key: not a plain value");
    return runtime::toTextOrNull(v);
}

}  // namespace

// A one-shot read using the default resolver.
Value Unserializer::run(std::string_view text) { return Unserializer(std::string(text)).unserialize(); }

// After this, the next reader constructed builds a new RegistryResolver.
void Unserializer::resetStatics() {
    DEFAULT_RESOLVER = nullptr;
    CODES.reset();
}

std::array<int, 256> Unserializer::initCodes() {
    // Because unknown characters count as 0, a byte buffer with stray characters decodes without
    // an error.
    std::array<int, 256> codes{};  // characters outside the alphabet count as 0
    for (std::size_t i = 0; i < BASE64.size(); ++i) codes[static_cast<unsigned char>(BASE64[i])] = int(i);
    return codes;
}

Unserializer::Unserializer(std::string text)
    : buf(std::move(text)), length(int(std::min<std::size_t>(buf.size(), INT_MAX))) {
    if (!DEFAULT_RESOLVER) DEFAULT_RESOLVER = std::make_shared<RegistryResolver>();
    setResolver(DEFAULT_RESOLVER);
}

void Unserializer::setResolver(std::shared_ptr<const Resolver> r) {
    if (r) {
        resolver = std::move(r);
    } else {
        // Substituting a shared NullResolver means resolver is never null, so the class and
        // enumeration lookups need no check.
        static const auto none = std::make_shared<NullResolver>();
        resolver = none;
    }
}

// Reads an optional leading '-' and then digits, stopping at the first other character without
// consuming it. With no digits the result is 0. For example, "-12x" gives -12 and leaves pos at
// 'x'.
int Unserializer::readDigits() {
    std::uint32_t k = 0;
    bool negative = false;
    const int first = pos;
    while (pos < length) {
        int c = get(pos);
        if (c == '-') {
            if (pos != first) break;
            negative = true;
            ++pos;
            continue;
        }
        if (c < '0' || c > '9') break;
        k = k * 10u + std::uint32_t(c - '0');  // wraps like 32-bit arithmetic
        ++pos;
    }
    // The negation is done unsigned, so "-2147483648" reaches INT_MIN without signed overflow.
    if (negative) k = 0u - k;
    return static_cast<std::int32_t>(k);
}

void Unserializer::unserializeObject(const runtime::ObjectRef& o) {
    while (true) {
        // Reaching the end before 'g' fails, so a truncated object is never returned.
        if (pos >= length) throw TextError("Invalid object");
        if (get(pos) == 'g') {
            ++pos;
            return;
        }
        Value key = unserialize();
        // Null is rejected here explicitly, because nameText would otherwise accept it as a name.
        if (key.isNull()) throw TextError("Invalid object key");
        std::string name = nameText(key);
        Value value = unserialize();
        // With a null object, the fields are still read so pos stays in step; their values are
        // dropped.
        if (o) o->setField(name, value);
    }
}

Value Unserializer::unserializeEnum(const runtime::EnumInfo& e, const std::string& constructorName) {
    if (get(pos++) != ':') throw TextError("Invalid enum format");
    int count = readDigits();
    // With no parameters, the constructor-only create is used.
    if (count == 0) return e.create(constructorName);
    runtime::ValueList params;
    for (int i = 0; i < count; ++i) params.push_back(unserialize());
    return e.create(constructorName, std::move(params));
}

Value Unserializer::unserialize() {
    struct Depth {
        int& d;
        ~Depth() { --d; }
    } depthGuard{++depth};
    if (depth > MAX_DEPTH) throw TextError("Nesting too deep at position " + runtime::intToText(pos));
    // The budget from before this value's own unit, which numberComplete uses for values numbered
    // after they are read.
    const std::uint64_t start = expanded;
    charge(1);

    // get returns 0 past the end and no case handles 0, so a truncated text ends in the
    // invalid-char error.
    const int c = get(pos++);
    switch (c) {
        case 'n':
            return Value();
        case 't':
            return Value(true);
        case 'f':
            return Value(false);
        case 'z':
            return Value(0);
        case 'i':
            return Value(readDigits());
        case 'd': {
            const int start = pos;
            while (pos < length && floatChar(get(pos))) ++pos;
            return Value(runtime::parseFloat(std::string_view(buf).substr(std::size_t(start), std::size_t(pos - start))));
        }
        case 'k':
            return Value(std::numeric_limits<double>::quiet_NaN());
        case 'm':
            return Value(-std::numeric_limits<double>::infinity());
        case 'p':
            return Value(std::numeric_limits<double>::infinity());
        case 'y': {
            const int len = readDigits();
            // len counts encoded characters, not decoded bytes. The check requires ':' and at
            // least len characters after it.
            if (get(pos) != ':' || len < 0 || length - pos - 1 < len) throw TextError("Invalid string length");
            ++pos;
            std::string s = urlDecode(std::string_view(buf).substr(std::size_t(pos), std::size_t(len)));
            pos += len;
            // The decoded length is charged, and that can be shorter than len.
            charge(s.size());
            // Every 'y' string is appended, so indexes follow the writer's numbering of first
            // occurrences.
            scache.push_back(Value(std::move(s)));
            return scache.back();
        }
        case 'R': {
            const int n = readDigits();
            if (n < 0 || std::size_t(n) >= scache.size()) throw TextError("Invalid string reference");
            // A string reference costs its full length again, so repeating a long string through
            // 'R' still uses up the budget.
            charge(scache[std::size_t(n)].stringValue().size());
            return scache[std::size_t(n)];
        }
        case 'r': {
            const int n = readDigits();
            // A value still being read would come to contain itself: never written, refused.
            if (n < 0 || std::size_t(n) >= cache.size() || open[std::size_t(n)]) throw TextError("Invalid reference");
            // A reference is charged the whole expanded size of what it refers to.
            charge(sizes[std::size_t(n)]);
            return cache[std::size_t(n)];
        }
        case 'a': {
            auto a = runtime::Array::make();
            // The array is numbered before its contents, matching the writer's order. It stays
            // open until finish, so an 'r' inside it that points to itself is refused.
            const std::size_t n = number(Value(a));
            // At the end of the text get returns 0, so the nested unserialize fails instead of
            // this loop spinning.
            while (get(pos) != 'h') {
                if (get(pos) == 'u') {
                    ++pos;
                    const int k = readDigits();
                    // Written as k > MAX - total rather than total + k > MAX so the sum cannot
                    // overflow. For example, after 1,000,000 nulls only 48,576 more are allowed.
                    if (k < 1 || k > MAX_NULL_RUN_TOTAL - nullRunTotal) throw TextError("Invalid array length");
                    nullRunTotal += k;
                    // Resizing fills the new elements with Value(), which is null.
                    a->items().resize(a->items().size() + std::size_t(k));
                } else {
                    a->push(unserialize());
                }
            }
            ++pos;
            finish(n);
            return Value(a);
        }
        case 'o': {
            auto o = runtime::AnonObject::make();
            const std::size_t n = number(Value(o));
            unserializeObject(o);
            finish(n);
            return Value(o);
        }
        case 'c':
        case 'C': {
            const std::string name = nameText(unserialize());
            const runtime::ClassInfo* cls = resolver->resolveClass(name);
            // Both an unknown name and a null result from createEmpty end in "Class not found".
            runtime::ObjectRef o = cls ? cls->createEmpty() : nullptr;
            if (!o) throw TextError("Class not found " + name);
            const std::size_t n = number(Value(o));
            if (c == 'c') {
                unserializeObject(o);
            } else {
                auto* custom = dynamic_cast<CustomSerializable*>(o.get());
                if (!custom) throw TextError("Null Function Pointer");
                custom->customUnserialize(*this);
                // The custom data must be followed by 'g'.
                if (get(pos++) != 'g') throw TextError("Invalid custom data");
            }
            finish(n);
            return Value(o);
        }
        case 'w':
        case 'j': {
            const std::string name = nameText(unserialize());
            const runtime::EnumInfo* e = resolver->resolveEnum(name);
            if (!e) throw TextError("Enum not found " + name);
            std::string constructorName;
            if (c == 'w') {
                constructorName = nameText(unserialize());
            } else {
                // Steps over the ':' that precedes the index.
                ++pos;
                const int index = readDigits();
                if (index < 0 || index >= e->constructorCount())
                    throw TextError("Unknown enum index " + name + "@" + runtime::intToText(index));
                constructorName = e->constructor(index).name;
            }
            Value v = unserializeEnum(*e, constructorName);
            // Numbered only after its parameters, as the writer does, so the parameters can refer
            // to earlier values but never to the enumeration itself.
            numberComplete(v, start);
            return v;
        }
        case 'l': {
            auto a = runtime::Array::make();
            // The list wraps the same array, so the pushes below appear in the returned list.
            Value list = Value::list(a);
            const std::size_t n = number(list);
            while (get(pos) != 'h') a->push(unserialize());
            ++pos;
            finish(n);
            return list;
        }
        case 'b': {
            auto m = runtime::Map::makeStringMap();
            const std::size_t n = number(Value(m));
            while (get(pos) != 'h') {
                // Any plain key is converted to its text, because the map is keyed by strings.
                Value key(nameText(unserialize()));
                m->set(key, unserialize());
            }
            ++pos;
            finish(n);
            return Value(m);
        }
        case 'q': {
            auto m = runtime::Map::makeIntMap();
            const std::size_t n = number(Value(m));
            // Each entry starts with ':', and the character after the last value must be 'h'.
            int next = get(pos++);
            while (next == ':') {
                const int key = readDigits();
                m->set(Value(key), unserialize());
                next = get(pos++);
            }
            if (next != 'h') throw TextError("Invalid IntMap format");
            finish(n);
            return Value(m);
        }
        case 'M': {
            auto m = runtime::Map::makeObjectMap();
            const std::size_t n = number(Value(m));
            while (get(pos) != 'h') {
                Value key = unserialize();
                m->set(key, unserialize());
            }
            ++pos;
            finish(n);
            return Value(m);
        }
        case 'v':
            return readDate(start);
        case 's':
            return readBytes(start);
        case 'x':
            // 'x' reads the next value and throws with that value's text as the message.
            throw TextError(runtime::toTextOrNull(unserialize()));
        default:
            break;
    }
    // Steps back so the message shows the offending character and its position; past the end, no
    // character is shown.
    --pos;
    const std::string shown = pos < length ? std::string(1, buf[std::size_t(pos)]) : std::string();
    throw TextError("Invalid char " + shown + " at position " + runtime::intToText(pos));
}

void Unserializer::charge(std::uint64_t units) {
    // The total accumulates over the whole text for this reader.
    expanded += units;
    if (expanded > MAX_EXPANDED_SIZE)
        throw TextError("The text stands for too much data (more than " + std::to_string(MAX_EXPANDED_SIZE) +
                        " values and characters)");
}

std::size_t Unserializer::number(const Value& v) {
    cache.push_back(v);
    open.push_back(1);
    sizes.push_back(expanded - 1);  // the value's own count is already charged
    return cache.size() - 1;
}

void Unserializer::finish(std::size_t index) {
    open[index] = 0;
    // Turns the stored start into a size. For example, a value begun when the total was 10 is
    // charged to 11 and stores 10; if its contents add 5 (total 16), its size becomes 6.
    sizes[index] = expanded - sizes[index];
}

void Unserializer::numberComplete(const Value& v, std::uint64_t start) {
    cache.push_back(v);
    open.push_back(0);
    // start was taken before this value's own unit, so the size includes that unit.
    sizes.push_back(expanded - start);
}

Value Unserializer::readDate(std::uint64_t start) {
    // The clamping keeps substr inside the text; a tail shorter than 19 characters then fails in
    // parseDate.
    const int left = std::max(0, length - pos);
    const std::string s = buf.substr(std::size_t(std::min(pos, length)), std::size_t(std::min(19, left)));
    std::optional<double> seconds = runtime::parseDate(s);
    if (!seconds) throw TextError("Invalid date format : " + s);
    // The position moves 19 characters regardless of how many were left.
    pos += 19;
    Value d = Value::date(*seconds);
    numberComplete(d, start);
    return d;
}

Value Unserializer::readBytes(std::uint64_t start) {
    const int len = readDigits();
    // These are the same checks as for strings, and the budget is charged by character count.
    if (get(pos) != ':' || len < 0 || length - pos - 1 < len) throw TextError("Invalid bytes length");
    charge(std::uint64_t(len));
    ++pos;
    if (!CODES) CODES = initCodes();
    const std::array<int, 256>& codes = *CODES;
    auto code = [&](int i) { return unsigned(codes[static_cast<unsigned char>(buf[std::size_t(i)])]); };
    // A remainder of 2 gives one byte and 3 gives two bytes. For example, with len 7 one full
    // group gives 3 bytes and the rest gives 2, so 5 in all.
    const int rest = len % 4;
    std::vector<std::uint8_t> out;
    out.reserve(std::size_t(len / 4 * 3 + (rest >= 2 ? rest - 1 : 0)));
    int i = pos;
    const int full = pos + len - rest;
    for (; i < full; i += 4) {
        unsigned c1 = code(i), c2 = code(i + 1), c3 = code(i + 2), c4 = code(i + 3);
        // Reassembles the four 6-bit codes into three bytes, reversing the writer's split.
        out.push_back(std::uint8_t((c1 << 2) | (c2 >> 4)));
        out.push_back(std::uint8_t((c2 << 4) | (c3 >> 2)));
        out.push_back(std::uint8_t((c3 << 6) | c4));
    }
    if (rest >= 2) {
        unsigned c1 = code(i), c2 = code(i + 1);
        out.push_back(std::uint8_t((c1 << 2) | (c2 >> 4)));
        if (rest == 3) {
            unsigned c3 = code(i + 2);
            out.push_back(std::uint8_t((c2 << 4) | (c3 >> 2)));
        }
    }
    pos += len;
    Value b(std::make_shared<runtime::Bytes>(std::move(out)));
    numberComplete(b, start);
    return b;
}

}  // namespace tessark::serialization
