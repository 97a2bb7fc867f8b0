#pragma once
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/Closure.h"
#include "runtime/NumberFormat.h"
#include "runtime/Object.h"
#include "runtime/TextError.h"
#include "runtime/Value.h"

namespace runtime {

// ---------------------------------------------------------------------------
// Conversion between typed C++ values and Value (field and argument access).
// Numbers follow Value::asNumber / asInt, strings take the text form, and a
// reference of the wrong kind or class raises TextError("Invalid Cast").
template <class T, class = void>
struct Convert;

[[noreturn]] void throwInvalidCast();

template <>
struct Convert<Value> {
    static Value toValue(const Value& v) { return v; }
    static Value fromValue(const Value& v) { return v; }
};
template <>
struct Convert<bool> {
    static Value toValue(bool b) { return Value(b); }
    static bool fromValue(const Value& v) { return v.asBool(); }
};
template <class T>
struct Convert<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static Value toValue(T i) { return Value(std::int32_t(i)); }
    static T fromValue(const Value& v) { return T(v.asInt()); }
};
template <class T>
struct Convert<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static Value toValue(T d) { return Value(double(d)); }
    static T fromValue(const Value& v) { return T(v.asNumber()); }
};
template <>
struct Convert<std::string> {
    static Value toValue(const std::string& s) { return Value(s); }
    static std::string fromValue(const Value& v) { return v.isString() ? v.stringValue() : v.text(); }
};
template <class T>
struct Convert<T, std::enable_if_t<std::is_enum_v<T>>> {
    static Value toValue(T e) { return Value(std::int32_t(e)); }
    static T fromValue(const Value& v) { return T(v.asInt()); }
};

namespace detail {
template <class R>
R refOrCast(const Value& v, R r) {
    if (!r && !v.isNull()) throwInvalidCast();
    return r;
}
}  // namespace detail

// References of one kind: null stays null, another kind is an invalid cast.
template <class R, R (Value::*get)() const>
struct RefConvert {
    static Value toValue(const R& r) { return Value(r); }
    static R fromValue(const Value& v) { return detail::refOrCast(v, (v.*get)()); }
};
template <>
struct Convert<ArrayRef> : RefConvert<ArrayRef, &Value::asArray> {};
template <>
struct Convert<MapRef> : RefConvert<MapRef, &Value::asMap> {};
template <>
struct Convert<FunctionRef> : RefConvert<FunctionRef, &Value::asFunction> {};
template <>
struct Convert<EnumRef> : RefConvert<EnumRef, &Value::asEnum> {};
template <>
struct Convert<BytesRef> : RefConvert<BytesRef, &Value::asBytes> {};
template <class T>
struct Convert<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Object, T>>> {
    static Value toValue(const std::shared_ptr<T>& o) { return o ? Value(ObjectRef(o)) : Value(); }
    static std::shared_ptr<T> fromValue(const Value& v) { return detail::refOrCast(v, v.as<T>()); }
};
// Raw object pointers box through the object's own shared reference (null when
// the object is not held by a shared_ptr).
template <class T>
struct Convert<T*, std::enable_if_t<std::is_base_of_v<Object, T>>> {
    static Value toValue(T* o) { return o ? Value(o->self()) : Value(); }
    static T* fromValue(const Value& v) { return detail::refOrCast(v, v.as<T>()).get(); }
};

template <class T>
Value toValue(const T& t) {
    return Convert<std::decay_t<T>>::toValue(t);
}
template <class T>
std::decay_t<T> fromValue(const Value& v) {
    return Convert<std::decay_t<T>>::fromValue(v);
}

// The object held by v as a T: null for null, TextError("Invalid Cast") for anything else that is not a T.
template <class T>
std::shared_ptr<T> cast(const Value& v) {
    return Convert<std::shared_ptr<T>>::fromValue(v);
}
template <class T>
std::shared_ptr<T> cast(const ObjectRef& o) {
    if (!o) return nullptr;
    auto t = std::dynamic_pointer_cast<T>(o);
    if (!t) throwInvalidCast();
    return t;
}

// ---------------------------------------------------------------------------
// Class tables.

struct FieldInfo {
    std::string name;
    std::function<Value(const Object&)> get;
    std::function<void(Object&, const Value&)> set;
};

struct MethodInfo {
    std::string name;
    int arity = 0;  // declared parameter count (-1: takes the argument list as it comes)
    // Missing arguments are null, extra arguments are ignored.
    std::function<Value(Object&, ArgList)> call;
};

struct StaticInfo {
    std::string name;
    std::function<Value()> get;
    std::function<void(const Value&)> set;  // empty: read-only
};

struct StaticMethodInfo {
    std::string name;
    int arity = 0;
    std::function<Value(ArgList)> call;
};

namespace detail {
struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
template <class T>
using NameIndex = std::unordered_map<std::string, T, StringHash, std::equal_to<>>;
}  // namespace detail

