#pragma once
#include <compare>
#include <concepts>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace runtime {

class Object;
class Array;
class Map;
struct EnumValue;
struct Bytes;
struct Function;

using ArrayRef = std::shared_ptr<Array>;
using MapRef = std::shared_ptr<Map>;
using ObjectRef = std::shared_ptr<Object>;
using FunctionRef = std::shared_ptr<Function>;
using EnumRef = std::shared_ptr<const EnumValue>;
using BytesRef = std::shared_ptr<Bytes>;

// A dynamic value: the game's attributes, messages, save data and anything
// else whose type is only known at run time. Small (32 bytes): the scalar
// kinds live inline, every other kind is a shared reference, so copying a
// Value that holds a container shares the container.
class Value {
public:
    enum class Kind : std::uint8_t {
        Null,
        Bool,
        Int,
        Float,
        String,
        Array,     // ArrayRef
        List,      // ArrayRef, written and read as a linked list
        Map,       // MapRef (string, int or object keys: see Map::keyKind)
        Object,    // ObjectRef: class instance or anonymous record
        Function,  // FunctionRef
        Enum,      // EnumRef
        Date,      // seconds since the epoch, inline
        Bytes,     // BytesRef
    };

    Value() noexcept : kind_(Kind::Null), i_(0) {}
    Value(std::nullptr_t) noexcept : Value() {}
    Value(bool b) noexcept : kind_(Kind::Bool), b_(b) {}
    Value(std::int32_t i) noexcept : kind_(Kind::Int), i_(i) {}
    // Any other integer type narrows to 32 bits (wraps).
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, std::int32_t>)
    Value(T i) noexcept : Value(static_cast<std::int32_t>(i)) {}
    // The floats 0, -0 and 1 are held as the integers 0 and 1.
    Value(double d) noexcept;
    Value(float f) noexcept : Value(double(f)) {}
    Value(const char* s);
    Value(char* s) : Value(static_cast<const char*>(s)) {}
    // No silent pointer-to-bool: box objects through their shared reference (Object::self()).
    template <class T>
    Value(T*) = delete;
    Value(std::string s);
    Value(std::string_view s);
    Value(ArrayRef a);
    Value(MapRef m);
    Value(FunctionRef f);
    Value(EnumRef e);
    Value(BytesRef b);
    template <class T>
        requires std::derived_from<T, Object>
    Value(std::shared_ptr<T> o) : Value(ObjectRef(std::move(o)), 0) {}

    static Value list(ArrayRef a);
    static Value date(double secondsSinceEpoch);
    // A double held exactly as given (no 0/1 normalisation): for tests and readers that must keep the kind.
    static Value rawFloat(double d);

    Kind kind() const noexcept { return kind_; }
    bool isNull() const noexcept { return kind_ == Kind::Null; }
    bool isBool() const noexcept { return kind_ == Kind::Bool; }
    bool isInt() const noexcept { return kind_ == Kind::Int; }
    bool isFloat() const noexcept { return kind_ == Kind::Float; }
    bool isNumber() const noexcept { return kind_ == Kind::Int || kind_ == Kind::Float; }
    bool isString() const noexcept { return kind_ == Kind::String; }
    bool isArray() const noexcept { return kind_ == Kind::Array; }
    bool isList() const noexcept { return kind_ == Kind::List; }
    bool isMap() const noexcept { return kind_ == Kind::Map; }
    bool isObject() const noexcept { return kind_ == Kind::Object; }
    bool isFunction() const noexcept { return kind_ == Kind::Function; }
    bool isEnum() const noexcept { return kind_ == Kind::Enum; }
    bool isDate() const noexcept { return kind_ == Kind::Date; }
    bool isBytes() const noexcept { return kind_ == Kind::Bytes; }
    // Held by reference (container, object, function, enum, bytes).
    bool isReference() const noexcept { return ref_ != nullptr && kind_ != Kind::String; }

    // Raw payloads; valid only for the matching kind (else false / 0 / empty).
    bool boolValue() const noexcept { return kind_ == Kind::Bool && b_; }
    std::int32_t intValue() const noexcept { return kind_ == Kind::Int ? i_ : 0; }
    double floatValue() const noexcept { return kind_ == Kind::Float ? d_ : 0.0; }
    double dateSeconds() const noexcept { return kind_ == Kind::Date ? d_ : 0.0; }
    // The string's bytes; empty for other kinds.
    const std::string& stringValue() const noexcept;

    // Conversions with the dynamic rules.
    // Number: int and float as they are; bool 1/0; null 0; text parsed (parseFloat: NaN when
    // it holds no number); anything else traces "<value> is not a number!" (once for each
    // such value: see traceOnce) and gives 0.
    double asNumber() const;
    // Whether asNumber reads it without a warning (null, bool, number or text).
    bool readsAsNumber() const noexcept;
    // As asNumber, then truncated toward zero to 32 bits (NaN and out of range give INT32_MIN,
    // as the hardware conversion does). Text is read with parseInt (no digits: 0).
    std::int32_t asInt() const;
    // true for true, non-zero numbers and any non-null reference or string; false otherwise.
    bool asBool() const;

    ArrayRef asArray() const;  // Array or List, else null
    MapRef asMap() const;
    ObjectRef asObject() const;
    FunctionRef asFunction() const;
    EnumRef asEnum() const;
    BytesRef asBytes() const;
    // The object cast to T, or null when it is not a T (see also runtime::cast in ClassInfo.h).
    template <class T>
    std::shared_ptr<T> as() const {
        return std::dynamic_pointer_cast<T>(asObject());
    }

    // Text form: a string gives itself, a bool "true"/"false", numbers as numberToText,
    // null gives nothing. textOrNull() gives "null" for null instead.
    std::string text() const;
    std::string textOrNull() const;

    // The address of the referenced thing (null for inline kinds): identity of containers and objects.
    const void* identity() const noexcept { return ref_.get(); }

    // Dynamic equality: null equals only null; numbers (bool as 1/0) by value; strings by content;
    // enum values by enumeration, constructor and equal parameters; dates by moment; everything
    // else by identity. This is the equality Utils.indexOf and the listener walk use.
    friend bool operator==(const Value& a, const Value& b) noexcept;
    // Ordering: numbers (bool as 1/0) by value, strings by bytes, dates by moment; anything
    // involving null or mixed kinds is unordered (every <, <=, >, >= is false).
    friend std::partial_ordering operator<=>(const Value& a, const Value& b) noexcept;

    // Same kind and same payload (strings by content, references by address): map-key identity.
    static bool identical(const Value& a, const Value& b) noexcept;
    std::size_t identityHash() const noexcept;

private:
    Value(ObjectRef o, int);
    Kind kind_;
    union {
        bool b_;
        std::int32_t i_;
        double d_;
    };
    std::shared_ptr<const void> ref_;
};

using ValueList = std::vector<Value>;
// Argument list of dynamic calls (functions, methods by name).
using ArgList = std::span<const Value>;

// Hash and equality for Value keys (identity): use with OrderedMap / unordered containers.
struct ValueKeyHash {
    std::size_t operator()(const Value& v) const noexcept { return v.identityHash(); }
};
struct ValueKeyEq {
    bool operator()(const Value& a, const Value& b) const noexcept { return Value::identical(a, b); }
};

// Byte buffer.
struct Bytes {
    std::vector<std::uint8_t> data;
    Bytes() = default;
    explicit Bytes(std::vector<std::uint8_t> d) : data(std::move(d)) {}
};

}  // namespace runtime

// Containers are complete where Value is used.
#include "runtime/Array.h"
#include "runtime/Map.h"
