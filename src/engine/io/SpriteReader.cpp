/*
 * Reads sprite elements into Sprite models. Each child of a sprite becomes an Animation, and each
 * child of an animation becomes both a simple hitbox and a physics fixture definition. Shape data
 * are comma-separated numbers in pixels. createShape turns them into physics shapes in world units
 * by dividing by Engine::physicsScale, centres them in the frame, and puts polygon vertices in the
 * winding the polygon builder takes. The vertex-direction and bounding-size helpers are public
 * statics, so code outside the reader can use them too.
 */
#include "engine/io/SpriteReader.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/io/TextSplit.h"
#include "engine/io/XmlReader.h"
#include "engine/models/actor/Sprite.h"
#include "engine/models/collision/Hitbox.h"
#include "physics/collision/shapes/PhysCircleShape.h"
#include "physics/collision/shapes/PhysEdgeShape.h"
#include "physics/collision/shapes/PhysPolygonShape.h"
#include "physics/dynamics/PhysFixtureDef.h"
#include "runtime/Parse.h"
#include "runtime/TextError.h"
#include "runtime/Trace.h"

namespace tessark::io {

using models::actor::Animation;
using models::actor::Sprite;
using models::collision::Hitbox;
using physics::collision::shapes::PhysCircleShape;
using physics::collision::shapes::PhysEdgeShape;
using physics::collision::shapes::PhysPolygonShape;
using physics::dynamics::PhysFixtureDef;

namespace {

// Entry i of the list; a missing entry reads as the empty text.
const std::string& param(const std::vector<std::string>& params, size_t i) {
    // A function-local static, so the returned reference outlives the call; returning a temporary
    // would leave it dangling.
    static const std::string empty;
    return i < params.size() ? params[i] : empty;
}

double paramFloat(const std::vector<std::string>& params, size_t i) { return runtime::parseFloat(param(params, i)); }

// A vertex count taken from the data: refused when the data cannot hold that many points.
bool countInRange(double n, const std::vector<std::string>& params) {
    // Each point needs two entries after the count, so a count above the number of entries cannot
    // be backed by data; entries missing below that limit still read as empty through param. A NaN
    // count passes, since every comparison with NaN is false, but the wireframe loop then runs
    // zero times.
    if (n > SpriteReader::MAX_VERTICES || n > static_cast<double>(params.size())) {
        // Entry 0 is the count text itself, so the trace shows what the file asked for.
        runtime::trace("Shape vertex count out of range: " + param(params, 0));
        return false;
    }
    return true;
}

std::shared_ptr<PhysPolygonShape> polygonOf(SpriteReader::Vertices& vertices) {
    try {
        return PhysPolygonShape::asArray(vertices, static_cast<double>(vertices.size()));
    } catch (const runtime::TextError& e) {
        // Fewer than two distinct points: a polygon without vertices.
        runtime::trace("Polygon shape refused: " + e.text());
        // An empty polygon rather than null, so the fixture definition built from it still has a
        // shape object.
        return std::make_shared<PhysPolygonShape>();
    }
}

}  // namespace

// The sprite is built before its animations so each animation can read the sprite's ID and atlas
// ID. Animations are keyed by their own id attribute, so two children with the same id leave only
// the later one.
std::shared_ptr<models::Resource> SpriteReader::read(int ID, int atlasID, const std::string& type,
                                                     const std::string& name, pugi::xml_node xml) {
    int width = xml::optInt(xml, "width");
    int height = xml::optInt(xml, "height");
    int defaultAnimation = 0;
    // Only this attribute is guarded: if reading it throws TextError, the default stays 0 and the
    // rest of the sprite is still read.
    try {
        defaultAnimation = xml::optInt(xml, "defaultAnimation");
    } catch (const runtime::TextError&) {
    }
    auto sprite = std::make_shared<Sprite>(ID, atlasID, name, width, height, defaultAnimation);
    for (pugi::xml_node child : xml::elements(xml)) {
        int animID = xml::optInt(child, "id");
        sprite->animations[animID] = readAnimation(child, *sprite);
    }
    return sprite;
}

std::shared_ptr<Animation> SpriteReader::readAnimation(pugi::xml_node xml, Sprite& sprite) {
    int animID = xml::optInt(xml, "id");
    std::string animName = xml::optText(xml, "name");
    int width = xml::optInt(xml, "width");
    int height = xml::optInt(xml, "height");
    double originX = xml::optFloat(xml, "originx");
    double originY = xml::optFloat(xml, "originy");
    int numFrames = xml::optInt(xml, "numframes");
    int across = xml::optInt(xml, "across");
    int down = xml::optInt(xml, "down");

    // Division in double, so an across or down of 0 gives an infinite or NaN frame size rather
    // than an integer division fault.
    const double frameWidth = static_cast<double>(width) / across;
    const double frameHeight = static_cast<double>(height) / down;
    // Both shape readers walk the same children, so one element can give both a hitbox and a
    // fixture under the same id.
    auto simpleShapes = readSimpleShapes(xml, frameWidth, frameHeight);
    auto physicsShapes = readShapes(xml, frameWidth, frameHeight);
    bool looping = xml::optBool(xml, "loop");
    bool sync = xml::optBool(xml, "sync");

    // Whole logic steps of 10 ms, rounded down (so -5 gives -10).
    auto durations = std::make_shared<std::vector<int>>();
    for (const std::string& part : splitText(xml::optText(xml, "durations"), ',')) {
        const int64_t v = runtime::readInt(part);
        // Example: 25 gives 20, and -15 gives -((15 + 9) / 10) * 10 = -20. Computed in 64 bits so
        // the rounding cannot overflow.
        const int64_t q = v >= 0 ? v / 10 : -((-v + 9) / 10);
        const int64_t d = q * 10;
        // Only the bottom of the int range can leave it. For example, -2147483648 floors to
        // -2147483650, which is traced and stored as 0; non-negative values floor to at most
        // themselves and always fit.
        if (d < INT32_MIN) runtime::trace("Frame duration out of range: " + part);
        durations->push_back(d < INT32_MIN ? 0 : static_cast<int>(d));
    }

    return std::make_shared<Animation>(animID, animName, sprite.ID, std::move(simpleShapes), std::move(physicsShapes),
                                       looping, sync, width, height, originX, originY, durations, numFrames, across,
                                       down, sprite.atlasID);
}

Animation::SimpleShapes SpriteReader::readSimpleShapes(pugi::xml_node xml, double frameWidth, double frameHeight) {
    Animation::SimpleShapes result;
    for (pugi::xml_node e : xml::elements(xml)) {
        int id = xml::optInt(e, "id");
        bool sensor = xml::optBool(e, "sensor");
        std::vector<std::string> data = splitText(xml::optText(e, "data"), ',');
        // Only poly elements with exactly four points become hitboxes; every other kind and count
        // is skipped here but still reaches readShapes.
        if (std::string(e.name()) != "poly" || runtime::readInt(param(data, 0)) != 4) continue;
        int minX = 10000000, minY = 10000000, maxX = 0, maxY = 0;
        for (size_t k = 0; k < 4; ++k) {
            int px = runtime::readInt(param(data, 2 * k + 1));
            int py = runtime::readInt(param(data, 2 * k + 2));
            minX = std::min(minX, px);
            minY = std::min(minY, py);
            maxX = std::max(maxX, px);
            maxY = std::max(maxY, py);
        }
        // Computed in 64 bits because the difference of two ints can exceed int. Example: x of
        // -2000000000 and 2000000000 gives 4000000000, which is traced and the box skipped.
        const int64_t w = int64_t(maxX) - minX, h = int64_t(maxY) - minY;
        if (w > INT32_MAX || h > INT32_MAX) {
            runtime::trace("Collision box out of range: " + xml::optText(e, "data"));
            continue;
        }
        // Placed at the first point, not the minimum: rectangles list their top-left corner first.
        result[id] = std::make_shared<Hitbox>(int(w), int(h), runtime::readInt(param(data, 1)),
                                              runtime::readInt(param(data, 2)), !sensor);
    }
    return result;
}

// Every child becomes a fixture definition, whatever its kind. A wireframe or an unknown kind
// leaves def->shape null, since createShape returns wireframes in a separate field. A repeated id
// keeps the last definition.
Animation::PhysicsShapes SpriteReader::readShapes(pugi::xml_node xml, double frameWidth, double frameHeight) {
    Animation::PhysicsShapes result;
    for (pugi::xml_node e : xml::elements(xml)) {
        int id = xml::optInt(e, "id");
        int gid = xml::optInt(e, "gid");
        bool sensor = xml::optBool(e, "sensor");
        std::vector<std::string> data = splitText(xml::optText(e, "data"), ',');
        // x and y are 0 here, so a polyregion's offset comes from its points alone.
        CreatedShape created = createShape(e.name(), data, 0, 0, frameWidth, frameHeight);
        auto def = std::make_shared<PhysFixtureDef>();
        def->shape = created.shape;
        def->density = xml::optFloat(e, "density");
        def->friction = xml::optFloat(e, "fric");
        def->restitution = xml::optFloat(e, "rest");
        def->isSensor = sensor;
        def->groupID = gid;
        result[id] = def;
    }
    return result;
}

SpriteReader::CreatedShape SpriteReader::createShape(const std::string& kind, const std::vector<std::string>& params,
                                                     double x, double y, double imgWidth, double imgHeight) {
    const double s = Engine::physicsScale;
    CreatedShape out;
    if (kind == "circle") {
        const double r = paramFloat(params, 0), cx = paramFloat(params, 1), cy = paramFloat(params, 2);
        auto circle = std::make_shared<PhysCircleShape>();
        circle->m_radius = r / s;
        // The centre is measured from the frame less the margin a circle of this radius leaves
        // when centred. Example: frame 32 wide, r 8, cx 12 gives (12 - (32 - 16) / 2) / s = 4 / s.
        circle->m_p = PhysVec2((cx - (imgWidth - 2 * r) / 2) / s, (cy - (imgHeight - 2 * r) / 2) / s);
        out.shape = circle;
    } else if (kind == "poly" || kind == "polyregion") {
        const bool region = kind == "polyregion";
        const int n = runtime::readInt(param(params, 0));
        Vertices vertices;
        // A zero or negative count builds no vertices and falls through to the empty polygon
        // below.
        if (n > 0 && countInRange(n, params)) {
            std::vector<double> px(n), py(n);
            // For a polyregion the minima start high, so the points alone set them. For a plain
            // poly they start at 0, so only negative coordinates lower them.
            double minX = region ? 10000000 : 0, minY = region ? 10000000 : 0, maxX = 0, maxY = 0;
            for (int k = 0; k < n; ++k) {
                px[k] = paramFloat(params, 2 * k + 1);
                py[k] = paramFloat(params, 2 * k + 2);
                if (px[k] < minX) minX = px[k];
                if (py[k] < minY) minY = py[k];
                if (px[k] > maxX) maxX = px[k];
                if (py[k] > maxY) maxY = py[k];
            }
            const double w = maxX - minX, h = maxY - minY;
            const double halfW = w / 2, halfH = h / 2;
            const double ox = minX - x * s, oy = minY - y * s;
            // Shifts the shape by half the room the image has to spare. Example: image 32 wide,
            // shape 10 wide: minX grows by 11 for a region, or 11 / s for a plain poly, whose
            // formula subtracts minX after dividing. With the default image size of -1 nothing
            // moves.
            if (imgWidth > w) minX += region ? std::abs(imgWidth - w) / 2 : (std::abs(imgWidth - w) / 2) / s;
            if (imgHeight > h) minY += region ? std::abs(imgHeight - h) / 2 : (std::abs(imgHeight - h) / 2) / s;
            vertices.reserve(n);
            for (int k = 0; k < n; ++k) {
                if (region)
                    vertices.emplace_back((px[k] - halfW - minX + ox) / s, (py[k] - halfH - minY + oy) / s);
                else
                    vertices.emplace_back((px[k] - halfW) / s - minX, (py[k] - halfH) / s - minY);
            }
            // Winding is settled after scaling, on the vertices the builder receives.
            if (!CheckVertexDirection(vertices)) ReverseVertices(vertices);
        }
        // Reached even with no vertices; polygonOf turns a TextError from the builder into an
        // empty polygon.
        out.shape = polygonOf(vertices);
    } else if (kind == "wireframe") {
        // Read as a float, unlike the polygon count, so fractional counts are accepted; the loop
        // runs while k is below the count.
        const double n = paramFloat(params, 0);
        Vertices vertices;
        if (countInRange(n, params))
            for (int k = 0; k < n; ++k)
                vertices.emplace_back(paramFloat(params, 2 * k + 1) / s, paramFloat(params, 2 * k + 2) / s);
        auto wire = std::make_shared<Wireframe>();
        wire->width = getWidth(vertices);
        wire->height = getHeight(vertices);
        const size_t count = vertices.size();
        // Each edge joins a point to the next, wrapping at the end to close the outline, and also
        // records the neighbouring points on either side. Example: with 3 points, edge 2 runs from
        // point 2 to point 0, with v0 and v3 both point 1. With no points the loop never runs, so
        // % 0 is never taken.
        for (size_t i = 0; i < count; ++i) {
            auto edge = std::make_shared<PhysEdgeShape>(vertices[i], vertices[(i + 1) % count]);
            edge->m_v0 = vertices[(i + count - 1) % count];
            edge->m_v3 = vertices[(i + 2) % count];
            edge->m_hasVertex0 = true;
            edge->m_hasVertex3 = true;
            wire->edges.push_back(edge);
        }
        out.wireframe = wire;
    }
    return out;
}

bool SpriteReader::CheckVertexDirection(const Vertices& vertices) {
    const size_t count = vertices.size();
    if (count <= 2) return true;
    // The sign of the first non-zero cross product of consecutive edges decides; collinear runs
    // are skipped. The condition i - 1 < count - 2 runs i from 1 to count - 2 without unsigned
    // underflow. Example: (0,0), (1,0), (1,1) gives w = 1, so true. Two points or fewer, or all
    // collinear, count as correct.
    for (size_t i = 1; i - 1 < count - 2; ++i) {
        const double ax = vertices[i].x - vertices[i - 1].x, ay = vertices[i].y - vertices[i - 1].y;
        const double bx = vertices[i + 1].x - vertices[i].x, by = vertices[i + 1].y - vertices[i].y;
        const double w = ax * by - ay * bx;
        if (w != 0) return !(w < 0);
    }
    return true;
}

void SpriteReader::ReverseVertices(Vertices& vertices) {
    const size_t count = vertices.size();
    // Swaps ends toward the middle; with an odd count the middle point stays put.
    for (size_t j = 0; j < count / 2; ++j) {
        PhysVec2& a = vertices[j];
        PhysVec2& b = vertices[count - 1 - j];
        std::swap(a.x, b.x);
        std::swap(a.y, b.y);
    }
}

// Returns whether the order was already right, so a caller can tell a reversal happened.
bool SpriteReader::EnsureCorrectVertexDirection(Vertices& vertices) {
    if (CheckVertexDirection(vertices)) return true;
    ReverseVertices(vertices);
    return false;
}

double SpriteReader::getWidth(const Vertices& vertices) {
    // An empty list leaves the starting values, so the result is negative.
    double min = 10000000, max = 0;
    for (const PhysVec2& v : vertices) {
        if (v.x < min) min = v.x;
        if (v.x > max) max = v.x;
    }
    return max - min;
}

double SpriteReader::getHeight(const Vertices& vertices) {
    double min = 10000000, max = 0;
    for (const PhysVec2& v : vertices) {
        if (v.y < min) min = v.y;
        if (v.y > max) max = v.y;
    }
    return max - min;
}

}  // namespace tessark::io
