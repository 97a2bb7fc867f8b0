#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/ClassInfo.h"

namespace runtime {

// Finds published classes and enumerations by full dotted name. Registration
// is explicit: each library or folder has a registerClasses()-style function,
// called at start-up and by tests, that adds its tables here. Adding the same
// table again is harmless; a different table under a taken name replaces it.
class ClassRegistry {
public:
    // The registry of the process (the serializer's default resolver).
    static ClassRegistry& global();

    void add(const ClassInfo& info);
    void add(const EnumInfo& info);
    // Registers T::staticClassInfo().
    template <class T>
    void add() {
        add(T::staticClassInfo());
    }

    // Null when nothing is registered under the name.
    const ClassInfo* findClass(std::string_view fullName) const;
    const EnumInfo* findEnum(std::string_view fullName) const;
    // The serializer's resolver interface.
    const ClassInfo* resolveClass(std::string_view fullName) const { return findClass(fullName); }
    const EnumInfo* resolveEnum(std::string_view fullName) const { return findEnum(fullName); }

    // Creates an instance by class name (constructor run); null when unknown or not creatable.
    ObjectRef create(std::string_view fullName) const;

    // Registered names in registration order.
    std::vector<std::string> classNames() const;
    std::vector<std::string> enumNames() const;
    void clear();

private:
    detail::NameIndex<const ClassInfo*> classes_;
    detail::NameIndex<const EnumInfo*> enums_;
    std::vector<std::string> classOrder_, enumOrder_;
};

}  // namespace runtime
