/*
 * Writes runtime values as type-tagged text: each value starts with a one-letter tag, containers
 * close with 'h' and field lists close with 'g'. serialize dispatches on the value's kind and
 * recurses into containers, under a depth counter so a value that holds itself fails instead of
 * recursing forever. Strings are numbered in the order they are first written, and a repeat
 * becomes 'R' plus that number. With useCache on, containers, objects and enumeration values are
 * numbered too and repeats become 'r'; the points where each value is recorded must match the
 * order in which the reader numbers values.
 */
#include "engine/serialization/Serializer.h"

#include <cmath>

#include "runtime/ClassInfo.h"
#include "runtime/NumberFormat.h"
#include "runtime/Object.h"
#include "runtime/TextError.h"

namespace tessark::serialization {

using runtime::Value;

namespace {

bool plainUrlChar(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.';
}

// A character that is not a hexadecimal digit reads as 0 instead of failing, so a malformed escape
// still decodes to some byte.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

// The 'y' tag writes this length before the text, and the reader takes that many encoded
// characters; for example "a b" gives 1 + 3 + 1 = 5.
std::size_t encodedLength(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += plainUrlChar(c) ? 1 : 3;
    return n;
}

// Counts nesting; refuses values deeper than the limit.
struct DepthGuard {
    int& depth;
    // Undoes its own increment before throwing, because a destructor does not run when the
    // constructor throws.
    explicit DepthGuard(int& d) : depth(d) {
        if (++depth > Serializer::MAX_DEPTH) {
            --depth;
            throw runtime::TextError("Cannot serialize: nesting too deep");
        }
    }
    ~DepthGuard() { --depth; }
};

}  // namespace

void urlEncode(std::string& out, std::string_view s) {
    static const char* hex = "0123456789ABCDEF";
    for (unsigned char c : s) {
        if (plainUrlChar(c)) {
            out.push_back(char(c));
        } else {
            out.push_back('%');
            // High four bits first, then low four bits: a space (0x20) becomes "%20".
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
}

std::string urlDecode(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        // urlEncode never writes '+', since it escapes it, so this branch only matters for text
        // that comes from somewhere else.
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%') {
            const std::size_t left = s.size() - i - 1;
            if (left >= 2) {
                // Two digits make one byte, for example "%4A" gives 0x4A.
                out.push_back(char(hexDigit(s[i + 1]) << 4 | hexDigit(s[i + 2])));
                i += 2;
            } else if (left == 1) {
                // Only one digit left: it gives the high half.
                out.push_back(char(hexDigit(s[i + 1]) << 4));
                i += 1;
            }
            // A "%" at the very end is dropped.
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// Uses a fresh writer, so string and object numbering start from zero for this text.
std::string Serializer::run(const Value& v) {
    Serializer s;
    s.serialize(v);
    return s.buf;
}

void Serializer::resetStatics() {
    USE_CACHE = false;
    USE_ENUM_INDEX = false;
}

// The static flags are copied here, so changing them later does not affect a writer that already
// exists.
Serializer::Serializer() : useCache(USE_CACHE), useEnumIndex(USE_ENUM_INDEX) {}

void Serializer::serializeString(std::string_view s) {
    // The transparent hash lets the lookup take the string_view without building a std::string
    // first.
    auto found = shash.find(s);
    if (found != shash.end()) {
        buf.push_back('R');
        runtime::appendInt(buf, found->second);
        return;
    }
    // The number is the count of distinct strings written so far, and the reader appends every 'y'
    // string to its list in the same order: writing "a", "b", "a" gives y1:a, y1:b, R0.
    shash.emplace(std::string(s), scount++);
    buf.push_back('y');
    runtime::appendInt(buf, std::int32_t(encodedLength(s)));
    buf.push_back(':');
    urlEncode(buf, s);
}

bool Serializer::serializeRef(const Value& v) {
    // This is a linear scan over every value recorded so far, so cost grows with the number of
    // values written.
    for (std::size_t i = 0; i < cache.size(); ++i) {
        if (cache[i] == v) {
            buf.push_back('r');
            runtime::appendInt(buf, std::int32_t(i));
            return true;
        }
    }
    // Recorded when no match is found, so a later equal value refers back to this index.
    cache.push_back(v);
    return false;
}

void Serializer::serializeFields(const runtime::Object& o) {
    // An AnonObject's own field list is walked directly; any other object goes through fieldNames
    // and getField.
    if (auto* anon = dynamic_cast<const runtime::AnonObject*>(&o)) {
        for (const auto& [name, value] : anon->fields()) {
            serializeString(name);
            serialize(value);
        }
        buf.push_back('g');
        return;
    }
    for (const std::string& name : o.fieldNames()) {
        serializeString(name);
        serialize(o.getField(name));
    }
    buf.push_back('g');
}

void Serializer::serialize(const Value& v) {
    // The guard covers the whole call, including the nested serialize calls made for container
    // contents.
    DepthGuard guard(depth);
    switch (v.kind()) {
        case Value::Kind::Null:
            buf.push_back('n');
            return;
        case Value::Kind::Bool:
            buf.push_back(v.boolValue() ? 't' : 'f');
            return;
        case Value::Kind::Int:
            // Zero has a tag of its own, 'z', and writes no digits.
            if (v.intValue() == 0) {
                buf.push_back('z');
            } else {
                buf.push_back('i');
                runtime::appendInt(buf, v.intValue());
            }
            return;
        case Value::Kind::Float: {
            double d = v.floatValue();
            // NaN and the two infinities get tags of their own ('k', 'm', 'p'), which the reader
            // maps straight back to those values.
            if (std::isnan(d)) {
                buf.push_back('k');
            } else if (std::isinf(d)) {
                buf.push_back(d < 0 ? 'm' : 'p');
            } else {
                buf.push_back('d');
                runtime::appendNumber(buf, d);
            }
            return;
        }
        case Value::Kind::String:
            serializeString(v.stringValue());
            return;
        case Value::Kind::Function:
            throw runtime::TextError("Cannot serialize function");
        case Value::Kind::Object:
            serializeObject(v);
            return;
        case Value::Kind::Enum:
            serializeEnum(v);
            return;
        default:
            break;
    }
    // The remaining kinds are numbered objects.
    if (useCache && serializeRef(v)) return;
    switch (v.kind()) {
        case Value::Kind::Array:
            serializeArray(*v.asArray());
            return;
        case Value::Kind::List:
            // A list is written like an array but tagged 'l' and without null-run compression.
            buf.push_back('l');
            for (const Value& e : *v.asArray()) serialize(e);
            buf.push_back('h');
            return;
        case Value::Kind::Date:
            buf.push_back('v');
            // The reader takes a fixed 19 characters after 'v' as the date text.
            buf += runtime::dateToText(v.dateSeconds());
            return;
        case Value::Kind::Map:
            serializeMap(*v.asMap());
            return;
        case Value::Kind::Bytes:
            serializeBytes(*v.asBytes());
            return;
        default:
            throw runtime::TextError("Cannot serialize " + runtime::toText(v));
    }
}

void Serializer::serializeArray(const runtime::Array& a) {
    buf.push_back('a');
    // Runs of nulls are collapsed: one null is written as 'n', and two or more as 'u' plus the
    // count. For example [1, null, null, null, 2] becomes "ai1u3i2h".
    int nulls = 0;
    auto flushNulls = [&] {
        if (nulls == 1) {
            buf.push_back('n');
        } else if (nulls > 1) {
            buf.push_back('u');
            runtime::appendInt(buf, nulls);
        }
        nulls = 0;
    };
    for (const Value& e : a) {
        if (e.isNull()) {
            ++nulls;
            continue;
        }
        flushNulls();
        serialize(e);
    }
    // Trailing nulls are flushed too, so the array keeps its length.
    flushNulls();
    buf.push_back('h');
}

void Serializer::serializeMap(const runtime::Map& m) {
    switch (m.keyKind()) {
        case runtime::Map::KeyKind::String:
            buf.push_back('b');
            for (const auto& [key, value] : m) {
                // A key that is not a string is written as its text form.
                serializeString(key.isString() ? key.stringValue() : runtime::toTextOrNull(key));
                serialize(value);
            }
            break;
        case runtime::Map::KeyKind::Int:
            buf.push_back('q');
            for (const auto& [key, value] : m) {
                // Each int key is preceded by ':'. The reader loops while it sees ':' and expects
                // 'h' right after the last value.
                buf.push_back(':');
                runtime::appendInt(buf, key.asInt());
                serialize(value);
            }
            break;
        case runtime::Map::KeyKind::Object:
            // An object-keyed map writes each key as a full value, so keys can be containers or
            // objects.
            buf.push_back('M');
            for (const auto& [key, value] : m) {
                serialize(key);
                serialize(value);
            }
            break;
    }
    buf.push_back('h');
}

void Serializer::serializeObject(const Value& v) {
    const runtime::ObjectRef o = v.asObject();
    const runtime::ClassInfo* info = o->classInfo();
    // With no class info, the object is written as an anonymous object, 'o' followed by its
    // fields.
    if (!info) {
        if (useCache && serializeRef(v)) return;
        buf.push_back('o');
        serializeFields(*o);
        return;
    }
    if (useCache) {
        if (serializeRef(v)) return;
        cache.pop_back();  // numbered again after the class name
    }
    if (auto* custom = dynamic_cast<const CustomSerializable*>(o.get())) {
        buf.push_back('C');
        serializeString(info->name());
        // Recorded before the contents, because the reader numbers the object (after reading its
        // class name) before reading what it holds; nested values then get later indexes on both
        // sides.
        if (useCache) cache.push_back(v);
        // The class writes its own data, and the closing 'g' is required by the reader after
        // customUnserialize returns.
        custom->customSerialize(*this);
        buf.push_back('g');
        return;
    }
    buf.push_back('c');
    serializeString(info->name());
    if (useCache) cache.push_back(v);
    serializeFields(*o);
}

void Serializer::serializeEnum(const Value& v) {
    if (useCache) {
        if (serializeRef(v)) return;
        cache.pop_back();  // numbered after its parameters
    }
    const runtime::EnumValue& e = *v.asEnum();
    // The 'j' form writes the constructor's position, which the reader resolves by position in the
    // enumeration's constructor list; the 'w' form writes its name.
    buf.push_back(useEnumIndex ? 'j' : 'w');
    serializeString(e.enumName());
    if (useEnumIndex) {
        buf.push_back(':');
        runtime::appendInt(buf, e.index);
    } else {
        serializeString(e.constructorName());
    }
    buf.push_back(':');
    runtime::appendInt(buf, std::int32_t(e.params.size()));
    for (const Value& p : e.params) serialize(p);
    // Recorded only after the parameters, so values nested in them take lower indexes, matching
    // the reader's numberComplete.
    if (useCache) cache.push_back(v);
}

void Serializer::serializeBytes(const runtime::Bytes& bytes) {
    const auto& b = bytes.data;
    std::string chars;
    // Four characters per three bytes, rounded up, with no padding.
    chars.reserve((b.size() * 4 + 2) / 3);
    const std::string& code = BASE64;
    std::size_t i = 0;
    // Each full three-byte group splits its 24 bits into four 6-bit codes.
    for (; i + 3 <= b.size(); i += 3) {
        unsigned b1 = b[i], b2 = b[i + 1], b3 = b[i + 2];
        chars.push_back(code[b1 >> 2]);
        chars.push_back(code[((b1 << 4) | (b2 >> 4)) & 63]);
        chars.push_back(code[((b2 << 2) | (b3 >> 6)) & 63]);
        chars.push_back(code[b3 & 63]);
    }
    // Two leftover bytes give three characters and one gives two. With no padding, the reader
    // infers the tail from the length mod 4; for example 5 bytes give 4 + 3 = 7 characters.
    if (b.size() - i == 2) {
        unsigned b1 = b[i], b2 = b[i + 1];
        chars.push_back(code[b1 >> 2]);
        chars.push_back(code[((b1 << 4) | (b2 >> 4)) & 63]);
        chars.push_back(code[(b2 << 2) & 63]);
    } else if (b.size() - i == 1) {
        unsigned b1 = b[i];
        chars.push_back(code[b1 >> 2]);
        chars.push_back(code[(b1 << 4) & 63]);
    }
    buf.push_back('s');
    // The length counts encoded characters, not bytes.
    runtime::appendInt(buf, std::int32_t(chars.size()));
    buf.push_back(':');
    buf += chars;
}

}  // namespace tessark::serialization
