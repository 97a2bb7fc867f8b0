/*
 * Checks the GameModel built from game documents: the built-in groups and collision pairs, the
 * partner lists and the static collision map with and without physics, root attributes, atlas
 * members and flags, game attributes of several kinds, and tile shapes prepared for the physics.
 * pairs lists the collision pairs as read, and partners reads the shared list that collidesWith
 * returns, treating a null list as empty.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/data/DataTestSupport.h"
#include "physics/collision/shapes/PhysPolygonShape.h"

using namespace tessark;
using namespace tessark::models;
using runtime::Value;

namespace {

class GameModelTest : public datatest::DataTest {};

std::vector<std::pair<int, int>> pairs(const GameModel& m) {
    std::vector<std::pair<int, int>> out;
    for (const auto& p : m.collisionGroups) out.emplace_back(p.group1, p.group2);
    return out;
}

std::vector<int> partners(const GameModel& m, int group) {
    auto list = m.collidesWith(group);
    return list ? *list : std::vector<int>{};
}

}  // namespace

TEST_F(GameModelTest, BuiltInGroupsWithoutPhysics) {
    GameModel* m = model(gameWith("", ""));
    std::vector<std::pair<int, std::string>> groups;
    for (const auto& g : m->groups) groups.emplace_back(g.ID, g.name);
    EXPECT_EQ(groups, (std::vector<std::pair<int, std::string>>{
                          {-2, "Regions"}, {0, "Players"}, {1, "Terrain"}, {2, "Doodads"}, {3, "Actors"}}));
    // The pairs {0, 1} and {3, 1} come first, followed by -2 with itself and with each built-in
    // group in turn.
    EXPECT_EQ(pairs(*m), (std::vector<std::pair<int, int>>{{0, 1}, {3, 1}, {-2, -2}, {0, -2}, {1, -2}, {2, -2}, {3, -2}}));
    EXPECT_EQ(partners(*m, 0), (std::vector<int>{1, -2}));
    EXPECT_EQ(partners(*m, 1), (std::vector<int>{0, 3, -2}));
    EXPECT_EQ(partners(*m, 3), (std::vector<int>{1, -2}));
    EXPECT_EQ(partners(*m, 2), (std::vector<int>{-2}));
    // The pair of -2 with itself puts -2 twice into its own partner list.
    EXPECT_EQ(partners(*m, -2), (std::vector<int>{-2, -2, 0, 1, 2, 3}));
    // A group with no partners gives a null list.
    EXPECT_EQ(m->collidesWith(7), nullptr);

    ASSERT_EQ(GameModel::collisionMap.size(), 4u);
    // Here the map is 4 by 4 and all false, even for the pairs listed above.
    for (const auto& row : GameModel::collisionMap) {
        ASSERT_EQ(row.size(), 4u);
        for (bool b : row) EXPECT_FALSE(b);
    }
    // Actors share the model's list objects.
    EXPECT_EQ(m->collidesWith(0).get(), m->collidesWith(0).get());
}

TEST_F(GameModelTest, CollisionTableInFullPhysicsMode) {
    Engine::NO_PHYSICS = false;
    GameModel* m = model(gameWith("<g name=\"Shots\" id=\"4\"/><g name=\"Boss\" id=\"9\"/>",
                                  "<p g1=\"4\" g2=\"9\"/><p g1=\"4\" g2=\"4\"/><p g1=\"4\" g2=\"12\"/>"));
    // With NO_PHYSICS off, the map has a row for each group up to 9 and marks each pair both ways;
    // group 12 has no row.
    ASSERT_EQ(GameModel::collisionMap.size(), 10u);
    // Groups from the document come before the built-in ones.
    EXPECT_EQ(m->groups.front().name, "Shots");
    auto& t = GameModel::collisionMap;
    EXPECT_TRUE(t[4][9] && t[9][4] && t[4][4] && t[0][1] && t[1][0] && t[3][1]);
    EXPECT_FALSE(t[0][3] || t[2][1]);
    // A group with no row keeps its partner list; a pair of a group with itself counts twice.
    EXPECT_EQ(partners(*m, 4), (std::vector<int>{9, 4, 4, 12}));
    EXPECT_EQ(partners(*m, 12), (std::vector<int>{4}));
}

TEST_F(GameModelTest, RootAttributesAndDefaultScene) {
    GameModel* m = model(gameWith("", ""));
    EXPECT_EQ(m->defaultSceneID, 0);
    EXPECT_EQ(m->width, 1024);
    EXPECT_EQ(m->actualHeight, 640);
    // Here only defaultSceneID is given, with empty sections.
    m = model(game("defaultSceneID=\"12\"", "<collisions/><atlases/><groups/><cgroups/><attributes/>"));
    EXPECT_EQ(m->defaultSceneID, 12);
}

TEST_F(GameModelTest, AtlasMembersAndStartFlags) {
    struct Case {
        const char* members;
        std::vector<int> expected;
    };
    // Members are split on commas and the part after the last comma is dropped, so 7,9 keeps only
    // 7; the x in x,4 reads as 0.
    const std::vector<Case> cases = {{"", {}}, {"7,", {7}}, {"7,9", {7}}, {"3,5,8,", {3, 5, 8}}, {"x,4,", {0, 4}}};
    std::string atlases;
    for (size_t i = 0; i < cases.size(); ++i)
        atlases += "<a id=\"" + std::to_string(i) + "\" name=\"A\" members=\"" + cases[i].members + "\" start=\"true\"/>";
    atlases += "<a id=\"10\" name=\"B\" members=\"\" allScenes=\"true\"/>"
               "<a id=\"11\" name=\"C\" members=\"\" allScenes=\"false\" start=\"true\"/>"
               "<a id=\"12\" name=\"D\" members=\"\" start=\"TRUE\"/>"
               "<a id=\"12\" name=\"E\" members=\"1,\" start=\"false\"/>";
    GameModel* m = model(gameWith("", "", atlases));
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].members);
        EXPECT_EQ(m->atlases.at(int(i))->members, cases[i].expected);
    }
    // allScenes true makes an atlas active even without start.
    EXPECT_TRUE(m->atlases.at(10)->active);
    EXPECT_TRUE(m->atlases.at(10)->allScenes);
    EXPECT_FALSE(m->atlases.at(11)->active);  // allScenes wins over start
    EXPECT_EQ(m->atlases.at(12)->name, "E");  // a later atlas with the same ID replaces the earlier
    // An atlas ID that is not there gives null.
    EXPECT_EQ(m->getAtlas(99), nullptr);
}

TEST_F(GameModelTest, GameAttributeDefaults) {
    load();
    GameModel* m = GameModel::get();
    const auto& a = m->gameAttributes;
    // Ignored is not among the seven attributes that are read.
    EXPECT_EQ(a->count(), 7);
    EXPECT_EQ(a->get(Value("Score")).asNumber(), 12.5);
    // A number attribute whose text is not a number reads as NaN.
    EXPECT_TRUE(std::isnan(a->get(Value("Bad")).asNumber()));
    EXPECT_EQ(a->get(Value("Title")).text(), "Tessark");
    EXPECT_TRUE(a->get(Value("Flag")).boolValue());
    // Caps is still stored as a boolean, just a false one.
    EXPECT_TRUE(a->get(Value("Caps")).isBool());
    EXPECT_FALSE(a->get(Value("Caps")).boolValue());
    EXPECT_FALSE(a->exists(Value("Ignored")));

    auto stages = a->get(Value("Stages")).asArray();
    ASSERT_TRUE(stages);
    ASSERT_EQ(stages->length(), 3);  // the negative order is ignored
    EXPECT_EQ(stages->get(0).text(), "a");
    EXPECT_TRUE(stages->get(1).isNull());
    EXPECT_EQ(stages->get(2).text(), "c");

    auto names = a->get(Value("Names")).asMap();
    ASSERT_TRUE(names);
    // Map keys keep the order in which they were read, not sorted order.
    EXPECT_EQ(names->keys(), (std::vector<Value>{Value("k"), Value("j")}));
    EXPECT_EQ(names->get(Value("k")).text(), "w");
}

TEST_F(GameModelTest, TileShapesAreScaledAndWoundForThePhysics) {
    load();
    GameModel* m = GameModel::get();
    auto vertices = [&](int id) {
        std::vector<std::pair<double, double>> out;
        const auto& shape = *m->shapes.at(id);
        for (int i = 0; i < shape.getVertexCount(); ++i) out.emplace_back(shape.m_vertices[i].x, shape.m_vertices[i].y);
        return out;
    };
    // The expected corners are 0 or k, which is 31.
    const double k = 10 * 3.1;
    EXPECT_EQ(vertices(5), (std::vector<std::pair<double, double>>{{0, 0}, {k, 0}, {k, k}, {0, k}}));
    // Listed the other way round: reversed, so the last point comes first.
    EXPECT_EQ(vertices(6), (std::vector<std::pair<double, double>>{{k, k}, {0, k}, {0, 0}}));
}
