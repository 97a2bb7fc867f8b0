/*
 * Registers the test types used by the codec tests: Point, a reflective class with fields x and
 * label; Custom, which writes and reads its two integers itself; and the enumeration test.Shape.
 * setUpRegistry then resets the serializer and unserializer statics, so that options a test
 * changes do not carry into the next test.
 */
#include "SerializationTestSupport.h"

#include "app/DefaultAssetLibrary.h"
#include "runtime/ClassRegistry.h"

namespace serialization_test {

const runtime::ClassInfo& Point::staticClassInfo() {
    // Built once on first use; the field order given here is the order in which instances are
    // serialized.
    static const runtime::ClassInfo info =
        runtime::ClassBuilder<Point>("test.Point").field("x", &Point::x).field("label", &Point::label).build();
    return info;
}

const runtime::ClassInfo& Custom::staticClassInfo() {
    static const runtime::ClassInfo info = runtime::ClassBuilder<Custom>("test.Custom").build();
    return info;
}

void Custom::customSerialize(tessark::serialization::Serializer& s) const {
    // Fields are written a then b, and customUnserialize must read them in that same order;
    // "Cy11:test.Customi1i2g" shows it for a=1, b=2.
    s.serialize(runtime::Value(a));
    s.serialize(runtime::Value(b));
}

void Custom::customUnserialize(tessark::serialization::Unserializer& u) {
    a = u.unserialize().asInt();
    b = u.unserialize().asInt();
}

const runtime::EnumInfo& shapeEnum() {
    static const runtime::EnumInfo info("test.Shape", {{"Dot", 0}, {"Circle", 1}, {"Box", 2}});
    return info;
}

void setUpRegistry() {
    auto& registry = runtime::ClassRegistry::global();
    registry.add<Point>();
    registry.add<Custom>();
    registry.add(shapeEnum());
    tessark::DefaultAssetLibrary::registerClasses();
    tessark::serialization::Serializer::resetStatics();
    tessark::serialization::Unserializer::resetStatics();
}

}  // namespace serialization_test
