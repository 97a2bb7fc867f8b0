/*
 * Implements name-based access for objects. Class instances look up their fields and methods in
 * their ClassInfo, while AnonObject keeps its own insertion-ordered field table. An object without
 * a ClassInfo reads every field as null, has no methods, and rejects every write with a TextError.
 */
#include "runtime/Object.h"

#include "runtime/ClassInfo.h"
#include "runtime/NumberFormat.h"
#include "runtime/TextError.h"

namespace runtime {

namespace {
// A static empty name lets className() return a reference even when there is no class.
const std::string noName;
}

const std::string& Object::className() const noexcept {
    const ClassInfo* c = classInfo();
    return c ? c->name() : noName;
}

Value Object::getField(std::string_view name) const {
    const ClassInfo* c = classInfo();
    const FieldInfo* f = c ? c->findField(name) : nullptr;
    return f ? f->get(*this) : Value();
}

void Object::setField(std::string_view name, const Value& value) {
    const ClassInfo* c = classInfo();
    const FieldInfo* f = c ? c->findField(name) : nullptr;
    // A field found without a setter is read-only and raises the same error as an unknown name.
    if (!f || !f->set) throw TextError("Invalid field:" + std::string(name));
    f->set(*this, value);
}

bool Object::hasField(std::string_view name) const {
    const ClassInfo* c = classInfo();
    return c && c->findField(name);
}

std::vector<std::string> Object::fieldNames() const {
    std::vector<std::string> out;
    if (const ClassInfo* c = classInfo()) {
        out.reserve(c->fields().size());
        for (const auto& f : c->fields()) out.push_back(f.name);
    }
    return out;
}

bool Object::hasMethod(std::string_view name) const {
    const ClassInfo* c = classInfo();
    return c && c->findMethod(name);
}

Value Object::callMethod(std::string_view name, ArgList args) {
    const ClassInfo* c = classInfo();
    const MethodInfo* m = c ? c->findMethod(name) : nullptr;
    // A method entry without a callable counts as missing.
    if (!m || !m->call) throw TextError("Null Function Pointer");
    return m->call(*this, args);
}

std::string Object::toString() const {
    const std::string& n = className();
    // Falls back to "Object" when the name is empty, which includes an object with no ClassInfo.
    return n.empty() ? "Object" : n;
}

Value AnonObject::getField(std::string_view name) const {
    // The name is copied into a std::string because the field table is keyed by std::string.
    const Value* v = fields_.find(std::string(name));
    return v ? *v : Value();
}

// Writing appends a new name at the end, or replaces the value of an existing one in place,
// keeping its position.
void AnonObject::setField(std::string_view name, const Value& value) { fields_.set(std::string(name), value); }

bool AnonObject::hasField(std::string_view name) const { return fields_.contains(std::string(name)); }

std::vector<std::string> AnonObject::fieldNames() const { return fields_.keys(); }

bool AnonObject::removeField(std::string_view name) { return fields_.remove(std::string(name)); }

// Prints "{ name => value, ... }" in insertion order, with null fields shown as "null".
std::string AnonObject::toString() const {
    if (fields_.empty()) return "{ }";
    std::string out = "{ ";
    bool first = true;
    for (const auto& [name, value] : fields_) {
        if (!first) out += ", ";
        first = false;
        out += name;
        out += " => ";
        out += toTextOrNull(value);
    }
    out += " }";
    return out;
}

}  // namespace runtime
