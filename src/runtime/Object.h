#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/OrderedMap.h"
#include "runtime/Value.h"

namespace runtime {

class ClassInfo;

// Tag for constructors that build an instance without running the class's own
// constructor logic (ClassInfo::createEmpty). Classes that care declare
// `explicit T(runtime::NoInit)`; the others are default-constructed.
struct NoInit {
    explicit NoInit() = default;
};

// Base of every object that can be read, written and called by name.
// Published classes add RUNTIME_CLASS(T) to their body and define
// T::staticClassInfo() with a ClassBuilder (see ClassInfo.h).
class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    Object(const Object&) = default;
    Object& operator=(const Object&) = default;
    virtual ~Object() = default;

    // The class description; null for an anonymous record.
    virtual const ClassInfo* classInfo() const noexcept { return nullptr; }
    // An anonymous record (AnonObject) rather than a class instance.
    virtual bool isAnonymous() const noexcept { return false; }
    // Full dotted class name; "" for an anonymous record.
    const std::string& className() const noexcept;

    // Field access by name. Reading an unknown field gives null; writing one
    // raises TextError("Invalid field:" + name).
    virtual Value getField(std::string_view name) const;
    virtual void setField(std::string_view name, const Value& value);
    virtual bool hasField(std::string_view name) const;
    // Data fields in declaration order (anonymous records: insertion order).
    virtual std::vector<std::string> fieldNames() const;

    // Member functions by name. Calling one the class lacks raises
    // TextError("Null Function Pointer").
    bool hasMethod(std::string_view name) const;
    Value callMethod(std::string_view name, ArgList args = {});

    // Text form (string joining, traces); default: the class name.
    virtual std::string toString() const;

    // This object as a shared reference (null when it is not owned by one).
    ObjectRef self() { return weak_from_this().lock(); }
    std::shared_ptr<const Object> self() const { return weak_from_this().lock(); }
};

// An anonymous record: named fields, no class. Any name can be written.
class AnonObject final : public Object {
public:
    static std::shared_ptr<AnonObject> make() { return std::make_shared<AnonObject>(); }

    bool isAnonymous() const noexcept override { return true; }
    Value getField(std::string_view name) const override;
    void setField(std::string_view name, const Value& value) override;
    bool hasField(std::string_view name) const override;
    std::vector<std::string> fieldNames() const override;
    std::string toString() const override;

    bool removeField(std::string_view name);
    int fieldCount() const noexcept { return int(fields_.size()); }
    OrderedMap<std::string, Value>& fields() noexcept { return fields_; }
    const OrderedMap<std::string, Value>& fields() const noexcept { return fields_; }

private:
    OrderedMap<std::string, Value> fields_;
};

// Declares the class table of a published class (put inside the class body;
// leaves the access public). Define T::staticClassInfo() in the .cpp.
#define RUNTIME_CLASS(T)                                            \
public:                                                             \
    static const ::runtime::ClassInfo& staticClassInfo();           \
    const ::runtime::ClassInfo* classInfo() const noexcept override \
    {                                                               \
        return &T::staticClassInfo();                               \
    }

}  // namespace runtime