// A published class: its full dotted name, factories, fields in declaration
// order (inherited ones first), methods and statics by name.
class ClassInfo {
public:
    explicit ClassInfo(std::string fullName = {});

    const std::string& name() const noexcept { return name_; }
    // The part after the last dot.
    std::string_view shortName() const noexcept;
    const ClassInfo* parent() const noexcept { return parent_; }
    // This class or one of its ancestors is `other`.
    bool isA(const ClassInfo& other) const noexcept;

    bool canCreate() const noexcept { return bool(create_); }
    // A new instance with its constructor run; null when the class has no factory.
    ObjectRef create() const { return create_ ? create_() : nullptr; }
    // A new instance without the constructor's logic (see NoInit).
    ObjectRef createEmpty() const { return createEmpty_ ? createEmpty_() : nullptr; }

    const std::vector<FieldInfo>& fields() const noexcept { return fields_; }
    const FieldInfo* findField(std::string_view name) const;
    const std::vector<MethodInfo>& methods() const noexcept { return methods_; }
    const MethodInfo* findMethod(std::string_view name) const;
    const std::vector<StaticInfo>& statics() const noexcept { return statics_; }
    const StaticInfo* findStatic(std::string_view name) const;
    const std::vector<StaticMethodInfo>& staticMethods() const noexcept { return staticMethods_; }
    const StaticMethodInfo* findStaticMethod(std::string_view name) const;

    // Static values by name: unknown reads give null; unknown or read-only writes
    // raise TextError("Invalid field:" + name).
    Value getStatic(std::string_view name) const;
    void setStatic(std::string_view name, const Value& value) const;
    // Calls a static function; unknown: TextError("Null Function Pointer").
    Value callStatic(std::string_view name, ArgList args = {}) const;

    // Building (used by ClassBuilder). A name given again replaces the earlier entry in place.
    void setParent(const ClassInfo& parent);  // copies the parent's fields and methods first
    void setFactories(std::function<ObjectRef()> create, std::function<ObjectRef()> createEmpty);
    void addField(FieldInfo f);
    void addMethod(MethodInfo m);
    void addStatic(StaticInfo s);
    void addStaticMethod(StaticMethodInfo m);

private:
    std::string name_;
    const ClassInfo* parent_ = nullptr;
    std::function<ObjectRef()> create_, createEmpty_;
    std::vector<FieldInfo> fields_;
    std::vector<MethodInfo> methods_;
    std::vector<StaticInfo> statics_;
    std::vector<StaticMethodInfo> staticMethods_;
    detail::NameIndex<std::size_t> fieldIndex_, methodIndex_, staticIndex_, staticMethodIndex_;
};

namespace detail {
inline const Value& argAt(ArgList args, std::size_t i) {
    static const Value none;
    return i < args.size() ? args[i] : none;
}
// Calls fn with the arguments converted to P... (missing ones are null).
template <class R, class... P, class Fn, std::size_t... I>
Value invokeWithArgs(Fn&& fn, ArgList args, std::tuple<P...>*, std::index_sequence<I...>) {
    if constexpr (std::is_void_v<R>) {
        fn(fromValue<P>(argAt(args, I))...);
        return Value();
    } else {
        return toValue(fn(fromValue<P>(argAt(args, I))...));
    }
}
}  // namespace detail

