/*
 * Reflection tables for classes and enums. Each of a class's four tables (fields, methods,
 * statics, static methods) is a vector in first-added order plus a name index into it; adding a
 * name already present replaces the entry in its slot. setParent rebuilds the field and method
 * tables with the parent's entries first, while statics stay the class's own. An enum holds its
 * constructors in order and prebuilds one shared value for each constructor taking no arguments.
 */
#include "runtime/ClassInfo.h"

namespace runtime {

void throwInvalidCast() { throw TextError("Invalid Cast"); }

namespace {
// A replaced entry keeps its position, so the index stays valid and the list keeps its first-added
// order.
template <class T>
void addOrReplace(std::vector<T>& list, detail::NameIndex<std::size_t>& index, T item) {
    auto it = index.find(item.name);
    if (it != index.end()) {
        list[it->second] = std::move(item);
        return;
    }
    index.emplace(item.name, list.size());
    list.push_back(std::move(item));
}

// The pointer returned points into the vector and no longer holds once a later add makes the
// vector grow.
template <class T>
const T* lookup(const std::vector<T>& list, const detail::NameIndex<std::size_t>& index, std::string_view name) {
    auto it = index.find(name);
    return it == index.end() ? nullptr : &list[it->second];
}
}  // namespace

ClassInfo::ClassInfo(std::string fullName) : name_(std::move(fullName)) {}

std::string_view ClassInfo::shortName() const noexcept {
    auto dot = name_.find_last_of('.');
    return dot == std::string::npos ? std::string_view(name_) : std::string_view(name_).substr(dot + 1);
}

// Walks up the parent chain. A class with the same nonempty full name matches as well as the same
// object, so two separate infos for one name agree; an empty name matches only by identity.
bool ClassInfo::isA(const ClassInfo& other) const noexcept {
    for (const ClassInfo* c = this; c; c = c->parent_)
        if (c == &other || (!c->name_.empty() && c->name_ == other.name_)) return true;
    return false;
}

const FieldInfo* ClassInfo::findField(std::string_view name) const { return lookup(fields_, fieldIndex_, name); }
const MethodInfo* ClassInfo::findMethod(std::string_view name) const { return lookup(methods_, methodIndex_, name); }
const StaticInfo* ClassInfo::findStatic(std::string_view name) const { return lookup(statics_, staticIndex_, name); }
const StaticMethodInfo* ClassInfo::findStaticMethod(std::string_view name) const {
    return lookup(staticMethods_, staticMethodIndex_, name);
}

// A missing static, or one without a getter, reads as null, whereas setting or calling a missing
// one throws.
Value ClassInfo::getStatic(std::string_view name) const {
    const StaticInfo* s = findStatic(name);
    return s && s->get ? s->get() : Value();
}

void ClassInfo::setStatic(std::string_view name, const Value& value) const {
    const StaticInfo* s = findStatic(name);
    if (!s || !s->set) throw TextError("Invalid field:" + std::string(name));
    s->set(value);
}

Value ClassInfo::callStatic(std::string_view name, ArgList args) const {
    const StaticMethodInfo* m = findStaticMethod(name);
    if (!m || !m->call) throw TextError("Null Function Pointer");
    return m->call(args);
}

// The parent's entries are copied as they stand now, so the parent must be complete first; later
// additions to it are not seen here.
void ClassInfo::setParent(const ClassInfo& parent) {
    parent_ = &parent;
    // Inherited entries come first, in the parent's order; entries of this class
    // with the same name take the inherited entry's place.
    auto ownFields = std::move(fields_);
    auto ownMethods = std::move(methods_);
    fields_.clear();
    methods_.clear();
    fieldIndex_.clear();
    methodIndex_.clear();
    // Parent fields [x, y] with own fields [y', z] give [x, y', z].
    for (const auto& f : parent.fields_) addOrReplace(fields_, fieldIndex_, f);
    for (const auto& m : parent.methods_) addOrReplace(methods_, methodIndex_, m);
    for (auto& f : ownFields) addOrReplace(fields_, fieldIndex_, std::move(f));
    for (auto& m : ownMethods) addOrReplace(methods_, methodIndex_, std::move(m));
}

void ClassInfo::setFactories(std::function<ObjectRef()> create, std::function<ObjectRef()> createEmpty) {
    create_ = std::move(create);
    createEmpty_ = std::move(createEmpty);
}

void ClassInfo::addField(FieldInfo f) { addOrReplace(fields_, fieldIndex_, std::move(f)); }
void ClassInfo::addMethod(MethodInfo m) { addOrReplace(methods_, methodIndex_, std::move(m)); }
void ClassInfo::addStatic(StaticInfo s) { addOrReplace(statics_, staticIndex_, std::move(s)); }
void ClassInfo::addStaticMethod(StaticMethodInfo m) { addOrReplace(staticMethods_, staticMethodIndex_, std::move(m)); }

// ---------------------------------------------------------------------------

namespace {
// A shared empty string lets the name accessors return a reference with no enum info or an
// out-of-range index.
const std::string noName;
}

const std::string& EnumValue::enumName() const { return info ? info->name() : noName; }

const std::string& EnumValue::constructorName() const {
    return info && index >= 0 && index < info->constructorCount() ? info->constructor(index).name : noName;
}

EnumInfo::EnumInfo(std::string fullName, std::vector<Constructor> constructors)
    : name_(std::move(fullName)), ctors_(std::move(constructors)) {
    // Constructors taking arguments get a null slot here; their values are built on each call to
    // createByIndex.
    plain_.reserve(ctors_.size());
    for (std::size_t i = 0; i < ctors_.size(); ++i)
        plain_.push_back(ctors_[i].arity == 0 ? std::make_shared<const EnumValue>(EnumValue{this, int(i), {}})
                                              : nullptr);
}

std::vector<std::string> EnumInfo::constructorNames() const {
    std::vector<std::string> out;
    out.reserve(ctors_.size());
    for (const auto& c : ctors_) out.push_back(c.name);
    return out;
}

int EnumInfo::constructorIndex(std::string_view name) const {
    for (std::size_t i = 0; i < ctors_.size(); ++i)
        if (ctors_[i].name == name) return int(i);
    return -1;
}

Value EnumInfo::create(std::string_view constructorName, ValueList params) const {
    int i = constructorIndex(constructorName);
    if (i < 0) throw TextError("Invalid constructor");
    return createByIndex(i, std::move(params));
}

Value EnumInfo::createByIndex(int index, ValueList params) const {
    if (index < 0 || index >= constructorCount()) throw TextError("Invalid constructor");
    const Constructor& c = ctors_[std::size_t(index)];
    // The parameter count must equal the constructor's arity exactly; there are no defaults.
    if (int(params.size()) != c.arity) throw TextError("Invalid Arg Count");
    // Constructors without arguments return the value prebuilt in the EnumInfo constructor, so
    // each call shares one object.
    if (c.arity == 0) return Value(plain_[std::size_t(index)]);
    return Value(EnumRef(std::make_shared<const EnumValue>(EnumValue{this, index, std::move(params)})));
}

}  // namespace runtime
