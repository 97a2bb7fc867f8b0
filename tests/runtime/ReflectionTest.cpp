/*
 * Exercises ClassRegistry reflection on two test classes and two enumerations. Base and Ship
 * describe their fields and methods through ClassBuilder in staticClassInfo, and Ship takes in
 * Base's entries through base<Base>(). The fixture registers all four. The tests look classes up
 * by full name, create instances with and without the constructor, and read and write fields as
 * Value. They also call methods and statics by name and check that each named failure throws a
 * TextError with a fixed text. AnonObject covers an object whose fields are set freely.
 */
#include <gtest/gtest.h>

#include "runtime/ClassRegistry.h"
#include "runtime/Trace.h"

using namespace runtime;

namespace {

class Base : public Object {
    RUNTIME_CLASS(Base)
    int hits = 0;
    std::string label = "base";
    int hit(int n) { return hits += n; }
    virtual std::string who() const { return "base"; }
};

class Ship : public Base {
    RUNTIME_CLASS(Ship)
    Ship() { constructed = true; }
    // Leaves constructed false; createEmpty must give an instance whose default constructor did
    // not run.
    explicit Ship(NoInit) {}
    double _HP = 10;
    bool constructed = false;
    ArrayRef cargo;
    std::shared_ptr<Ship> wingman;
    static int fleetSize;
    static int launch(int n) { return fleetSize += n; }
    void rename(const std::string& a, const std::string& b) { label = a + b; }
    std::string who() const override { return "ship"; }
};
int Ship::fleetSize = 0;

const ClassInfo& Base::staticClassInfo() {
    // Built once on first call; field order here is the order fieldNames reports.
    static const ClassInfo info = ClassBuilder<Base>("test.Base")
                                      .field("hits", &Base::hits)
                                      .field("label", &Base::label)
                                      .method("hit", &Base::hit)
                                      .method("who", &Base::who)
                                      .build();
    return info;
}

const ClassInfo& Ship::staticClassInfo() {
    static const ClassInfo info = ClassBuilder<Ship>("test.Ship")
                                      .base<Base>()
                                      .field("_HP", &Ship::_HP)
                                      .field("constructed", &Ship::constructed)
                                      .field("cargo", &Ship::cargo)
                                      .field("wingman", &Ship::wingman)
                                      .method("rename", &Ship::rename)
                                      .method("count", [](Ship& s, ArgList args) { return int(args.size()); })
                                      .staticField("fleetSize", &Ship::fleetSize)
                                      .staticMethod("launch", &Ship::launch)
                                      .build();
    return info;
}

const EnumInfo& assetType() {
    static const EnumInfo info("openfl.AssetType", {{"BINARY", 0}, {"IMAGE", 0}, {"TEXT", 0}});
    return info;
}
const EnumInfo& shape() {
    // The numbers act as each constructor's parameter count: Circle is rejected without one
    // argument, and Dot with one.
    static const EnumInfo info("test.Shape", {{"Dot", 0}, {"Circle", 1}, {"Rect", 2}});
    return info;
}

struct Registry : ::testing::Test {
    ClassRegistry reg;
    void SetUp() override {
        reg.add<Base>();
        reg.add<Ship>();
        reg.add(assetType());
        reg.add(shape());
    }
};

}  // namespace

TEST_F(Registry, FindsClassesAndCreatesWithAndWithoutConstructor) {
    const ClassInfo* c = reg.findClass("test.Ship");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->shortName(), "Ship");
    EXPECT_TRUE(c->isA(Base::staticClassInfo()));
    EXPECT_FALSE(Base::staticClassInfo().isA(*c));
    EXPECT_EQ(reg.findClass("test.Nope"), nullptr);
    // Lookup needs the full dotted name; the short name alone finds nothing.
    EXPECT_EQ(reg.findClass("Ship"), nullptr);

    auto made = std::dynamic_pointer_cast<Ship>(c->create());
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->constructed);
    auto empty = std::dynamic_pointer_cast<Ship>(c->createEmpty());
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->constructed);
    EXPECT_EQ(empty->className(), "test.Ship");
    // self() returns the same shared pointer that owns the object.
    EXPECT_EQ(empty->self(), empty);
}

TEST_F(Registry, FieldsInDeclarationOrderWithInheritedFirst) {
    Ship s;
    EXPECT_EQ(s.fieldNames(), (std::vector<std::string>{"hits", "label", "_HP", "constructed", "cargo", "wingman"}));
}

TEST_F(Registry, FieldsReadAndWriteAsValues) {
    auto s = std::make_shared<Ship>();
    s->setField("_HP", Value(2.5));
    s->setField("hits", Value(7));
    s->setField("label", Value("x"));
    auto list = Array::make({Value(1)});
    s->setField("cargo", Value(list));
    EXPECT_EQ(s->_HP, 2.5);
    EXPECT_EQ(s->hits, 7);
    EXPECT_EQ(s->label, "x");
    EXPECT_EQ(s->cargo, list);  // shared, not copied
    EXPECT_EQ(s->getField("_HP"), Value(2.5));
    // Reading an unknown field gives null, whereas writing one throws.
    EXPECT_TRUE(s->getField("nothing").isNull());
    // A field of object type takes an object of its class, or null.
    auto other = std::make_shared<Ship>();
    s->setField("wingman", Value(other));
    EXPECT_EQ(s->wingman, other);
    EXPECT_EQ(s->getField("wingman").asObject(), other);
    s->setField("wingman", Value());
    EXPECT_EQ(s->wingman, nullptr);
}

