#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/io/AbstractReader.h"
#include "engine/models/actor/Animation.h"
#include "physics/common/math/PhysVec2.h"

namespace physics::collision::shapes {
class PhysShape;
class PhysEdgeShape;
}  // namespace physics::collision::shapes

namespace tessark::models::actor {
class Sprite;
}

namespace tessark::io {

// Builds sprites and their animations from "sprite" elements; also the one
// builder of physics shapes from point lists in pixels. Lenient: missing
// attributes read as 0, NaN or false.
class SpriteReader : public AbstractReader {
public:
    using PhysVec2 = physics::common::math::PhysVec2;
    using Vertices = std::vector<PhysVec2>;

    // A closed outline of edges, as "wireframe" builds it (physics units).
    struct Wireframe {
        std::vector<std::shared_ptr<physics::collision::shapes::PhysEdgeShape>> edges;
        double width = 0;
        double height = 0;
    };
    // What createShape gives: a physics shape, a wireframe, or neither (unknown kind).
    struct CreatedShape {
        std::shared_ptr<physics::collision::shapes::PhysShape> shape;
        std::shared_ptr<Wireframe> wireframe;
    };

    // A shape's vertex count may not exceed its data; bad files could ask for billions.
    static constexpr int MAX_VERTICES = 65536;

    models::actor::Animation::PhysicsShapes readShapes(pugi::xml_node xml, double frameWidth, double frameHeight);
    models::actor::Animation::SimpleShapes readSimpleShapes(pugi::xml_node xml, double frameWidth, double frameHeight);
    std::shared_ptr<models::actor::Animation> readAnimation(pugi::xml_node xml, models::actor::Sprite& sprite);
    std::shared_ptr<models::Resource> read(int ID, int atlasID, const std::string& type, const std::string& name,
                                           pugi::xml_node xml) override;
    bool accepts(const std::string& type) const override { return type == "sprite"; }

    static CreatedShape createShape(const std::string& kind, const std::vector<std::string>& params, double x = 0,
                                    double y = 0, double imgWidth = -1, double imgHeight = -1);
    static bool CheckVertexDirection(const Vertices& vertices);
    static void ReverseVertices(Vertices& vertices);
    static bool EnsureCorrectVertexDirection(Vertices& vertices);
    static double getWidth(const Vertices& vertices);
    static double getHeight(const Vertices& vertices);
};

}  // namespace tessark::io
