#pragma once
#include <string>

#include "engine/serialization/Serializer.h"
#include "engine/serialization/Unserializer.h"
#include "runtime/ClassInfo.h"
#include "runtime/TextError.h"

namespace serialization_test {

// A reflective class with two fields, registered as "test.Point".
class Point : public runtime::Object {
    RUNTIME_CLASS(Point)
    int x = 0;
    std::string label;
};

// A class that writes its own data, registered as "test.Custom".
class Custom : public runtime::Object, public tessark::serialization::CustomSerializable {
    RUNTIME_CLASS(Custom)
    int a = 0;
    int b = 0;
    void customSerialize(tessark::serialization::Serializer& s) const override;
    void customUnserialize(tessark::serialization::Unserializer& u) override;
};

// Enumeration "test.Shape": Dot, Circle(radius), Box(w, h).
const runtime::EnumInfo& shapeEnum();

// Registers the classes above (and the asset types) and resets the codec statics.
void setUpRegistry();

// An array of `levels` + 1 arrays, each but the first holding four references to the one
// before: about 14 bytes a level for 4^levels leaves. `firstNumber` is the number the
// outer array gets (the values read before it in the same text).
inline std::string sharedReferenceArray(int levels, int firstNumber = 0) {
    std::string text = "aai1h";
    for (int level = 1; level <= levels; ++level) {
        const std::string ref = "r" + std::to_string(firstNumber + level);
        text += "a" + ref + ref + ref + ref + "h";
    }
    return text + "h";
}

// The text of the TextError thrown by f, or "" when none is thrown.
template <class F>
std::string errorOf(F&& f) {
    try {
        f();
    } catch (const runtime::TextError& e) {
        return e.text();
    }
    return "";
}

}  // namespace serialization_test
