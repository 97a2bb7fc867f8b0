// Scene layers: children, camera positions with truncation, blend-mode names.
#include "SceneTestSupport.h"
#include "engine/models/scene/Layer.h"

#include <cmath>
#include <limits>

using namespace tessark;
using models::scene::Layer;
using models::scene::TileLayer;
using platform::BlendMode;

namespace {

// Builds each layer around a fresh 2 x 2 tile layer that points at the fixture's scene, so the
// scene must outlive every layer made here.
class LayerTest : public scenetest::SceneTest {
protected:
    models::Scene scene{1, "S"};
    std::shared_ptr<Layer> make(double sfx, double sfy, double opacity = 1,
                                std::optional<BlendMode> blend = BlendMode::NORMAL) {
        auto tiles = std::make_shared<TileLayer>(1, 0, &scene, 2, 2);
        // Set away from 1 so the first test can show that building the Layer puts the tile alpha
        // back to 1.
        tiles->alpha = 0.3;
        return std::make_shared<Layer>(1, "Ground", 0, sfx, sfy, opacity, blend, tiles);
    }
};

}  // namespace

TEST_F(LayerTest, BuildsItsChildrenInOrderAndPassesTheBlendToItsTiles) {
    auto layer = make(1, 1, 0.5, BlendMode::ADD);
    // Child order is fixed: the tiles come first, the actor container third and the bitmap overlay
    // last of six.
    ASSERT_EQ(layer->numChildren(), 6);
    EXPECT_EQ(layer->getChildAt(0), layer->tiles.get());
    EXPECT_EQ(layer->getChildAt(2), layer->actorContainer.get());
    EXPECT_EQ(layer->getChildAt(5), layer->bitmapOverlay.get());
    EXPECT_DOUBLE_EQ(layer->alpha, 0.5);
    // The opacity lands on the layer alone; its tiles stay fully opaque and get the blend only as
    // an upper-case name, with no blend giving "null".
    EXPECT_DOUBLE_EQ(layer->tiles->alpha, 1);
    EXPECT_EQ(layer->tiles->blendName, "ADD");
    EXPECT_EQ(layer->blendMode, BlendMode::NORMAL);
    EXPECT_EQ(make(1, 1, 1, BlendMode::HARDLIGHT)->tiles->blendName, "HARDLIGHT");
    EXPECT_EQ(make(1, 1, 1, std::nullopt)->tiles->blendName, "null");
}

// Worked case: scroll factor 0.5 and camera -301 give -150.5, which is cut to -150. The overlays
// take the negated camera, 301, whatever the scroll factor, and -3.9 becomes 3 there.
TEST_F(LayerTest, PositionForTheCameraTruncatesTowardZero) {
    const struct {
        double sfx, sfy, camX, camY;
        double x, y, overlayX, overlayY;
    } cases[] = {
        {1, 1, -250.7, -40, -250, -40, 250, 40},
        {0.5, 0, -301, -80, -150, 0, 301, 80},
        {0, 0, -999.9, -5, 0, 0, 999, 5},
        {0.25, 0.5, -3, -3.9, 0, -1, 3, 3},
    };
    for (const auto& c : cases) {
        auto layer = make(c.sfx, c.sfy);
        layer->updatePosition(c.camX, c.camY, 10);
        EXPECT_EQ(layer->x, c.x) << c.camX;
        EXPECT_EQ(layer->y, c.y) << c.camY;
        EXPECT_EQ(layer->overlay->x, c.overlayX);
        EXPECT_EQ(layer->overlay->y, c.overlayY);
        EXPECT_EQ(layer->bitmapOverlay->x, c.overlayX);
        EXPECT_EQ(layer->bitmapOverlay->y, c.overlayY);
    }
}

// NaN anywhere in a product gives 0, including infinity times a zero camera. Large results clamp
// to plus or minus INT_MAX, so the low end is -INT_MAX rather than INT_MIN.
TEST_F(LayerTest, ExtremeScrollFactorsAndCamerasPlaceWithinTheIntRange) {
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    const double BOUND = std::numeric_limits<int>::max();
    const struct {
        double sfx, sfy, camX, camY;
        double x, y, overlayX, overlayY;
    } cases[] = {
        {NaN, NaN, -250, -40, 0, 0, 250, 40},
        {1e300, -1e300, -250, -40, -BOUND, BOUND, 250, 40},
        {1, 1, -1e12, 1e12, -BOUND, BOUND, BOUND, -BOUND},
        {1, 1, NaN, NaN, 0, 0, 0, 0},
        {HUGE_VAL, 1, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        auto layer = make(c.sfx, c.sfy);
        layer->updatePosition(c.camX, c.camY, 10);
        EXPECT_EQ(layer->x, c.x) << c.sfx << " " << c.camX;
        EXPECT_EQ(layer->y, c.y) << c.sfy << " " << c.camY;
        EXPECT_EQ(layer->overlay->x, c.overlayX);
        EXPECT_EQ(layer->overlay->y, c.overlayY);
    }
}

// Statics are reset first so the lookup table is built fresh. Only the exact lower-case keys
// match, and the table holds 13 names.
TEST(BlendModesTest, NamesAreExactLowerCaseKeys) {
    graphics::BlendModes::resetStatics();
    EXPECT_EQ(graphics::BlendModes::get("normal"), BlendMode::NORMAL);
    EXPECT_EQ(graphics::BlendModes::get("hardlight"), BlendMode::HARDLIGHT);
    EXPECT_EQ(graphics::BlendModes::get("subtract"), BlendMode::SUBTRACT);
    for (const char* name : {"layer", "Normal", "", " add", "ADD"})
        EXPECT_FALSE(graphics::BlendModes::get(name).has_value()) << '"' << name << '"';
    EXPECT_EQ(graphics::BlendModes::stringBlendMap.size(), 13u);
}
