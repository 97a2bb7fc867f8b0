/*
 * Keeps name-keyed tables of registered class and enum tables, plus each kind's names in
 * first-registration order. Only pointers are stored, so each table must stay alive while
 * registered; a lookup of an unknown name gives null.
 */
#include "runtime/ClassRegistry.h"

namespace runtime {

ClassRegistry& ClassRegistry::global() {
    static ClassRegistry registry;
    return registry;
}

namespace {
template <class Info>
void addNamed(detail::NameIndex<const Info*>& table, std::vector<std::string>& order, const Info& info) {
    // A new name is appended to the order list; a taken name keeps its place and only the pointer
    // is replaced, so adding "a.B" twice still lists it once.
    auto [it, fresh] = table.try_emplace(info.name(), &info);
    if (fresh)
        order.push_back(info.name());
    else
        it->second = &info;
}
}  // namespace

void ClassRegistry::add(const ClassInfo& info) { addNamed(classes_, classOrder_, info); }
void ClassRegistry::add(const EnumInfo& info) { addNamed(enums_, enumOrder_, info); }

const ClassInfo* ClassRegistry::findClass(std::string_view fullName) const {
    auto it = classes_.find(fullName);
    return it == classes_.end() ? nullptr : it->second;
}

const EnumInfo* ClassRegistry::findEnum(std::string_view fullName) const {
    auto it = enums_.find(fullName);
    return it == enums_.end() ? nullptr : it->second;
}

ObjectRef ClassRegistry::create(std::string_view fullName) const {
    const ClassInfo* c = findClass(fullName);
    return c ? c->create() : nullptr;
}

std::vector<std::string> ClassRegistry::classNames() const { return classOrder_; }
std::vector<std::string> ClassRegistry::enumNames() const { return enumOrder_; }

// Drops only the pointers and names; the tables themselves are left untouched.
void ClassRegistry::clear() {
    classes_.clear();
    enums_.clear();
    classOrder_.clear();
    enumOrder_.clear();
}

}  // namespace runtime
