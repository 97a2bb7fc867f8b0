/*
 * Implements Value's constructors, conversions and comparisons. Scalars live in the inline union,
 * selected by kind_. Every other kind, strings included, sits in ref_ as a type-erased shared
 * pointer that the as* accessors cast back only after checking kind_. operator== and operator<=>
 * follow the dynamic rules, where numbers mix across Int, Float and Bool. identical and
 * identityHash keep kinds apart for use as map keys.
 */
#include "runtime/Value.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "runtime/ClassInfo.h"
#include "runtime/NumberFormat.h"
#include "runtime/Object.h"
#include "runtime/Parse.h"
#include "runtime/Trace.h"

namespace runtime {

static_assert(sizeof(Value) <= 32, "Value stays small: tag, inline scalar, one shared reference");

namespace {
// stringValue returns a reference, so non-strings need an empty string that outlives every caller.
const std::string emptyString;

// Hardware-style truncation: NaN and out-of-range values give INT32_MIN.
std::int32_t truncateToInt32(double d) {
    // NaN fails both comparisons and lands here. Otherwise the bounds are exclusive: 2147483647.9
    // truncates to 2147483647, while 2147483648.0 gives INT32_MIN.
    if (!(d > -2147483649.0 && d < 2147483648.0)) return std::numeric_limits<std::int32_t>::min();
    return std::int32_t(d);
}

bool numericKind(Value::Kind k) {
    return k == Value::Kind::Int || k == Value::Kind::Float || k == Value::Kind::Bool;
}

double numericOf(const Value& v) {
    switch (v.kind()) {
        case Value::Kind::Int: return v.intValue();
        case Value::Kind::Float: return v.floatValue();
        case Value::Kind::Bool: return v.boolValue() ? 1.0 : 0.0;
        default: return 0.0;
    }
}

template <class T>
std::shared_ptr<T> refAs(const std::shared_ptr<const void>& p) {
    // ref_ is stored as pointer-to-const-void, so the const is dropped before the cast. The caller
    // must already have matched kind_ to T.
    return std::static_pointer_cast<T>(std::const_pointer_cast<void>(p));
}
}  // namespace

Value::Value(double d) noexcept : kind_(Kind::Float), d_(d) {
    // -0.0 == 0.0 holds, so -0 also becomes Int 0. NaN fails both tests and stays Float, and 0.5
    // stays Float.
    if (d == 0.0 || d == 1.0) {
        kind_ = Kind::Int;
        i_ = d == 0.0 ? 0 : 1;
    }
}

// A null pointer gives an empty String, not Null.
Value::Value(const char* s) : Value(std::string(s ? s : "")) {}
Value::Value(std::string_view s) : Value(std::string(s)) {}
Value::Value(std::string s) : kind_(Kind::String), i_(0), ref_(std::make_shared<const std::string>(std::move(s))) {}

#define RUNTIME_REF_CTOR(Type, K)                                              \
    Value::Value(Type r) : kind_(r ? Kind::K : Kind::Null), i_(0), ref_(std::move(r)) {}
RUNTIME_REF_CTOR(ArrayRef, Array)
RUNTIME_REF_CTOR(MapRef, Map)
RUNTIME_REF_CTOR(FunctionRef, Function)
RUNTIME_REF_CTOR(EnumRef, Enum)
RUNTIME_REF_CTOR(BytesRef, Bytes)
#undef RUNTIME_REF_CTOR

Value::Value(ObjectRef o, int) : kind_(o ? Kind::Object : Kind::Null), i_(0), ref_(std::move(o)) {}

Value Value::list(ArrayRef a) {
    Value v(std::move(a));
    // A null array left the value Null, which stays Null rather than becoming an empty List.
    if (v.kind_ == Kind::Array) v.kind_ = Kind::List;
    return v;
}

// Built directly so that 0 and 1 seconds are not turned into Int as the double constructor would
// do.
Value Value::date(double secondsSinceEpoch) {
    Value v;
    v.kind_ = Kind::Date;
    v.d_ = secondsSinceEpoch;
    return v;
}

Value Value::rawFloat(double d) {
    Value v;
    v.kind_ = Kind::Float;
    v.d_ = d;
    return v;
}

const std::string& Value::stringValue() const noexcept {
    return kind_ == Kind::String ? *static_cast<const std::string*>(ref_.get()) : emptyString;
}

double Value::asNumber() const {
    switch (kind_) {
        case Kind::Int: return i_;
        case Kind::Float: return d_;
        case Kind::Bool: return b_ ? 1.0 : 0.0;
        case Kind::Null: return 0.0;
        case Kind::String: return parseFloat(stringValue());
        // Containers, objects, functions, enums, dates and bytes reach here. The warning goes
        // through traceOnce, so the same text from this place is traced once.
        default: traceOnce(toTextOrNull(*this) + " is not a number!"); return 0.0;
    }
}

std::int32_t Value::asInt() const {
    switch (kind_) {
        case Kind::Int: return i_;
        case Kind::Float: return truncateToInt32(d_);
        case Kind::Bool: return b_ ? 1 : 0;
        case Kind::Null: return 0;
        // readInt, not parseFloat: text is read as an integer here, so asInt of text can differ
        // from truncating asNumber of the same text.
        case Kind::String: return readInt(stringValue());
        default: traceOnce(toTextOrNull(*this) + " is not a number!"); return 0;
    }
}

bool Value::readsAsNumber() const noexcept {
    switch (kind_) {
        case Kind::Null:
        case Kind::Bool:
        case Kind::Int:
        case Kind::Float:
        case Kind::String: return true;
        default: return false;
    }
}

bool Value::asBool() const {
    switch (kind_) {
        case Kind::Null: return false;
        case Kind::Bool: return b_;
        case Kind::Int: return i_ != 0;
        // NaN counts as false, like 0.
        case Kind::Float: return d_ != 0.0 && !std::isnan(d_);
        // A date is true even at 0 seconds.
        case Kind::Date: return true;
        // Strings reach here too, and ref_ is always set for them, so even an empty string is
        // true.
        default: return ref_ != nullptr;
    }
}

ArrayRef Value::asArray() const {
    // List shares Array's storage, so both kinds give the array.
    return kind_ == Kind::Array || kind_ == Kind::List ? refAs<Array>(ref_) : nullptr;
}
MapRef Value::asMap() const { return kind_ == Kind::Map ? refAs<Map>(ref_) : nullptr; }
ObjectRef Value::asObject() const { return kind_ == Kind::Object ? refAs<Object>(ref_) : nullptr; }
FunctionRef Value::asFunction() const { return kind_ == Kind::Function ? refAs<Function>(ref_) : nullptr; }
EnumRef Value::asEnum() const { return kind_ == Kind::Enum ? refAs<const EnumValue>(ref_) : nullptr; }
BytesRef Value::asBytes() const { return kind_ == Kind::Bytes ? refAs<Bytes>(ref_) : nullptr; }

std::string Value::text() const { return toText(*this); }
std::string Value::textOrNull() const { return toTextOrNull(*this); }

bool operator==(const Value& a, const Value& b) noexcept {
    using K = Value::Kind;
    // Null equals only Null; this is checked first so that Null is never compared as the number 0.
    if (a.kind_ == K::Null || b.kind_ == K::Null) return a.kind_ == b.kind_;
    if (numericKind(a.kind_) || numericKind(b.kind_)) {
        // A number never equals a non-number: Int 1 == String "1" is false, while Bool true == Int
        // 1 is true.
        return numericKind(a.kind_) && numericKind(b.kind_) && numericOf(a) == numericOf(b);
    }
    if (a.kind_ == K::String || b.kind_ == K::String)
        return a.kind_ == b.kind_ && a.stringValue() == b.stringValue();
    if (a.kind_ == K::Date || b.kind_ == K::Date) return a.kind_ == b.kind_ && a.d_ == b.d_;
    if (a.kind_ == K::Enum && b.kind_ == K::Enum) {
        // The same shared enum value is equal without looking at its parameters.
        if (a.ref_ == b.ref_) return true;
        auto* x = static_cast<const EnumValue*>(a.ref_.get());
        auto* y = static_cast<const EnumValue*>(b.ref_.get());
        // Parameters are compared with this same operator, so nested Values follow the dynamic
        // rules.
        if (x->info != y->info || x->index != y->index || x->params.size() != y->params.size()) return false;
        for (std::size_t i = 0; i < x->params.size(); ++i)
            if (!(x->params[i] == y->params[i])) return false;
        return true;
    }
    // The remaining kinds are compared by address alone, without checking kind: an Array and a
    // List sharing one array are equal.
    return a.ref_ == b.ref_;
}

std::partial_ordering operator<=>(const Value& a, const Value& b) noexcept {
    using K = Value::Kind;
    // Mixed Int, Float and Bool compare as doubles; a NaN on either side gives unordered.
    if (numericKind(a.kind_) && numericKind(b.kind_)) return numericOf(a) <=> numericOf(b);
    if (a.kind_ == K::String && b.kind_ == K::String) {
        int c = a.stringValue().compare(b.stringValue());
        return c < 0 ? std::partial_ordering::less
                     : c > 0 ? std::partial_ordering::greater : std::partial_ordering::equivalent;
    }
    if (a.kind_ == K::Date && b.kind_ == K::Date) return a.d_ <=> b.d_;
    return std::partial_ordering::unordered;
}

bool Value::identical(const Value& a, const Value& b) noexcept {
    // Unlike ==, kinds must match: Int 1 and Bool true are not identical.
    if (a.kind_ != b.kind_) return false;
    switch (a.kind_) {
        case Kind::Null: return true;
        case Kind::Bool: return a.b_ == b.b_;
        case Kind::Int: return a.i_ == b.i_;
        case Kind::Float:
        // NaN matches NaN here, so a NaN key can be found again in a map.
        case Kind::Date: return a.d_ == b.d_ || (std::isnan(a.d_) && std::isnan(b.d_));
        case Kind::String: return a.stringValue() == b.stringValue();
        default: return a.ref_ == b.ref_;
    }
}

std::size_t Value::identityHash() const noexcept {
    std::size_t h;
    switch (kind_) {
        case Kind::Null: h = 0; break;
        case Kind::Bool: h = b_; break;
        case Kind::Int: h = std::hash<std::int32_t>{}(i_); break;
        case Kind::Float:
        // Every NaN hashes alike, in agreement with identical treating all NaNs as the same key.
        case Kind::Date: h = std::isnan(d_) ? 0x7ff8 : std::hash<double>{}(d_); break;
        case Kind::String: h = std::hash<std::string_view>{}(stringValue()); break;
        default: h = std::hash<const void*>{}(ref_.get()); break;
    }
    // The kind is mixed in so that equal payloads of different kinds, such as Int 0 and Null, tend
    // to hash apart.
    return h ^ (std::size_t(kind_) * 0x9E3779B97F4A7C15ULL);
}

}  // namespace runtime