// Builds the table of class T:
//
//   const runtime::ClassInfo& Ship::staticClassInfo() {
//       static const runtime::ClassInfo info = runtime::ClassBuilder<Ship>("scripts.Ship")
//           .base<ActorScript>()
//           .field("_HP", &Ship::_HP)
//           .method("_customEvent_Hit", &Ship::_customEvent_Hit)
//           .build();
//       return info;
//   }
//
// Fields and method arguments may be any type Convert knows.
template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(std::string fullName) : info_(std::move(fullName)) {
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            info_.setFactories([] { return ObjectRef(std::make_shared<T>()); }, [] {
                if constexpr (std::is_constructible_v<T, NoInit>)
                    return ObjectRef(std::make_shared<T>(NoInit{}));
                else
                    return ObjectRef(std::make_shared<T>());
            });
        }
    }

    // Inherit the fields and methods of B (B publishes its own table).
    template <class B>
        requires std::is_base_of_v<B, T>
    ClassBuilder& base() {
        info_.setParent(B::staticClassInfo());
        return *this;
    }
    ClassBuilder& base(const ClassInfo& parent) {
        info_.setParent(parent);
        return *this;
    }
    // No factory (abstract or not creatable by name).
    ClassBuilder& noFactory() {
        info_.setFactories(nullptr, nullptr);
        return *this;
    }

    template <class B, class F>
        requires std::is_base_of_v<B, T>
    ClassBuilder& field(std::string name, F B::*member) {
        info_.addField({std::move(name),
                        [member](const Object& o) { return toValue(static_cast<const T&>(o).*member); },
                        [member](Object& o, const Value& v) { static_cast<T&>(o).*member = fromValue<F>(v); }});
        return *this;
    }
    // A field read and written through functions: get(const T&) -> X, set(T&, const Value&).
    template <class G, class S>
    ClassBuilder& property(std::string name, G get, S set) {
        info_.addField({std::move(name), [get](const Object& o) { return toValue(get(static_cast<const T&>(o))); },
                        [set](Object& o, const Value& v) { set(static_cast<T&>(o), v); }});
        return *this;
    }

    template <class B, class R, class... P>
        requires std::is_base_of_v<B, T>
    ClassBuilder& method(std::string name, R (B::*fn)(P...)) {
        info_.addMethod({std::move(name), int(sizeof...(P)), [fn](Object& o, ArgList args) {
                             T& self = static_cast<T&>(o);
                             auto call = [&](auto&&... a) -> R { return (self.*fn)(std::forward<decltype(a)>(a)...); };
                             return detail::invokeWithArgs<R>(call, args, (std::tuple<P...>*)nullptr,
                                                              std::index_sequence_for<P...>{});
                         }});
        return *this;
    }
    template <class B, class R, class... P>
        requires std::is_base_of_v<B, T>
    ClassBuilder& method(std::string name, R (B::*fn)(P...) const) {
        info_.addMethod({std::move(name), int(sizeof...(P)), [fn](Object& o, ArgList args) {
                             const T& self = static_cast<const T&>(o);
                             auto call = [&](auto&&... a) -> R { return (self.*fn)(std::forward<decltype(a)>(a)...); };
                             return detail::invokeWithArgs<R>(call, args, (std::tuple<P...>*)nullptr,
                                                              std::index_sequence_for<P...>{});
                         }});
        return *this;
    }
    // A method taking the argument list as it comes: f(T&, ArgList) -> Value or nothing.
    template <class F>
        requires std::invocable<F&, T&, ArgList>
    ClassBuilder& method(std::string name, F f) {
        info_.addMethod({std::move(name), -1, [f](Object& o, ArgList args) mutable -> Value {
                             if constexpr (std::is_void_v<std::invoke_result_t<F&, T&, ArgList>>) {
                                 f(static_cast<T&>(o), args);
                                 return Value();
                             } else {
                                 return toValue(f(static_cast<T&>(o), args));
                             }
                         }});
        return *this;
    }

    // A class-level variable, read and written by name.
    template <class F>
    ClassBuilder& staticField(std::string name, F* variable) {
        StaticInfo s{std::move(name), [variable] { return toValue(*variable); }, {}};
        if constexpr (!std::is_const_v<F>) s.set = [variable](const Value& v) { *variable = fromValue<F>(v); };
        info_.addStatic(std::move(s));
        return *this;
    }
    template <class R, class... P>
    ClassBuilder& staticMethod(std::string name, R (*fn)(P...)) {
        info_.addStaticMethod({std::move(name), int(sizeof...(P)), [fn](ArgList args) {
                                   return detail::invokeWithArgs<R>(fn, args, (std::tuple<P...>*)nullptr,
                                                                    std::index_sequence_for<P...>{});
                               }});
        return *this;
    }

    ClassInfo build() { return std::move(info_); }

private:
    ClassInfo info_;
};

// ---------------------------------------------------------------------------
// Enumerations.

class EnumInfo;

// One value of an enumeration: constructor index and parameters.
struct EnumValue {
    const EnumInfo* info = nullptr;
    int index = 0;
    ValueList params;

    const std::string& enumName() const;
    const std::string& constructorName() const;
};

// A published enumeration: full dotted name and constructors (name and
// parameter count) in declaration order. Not copyable: values point at it.
class EnumInfo {
public:
    struct Constructor {
        std::string name;
        int arity = 0;
    };
    EnumInfo(std::string fullName, std::vector<Constructor> constructors);
    EnumInfo(const EnumInfo&) = delete;
    EnumInfo& operator=(const EnumInfo&) = delete;

    const std::string& name() const noexcept { return name_; }
    int constructorCount() const noexcept { return int(ctors_.size()); }
    const Constructor& constructor(int index) const { return ctors_.at(std::size_t(index)); }
    std::vector<std::string> constructorNames() const;
    // Index of the named constructor, or -1.
    int constructorIndex(std::string_view name) const;

    // Makes a value; unknown constructor: TextError("Invalid constructor");
    // parameter count not the constructor's: TextError("Invalid Arg Count").
    // Values without parameters are shared (no allocation).
    Value create(std::string_view constructorName, ValueList params = {}) const;
    Value createByIndex(int index, ValueList params = {}) const;

private:
    std::string name_;
    std::vector<Constructor> ctors_;
    std::vector<EnumRef> plain_;  // shared parameterless values, per constructor
};

}  // namespace runtime
