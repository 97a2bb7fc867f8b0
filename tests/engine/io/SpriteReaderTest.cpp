/*
 * Checks how SpriteReader builds a Sprite and its animations: durations rounded to logic steps,
 * simple masks taken from four-point polygons, physics fixtures centred on the frame and scaled
 * into physics units, wireframes made of edges with ghost vertices, empty polygons for bad vertex
 * counts, and animations keyed by ID. Every test first builds a game model from empty groups and
 * collision pairs. read parses a sprite element and reads it as ID 7, and that ID reappears as
 * each animation's parentID. frameWith wraps shape elements in one animation with a single 32 by
 * 32 frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/data/DataTestSupport.h"
#include "engine/io/SpriteReader.h"
#include "engine/models/actor/Sprite.h"
#include "engine/models/collision/Hitbox.h"
#include "physics/collision/shapes/PhysCircleShape.h"
#include "physics/collision/shapes/PhysEdgeShape.h"
#include "physics/collision/shapes/PhysPolygonShape.h"
#include "physics/dynamics/PhysFixtureDef.h"
#include "runtime/Trace.h"

using namespace tessark;
using namespace tessark::io;
using namespace tessark::models::actor;
using physics::collision::shapes::PhysCircleShape;
using physics::collision::shapes::PhysPolygonShape;
using Points = std::vector<std::pair<double, double>>;

namespace {

class SpriteReading : public datatest::DataTest {
protected:
    std::shared_ptr<XmlDocument> doc;
    void SetUp() override {
        DataTest::SetUp();
        model(gameWith("", ""));
    }
    std::shared_ptr<Sprite> read(const std::string& xml) {
        doc = XmlDocument::parse(xml, "sprite");
        // The parsed document is kept in a member for as long as the returned node is used.
        return std::static_pointer_cast<Sprite>(SpriteReader().read(7, 0, "sprite", "S", doc->root()));
    }
    // One 32 x 32 frame with the given shape elements.
    std::shared_ptr<Animation> frameWith(const std::string& shapes, const std::string& extra = "") {
        auto s = read("<sprite><anim id=\"0\" name=\"a\" width=\"32\" height=\"32\" across=\"1\" down=\"1\" "
                      "numframes=\"1\" durations=\"100\" " + extra + ">" + shapes + "</anim></sprite>");
        return s->animations.at(0);
    }
    static Points points(const PhysPolygonShape& p) {
        Points out;
        for (int i = 0; i < p.getVertexCount(); ++i) {
            // Rounded to 1e-9 so the table reads as the physics units it means.
            auto r = [](double v) { return std::round(v * 1e9) / 1e9; };
            // Each vertex is rounded so that values like 1.6 compare exactly.
            out.emplace_back(r(p.m_vertices[i].x), r(p.m_vertices[i].y));
        }
        return out;
    }
    static const PhysPolygonShape& polygon(const Animation& a, int id) {
        return dynamic_cast<const PhysPolygonShape&>(*a.physicsShapes.at(id)->shape);
    }
};

}  // namespace

TEST_F(SpriteReading, DurationsAreWholeLogicSteps) {
    auto a = frameWith("", "");
    EXPECT_EQ(*a->durations, (std::vector<int>{100}));
    auto s = read("<sprite><anim id=\"0\" across=\"4\" down=\"1\" durations=\"105,33,9,-5\"/></sprite>");
    // Each duration is floored to a multiple of 10, so 105 gives 100, 33 gives 30, 9 gives 0 and
    // -5 gives -10.
    EXPECT_EQ(*s->animations.at(0)->durations, (std::vector<int>{100, 30, 0, -10}));
}

TEST_F(SpriteReading, SimpleMasksOnlyFromFourPointPolygons) {
    auto a = frameWith(
        "<poly id=\"0\" data=\"4,0,0,16,0,16,32,0,32\"/>"
        "<poly id=\"1\" data=\"4,16,0,16,32,0,32,0,0\" sensor=\"true\"/>"
        "<poly id=\"2\" data=\"3,0,0,16,0,16,32\"/>"
        "<poly id=\"3\" data=\"5,0,0,16,0,16,32,8,40,0,32\"/>"
        "<circle id=\"4\" data=\"4,0,0,16,0,16,32,0,32\"/>");
    // Only ids 0 and 1 are four-point polygons; the triangle, the pentagon and the circle with the
    // same data give no simple mask.
    ASSERT_EQ(a->simpleShapes.size(), 2u);
    const auto& m0 = *a->simpleShapes.at(0);
    // Width and height come from the span of the points, 16 by 32, and the position from the first
    // point, here (0, 0); a shape without sensor is solid.
    EXPECT_EQ(std::vector<int>({m0._width, m0._height, m0._x, m0._y}), std::vector<int>({16, 32, 0, 0}));
    EXPECT_TRUE(m0.solid);
    const auto& m1 = *a->simpleShapes.at(1);  // placed at its first point
    EXPECT_EQ(std::vector<int>({m1._width, m1._height, m1._x, m1._y}), std::vector<int>({16, 32, 16, 0}));
    // The sensor flag makes the mask not solid.
    EXPECT_FALSE(m1.solid);
    // Every shape still becomes a physics fixture.
    EXPECT_EQ(a->physicsShapes.size(), 5u);
    EXPECT_EQ(polygon(*a, 2).getVertexCount(), 3);
    EXPECT_EQ(polygon(*a, 3).getVertexCount(), 5);
}

TEST_F(SpriteReading, PhysicsShapesAreCentredInPhysicsUnits) {
    auto a = frameWith(
        "<poly id=\"0\" data=\"4,0,0,32,0,32,32,0,32\" density=\"2\" fric=\"0.5\" rest=\"0.25\" gid=\"4\" sensor=\"true\"/>"
        "<poly id=\"1\" data=\"4,0,32,32,32,32,0,0,0\"/>"
        "<poly id=\"2\" data=\"4,8,8,24,8,24,24,8,24\"/>"
        "<circle id=\"3\" data=\"8,8,8\"/>");
    // Each point is moved by the frame's centre (16, 16) and divided by 10, so 0 becomes -1.6 and
    // 32 becomes 1.6.
    EXPECT_EQ(points(polygon(*a, 0)), (Points{{-1.6, -1.6}, {1.6, -1.6}, {1.6, 1.6}, {-1.6, 1.6}}));
    // Listed the other way: reversed, its last vertex first.
    EXPECT_EQ(points(polygon(*a, 1)), (Points{{-1.6, -1.6}, {1.6, -1.6}, {1.6, 1.6}, {-1.6, 1.6}}));
    // A smaller box inside the frame keeps its place relative to the frame's centre.
    EXPECT_EQ(points(polygon(*a, 2)), (Points{{-0.8, -0.8}, {0.8, -0.8}, {0.8, 0.8}, {-0.8, 0.8}}));

    const auto& circle = dynamic_cast<const PhysCircleShape&>(*a->physicsShapes.at(3)->shape);
    // A radius of 8 pixels becomes 0.8, and this circle sits on the frame's centre.
    EXPECT_DOUBLE_EQ(circle.m_radius, 0.8);
    EXPECT_DOUBLE_EQ(circle.m_p.x, 0);
    EXPECT_DOUBLE_EQ(circle.m_p.y, 0);

    // The fixture takes density, friction, restitution, group and sensor straight from the
    // element's attributes.
    const auto& def = *a->physicsShapes.at(0);
    EXPECT_EQ(def.density, 2);
    EXPECT_EQ(def.friction, 0.5);
    EXPECT_EQ(def.restitution, 0.25);
    EXPECT_EQ(def.groupID, 4);
    EXPECT_TRUE(def.isSensor);
    // Missing numbers read as NaN.
    EXPECT_TRUE(std::isnan(a->physicsShapes.at(3)->density));
}

TEST_F(SpriteReading, WireframesCloseTheirLoopWithGhostVertices) {
    // The first parameter is the point count, followed by x, y pairs in pixels.
    auto made = SpriteReader::createShape("wireframe", {"3", "0", "0", "100", "0", "100", "50"});
    ASSERT_TRUE(made.wireframe);
    EXPECT_FALSE(made.shape);
    const auto& w = *made.wireframe;
    // Points are divided by 10 but not centred, and width and height are the span of the points.
    EXPECT_DOUBLE_EQ(w.width, 10);
    EXPECT_DOUBLE_EQ(w.height, 5);
    ASSERT_EQ(w.edges.size(), 3u);
    auto at = [](const physics::common::math::PhysVec2& v) { return std::make_pair(v.x, v.y); };
    const Points corners = {{0, 0}, {10, 0}, {10, 5}};
    // Edge i runs from corner i to the next, wrapping at the end, with the corner before and the
    // corner after as ghost vertices; with three corners both ghosts are the same point.
    const int ends[3][4] = {{0, 1, 2, 2}, {1, 2, 0, 0}, {2, 0, 1, 1}};  // from, to, ghost before, ghost after
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto& e = *w.edges[i];
        EXPECT_EQ(at(e.m_v1), corners[ends[i][0]]);
        EXPECT_EQ(at(e.m_v2), corners[ends[i][1]]);
        EXPECT_EQ(at(e.m_v0), corners[ends[i][2]]);
        EXPECT_EQ(at(e.m_v3), corners[ends[i][3]]);
        EXPECT_TRUE(e.m_hasVertex0 && e.m_hasVertex3);
    }
    // A shape name that is not known gives neither a shape nor a wireframe.
    EXPECT_FALSE(SpriteReader::createShape("hexagon", {"1"}).shape);
    EXPECT_FALSE(SpriteReader::createShape("hexagon", {"1"}).wireframe);
}

TEST_F(SpriteReading, BadVertexCountsGiveEmptyPolygons) {
    runtime::TraceCapture traces;
    // Counts of 0, empty text, -3, 2000000000 and 1 all give a polygon with no vertices; only the
    // huge count is traced in the expected text below.
    for (const std::vector<std::string>& params : std::vector<std::vector<std::string>>{
             {"0"}, {""}, {"-3", "1", "1"}, {"2000000000", "1", "2"}, {"1", "5", "5"}}) {
        auto made = SpriteReader::createShape("poly", params, 0, 0, 32, 32);
        ASSERT_TRUE(made.shape);
        EXPECT_EQ(dynamic_cast<const PhysPolygonShape&>(*made.shape).getVertexCount(), 0);
    }
    EXPECT_TRUE(traces.contains("Shape vertex count out of range: 2000000000"));
    // A count of 1e12 gives a wireframe with no edges.
    auto wire = SpriteReader::createShape("wireframe", {"1e12", "1", "2"});
    EXPECT_TRUE(wire.wireframe && wire.wireframe->edges.empty());
}

TEST_F(SpriteReading, SpriteAttributesAndAnimationsByID) {
    auto s = read(
        "<sprite width=\"40\" height=\"30\" defaultAnimation=\"2\">"
        "<anim id=\"2\" name=\"old\" across=\"1\" down=\"1\" durations=\"100\"/>"
        "<anim id=\"2\" name=\"walk\" width=\"64\" height=\"16\" originx=\"8.5\" originy=\"4\" numframes=\"8\" "
        "across=\"4\" down=\"2\" loop=\"true\" sync=\"TRUE\" durations=\"100\">"
        "<poly id=\"1\" data=\"4,0,0,1,0,1,1,0,1\"/><poly id=\"1\" data=\"4,0,0,2,0,2,2,0,2\"/></anim>"
        "<frames id=\"3\"/>"
        "</sprite>");
    EXPECT_EQ(s->width, 40);
    EXPECT_EQ(s->height, 30);
    // The two anim elements both have id 2, so only walk remains, next to the frames element with
    // id 3.
    EXPECT_EQ(s->defaultAnimation, 2);
    ASSERT_EQ(s->animations.size(), 2u);
    const Animation& walk = *s->animations.at(2);
    EXPECT_EQ(walk.animName, "walk");
    // parentID is the ID the reader was given, 7.
    EXPECT_EQ(walk.parentID, 7);
    EXPECT_EQ(walk.originX, 8.5);
    EXPECT_EQ(walk.frameCount, 8);
    EXPECT_EQ(walk.framesAcross, 4);
    EXPECT_EQ(walk.framesDown, 2);
    EXPECT_TRUE(walk.looping);
    // sync is read as a boolean, so TRUE gives false.
    EXPECT_FALSE(walk.sync);
    EXPECT_EQ(walk.simpleShapes.at(1)->_width, 2);  // the later shape with the same id stays
    // Any element name is an animation; its missing attributes read as 0 or NaN.
    const Animation& bare = *s->animations.at(3);
    EXPECT_EQ(bare.framesAcross, 0);
    EXPECT_TRUE(std::isnan(bare.originX));
}