TEST_F(Registry, NamedFailuresAreTextErrors) {
    auto s = std::make_shared<Ship>();
    struct Case {
        std::function<void()> act;
        std::string text;
    };
    auto base = std::make_shared<Base>();
    // Base has no _HP because that field is Ship's. wingman takes only a Ship, cargo only an
    // array, and index 3 is past Shape's three constructors.
    std::vector<Case> cases = {
        {[&] { s->setField("speed", Value(1)); }, "Invalid field:speed"},
        {[&] { base->setField("_HP", Value(1)); }, "Invalid field:_HP"},
        {[&] { Ship::staticClassInfo().setStatic("nope", Value(1)); }, "Invalid field:nope"},
        {[&] { s->setField("wingman", Value(base)); }, "Invalid Cast"},
        {[&] { s->setField("cargo", Value("text")); }, "Invalid Cast"},
        {[&] { s->callMethod("fly"); }, "Null Function Pointer"},
        {[&] { shape().create("Triangle"); }, "Invalid constructor"},
        {[&] { shape().createByIndex(3); }, "Invalid constructor"},
        {[&] { shape().create("Circle"); }, "Invalid Arg Count"},
        {[&] { shape().create("Dot", {Value(1)}); }, "Invalid Arg Count"},
        {[&] { cast<Ship>(Value(base)); }, "Invalid Cast"},
    };
    // Each case must throw a TextError with exactly its text; any other exception escapes the loop
    // and fails the test.
    for (const auto& c : cases) {
        try {
            c.act();
            ADD_FAILURE() << "no error, expected " << c.text;
        } catch (const TextError& e) {
            EXPECT_EQ(e.text(), c.text);
        }
    }
}

TEST_F(Registry, MethodsAndStaticsByName) {
    auto s = std::make_shared<Ship>();
    Value three[] = {Value(3)};
    EXPECT_EQ(s->callMethod("hit", three), Value(3));
    // hit adds to hits and returns the total: 3, then 6.
    EXPECT_EQ(s->callMethod("hit", three), Value(6));
    EXPECT_EQ(s->callMethod("who"), Value("ship"));  // virtual through the inherited entry
    Value ab[] = {Value("a"), Value(1)};
    // rename returns nothing, giving null; the number argument becomes "1" in the label.
    EXPECT_TRUE(s->callMethod("rename", ab).isNull());
    EXPECT_EQ(s->label, "a1");
    // With both arguments null, each reads as an empty string, so the label is "".
    s->callMethod("rename");  // missing arguments are null
    EXPECT_EQ(s->label, "");
    EXPECT_EQ(s->callMethod("count", ab), Value(2));
    EXPECT_TRUE(s->hasMethod("hit"));
    EXPECT_FALSE(s->hasMethod("fly"));

    const ClassInfo& c = Ship::staticClassInfo();
    Ship::fleetSize = 0;
    c.setStatic("fleetSize", Value(4));
    EXPECT_EQ(Ship::fleetSize, 4);
    // launch adds 3 to the 4 just set and returns 7.
    EXPECT_EQ(c.callStatic("launch", three), Value(7));
    EXPECT_EQ(c.getStatic("fleetSize"), Value(7));
    EXPECT_TRUE(c.getStatic("nope").isNull());
}

TEST_F(Registry, EnumValuesByNameAndIndex) {
    const EnumInfo* e = reg.findEnum("test.Shape");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(reg.findEnum("test.Ship"), nullptr);
    EXPECT_EQ(e->constructorNames(), (std::vector<std::string>{"Dot", "Circle", "Rect"}));
    Value dot = e->create("Dot");
    EXPECT_EQ(dot.asEnum()->index, 0);
    EXPECT_EQ(dot.asEnum()->enumName(), "test.Shape");
    // Constructors without parameters give one shared value for every call.
    EXPECT_EQ(dot.identity(), e->createByIndex(0).identity());  // shared, no allocation
    Value c1 = e->create("Circle", {Value(2.5)});
    Value c2 = e->createByIndex(1, {Value(2.5)});
    Value c3 = e->create("Circle", {Value(3)});
    // Values are equal when constructor and parameters match, whether made by name or by index.
    EXPECT_EQ(c1, c2);  // equal constructor and parameters
    EXPECT_NE(c1, c3);
    // Equal index 0 in two enumerations still gives unequal values.
    EXPECT_NE(dot, assetType().create("BINARY"));  // same index, other enumeration
    EXPECT_EQ(c1.text(), "Circle(2.5)");
    EXPECT_EQ(dot.text(), "Dot");
}

TEST(AnonObject, AnyFieldInInsertionOrder) {
    auto o = AnonObject::make();
    o->setField("y", Value(1));
    o->setField("x", Value("a"));
    // Setting an existing field replaces its value but keeps its first position.
    o->setField("y", Value(2));  // replaces, keeps its place
    EXPECT_EQ(o->fieldNames(), (std::vector<std::string>{"y", "x"}));
    EXPECT_EQ(o->getField("y"), Value(2));
    EXPECT_TRUE(o->getField("z").isNull());
    EXPECT_EQ(o->className(), "");
    EXPECT_TRUE(o->isAnonymous());
    EXPECT_FALSE(Ship().isAnonymous());
    EXPECT_EQ(Value(o).text(), "{ y => 2, x => a }");
}
