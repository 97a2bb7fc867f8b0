/*
 * Exercises the script calls that find, show, hide, fade and blend layers, add, change, remove and
 * scroll backgrounds, and also cover the colour background, camera, screen shake and pausing. A
 * layer is named by a type and a string: type 0 reads the string as a layer ID and type 1 as a
 * layer name, and an unknown reference is traced and changes nothing. The helpers cast what
 * getLayer returns to a background or to its scrolling bitmap and give null when the cast fails.
 * Tweens advance only through sc.step.
 */
#include <gtest/gtest.h>

#include "SceneOneFixture.h"
#include "engine/models/background/BackgroundLayer.h"
#include "engine/models/background/ScrollingBitmap.h"
#include "engine/models/scene/Layer.h"
#include "engine/models/scene/TileLayer.h"
#include "engine/models/scene/layers/RegularLayer.h"
#include "platform/BitmapData.h"
#include "platform/Graphics.h"
#include "platform/Sprite.h"

using namespace tessark;
using models::background::BackgroundLayer;
using models::background::ScrollingBitmap;
using models::scene::Layer;
using models::scene::layers::RegularLayer;

namespace {

class ScriptLayers : public SceneOneScript {
protected:
    // Null when no layer has the name or the layer is not a background.
    BackgroundLayer* background(const std::string& name) {
        return dynamic_cast<BackgroundLayer*>(script->getLayer(1, name));
    }
    // Null when there is no such background or its child is not a scrolling bitmap, so tests check
    // both before using it.
    ScrollingBitmap* scroller(const std::string& name) {
        auto* bg = background(name);
        return bg ? dynamic_cast<ScrollingBitmap*>(bg->bgChild.get()) : nullptr;
    }
    void addImageBackground(const std::string& name) {
        script->addBackgroundFromImage(std::make_shared<platform::BitmapData>(8, 8), true, name, 0);
    }
    // Index among the children of engine.master, where 0 is the bottom.
    int position(RegularLayer* l) { return engine.master->getChildIndex(l); }
};

}  // namespace

TEST_F(ScriptLayers, ReferencesResolveByIDOrByName) {
    struct Case {
        int type;
        std::string ref;
        // A null name means the reference must find no layer.
        const char* name;  // null: no layer
    } cases[] = {
        {0, "1", "Ground"}, {1, "Ground", "Ground"}, {0, "0", "Sky"},   {2, "Front", "Front"},
        {1, "1", nullptr},  {0, "9", nullptr},       {1, "Nope", nullptr},
    };
    for (const Case& c : cases) {
        RegularLayer* l = script->getLayer(c.type, c.ref);
        if (c.name) {
            ASSERT_NE(l, nullptr) << c.type << " " << c.ref;
            EXPECT_EQ(l->layerName, c.name);
        } else {
            EXPECT_EQ(l, nullptr) << c.type << " " << c.ref;
        }
    }
    // The lowest and highest layer values the scene reports.
    EXPECT_EQ(script->getBottomLayer(), 1);
    EXPECT_EQ(script->getTopLayer(), 4);
}

TEST_F(ScriptLayers, ShowHideAndUnknownLayers) {
    script->hideTileLayer(1, "Sky");
    // Hiding by name or by ID sets alpha to 0, and showing sets it back to 1.
    script->hideTileLayer(0, "2");
    EXPECT_EQ(engine.layers.get(0)->alpha, 0);
    EXPECT_EQ(engine.layers.get(2)->alpha, 0);
    script->showTileLayer(1, "Front");
    EXPECT_EQ(engine.layers.get(2)->alpha, 1.0);

    // A reference to no layer is traced and changes nothing.
    sc.clearTraces();
    script->hideTileLayer(1, "Nope");
    script->fadeTileLayerTo(1, "Nope", 0, 1);
    script->setBlendModeForLayer(1, "Nope", platform::BlendMode::ADD);
    EXPECT_TRUE(sc.traced("Layer does not exist: Nope"));
}

TEST_F(ScriptLayers, FadeTweensAlphaAndALaterFadeReplacesIt) {
    RegularLayer* ground = script->getLayer(1, "Ground");
    script->fadeTileLayerTo(1, "Ground", 0, 1.0);
    sc.step(50);
    // Fifty steps into a 1-second fade from 1 to 0 the alpha is near half.
    EXPECT_NEAR(ground->alpha, 0.5, 0.02);

    // The second fade takes over from where the first one stands.
    script->fadeTileLayerTo(1, "Ground", 1, 0.5);
    // After 60 steps the second fade has reached 1, and 60 more show the first fade no longer
    // pulls it toward 0.
    sc.step(60);
    EXPECT_DOUBLE_EQ(ground->alpha, 1);
    sc.step(60);
    EXPECT_DOUBLE_EQ(ground->alpha, 1);

    // Without a duration the value is set at once.
    script->fadeTileLayerTo(1, "Ground", 0.25, 0);
    // A duration of 0 sets the alpha at once.
    EXPECT_DOUBLE_EQ(ground->alpha, 0.25);
}

TEST_F(ScriptLayers, AFadeOutlivesItsRemovedLayer) {
    addImageBackground("Temp");
    script->fadeTileLayerTo(1, "Temp", 0, 1.0);
    script->removeBackground(1, "Temp");
    ASSERT_EQ(script->getLayer(1, "Temp"), nullptr);
    sc.step(120);  // the tween still writes to the layer it holds
    // Passing means stepping the fade of a removed layer did not crash.
    SUCCEED();
}

TEST_F(ScriptLayers, BlendModeReachesOnlyTheTilesOfAnActorLayer) {
    auto* ground = dynamic_cast<Layer*>(script->getLayer(1, "Ground"));
    ASSERT_TRUE(ground && ground->tiles);
    script->setBlendModeForLayer(1, "Ground", platform::BlendMode::ADD);
    // On a layer with tiles the mode goes to the tiles, by name, while the layer's own blendMode
    // stays NORMAL.
    EXPECT_EQ(ground->tiles->blendName, "ADD");
    EXPECT_EQ(ground->blendMode, platform::BlendMode::NORMAL);
    script->setBlendModeForLayer(1, "Ground", platform::BlendMode::MULTIPLY);
    EXPECT_EQ(ground->tiles->blendName, "MULTIPLY");

    script->setBlendModeForLayer(1, "Sky", platform::BlendMode::ADD);
    // Sky gets no blend mode at all and stays NORMAL.
    EXPECT_EQ(script->getLayer(1, "Sky")->blendMode, platform::BlendMode::NORMAL);
}

TEST_F(ScriptLayers, AddedBackgroundsTakeTheNextIDAndTheirOrder) {
    int layersBefore = engine.getNumberOfLayers();
    script->addBackground("Sky", "Sky2", 0);
    BackgroundLayer* added = background("Sky2");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->ID, 5);  // one more than the largest ID, 4
    // The added layer takes its resource from the background named "Sky", 20, with its scroll
    // factor and alpha set as shown.
    EXPECT_EQ(added->resourceID, 20);
    EXPECT_EQ(added->scrollFactorX, 0);
    EXPECT_EQ(added->alpha, 1.0);
    // A new background goes to the bottom of the display list, index 0.
    EXPECT_EQ(position(added), 0);
    // Two backgrounds now: the scene's own and the added one.
    EXPECT_EQ(engine.backgroundLayers.size(), 2u);

    addImageBackground("Picture");
    EXPECT_EQ(background("Picture")->ID, 6);
    EXPECT_EQ(background("Picture")->resourceID, -1);
    // Each added background adds one layer, and IDs keep rising: the image background gets 6.
    EXPECT_EQ(engine.getNumberOfLayers(), layersBefore + 2);

    // A name that is no background resource (none at all, or a sprite) adds nothing.
    sc.clearTraces();
    script->addBackground("Nope", "X", 0);
    script->addBackground("ShipSprite", "Y", 0);
    EXPECT_TRUE(sc.traced("addBackground: no background named Nope"));
    EXPECT_TRUE(sc.traced("addBackground: no background named ShipSprite"));
    EXPECT_EQ(engine.getNumberOfLayers(), layersBefore + 2);

    // Only background layers are removed.
    script->removeBackground(1, "Ground");
    EXPECT_NE(script->getLayer(1, "Ground"), nullptr);
    script->removeBackground(1, "Sky2");
    EXPECT_EQ(script->getLayer(1, "Sky2"), nullptr);
    EXPECT_EQ(engine.getNumberOfLayers(), layersBefore + 1);
}

TEST_F(ScriptLayers, ChangingABackground) {
    addImageBackground("Picture");
    // An unknown resource name leaves the background's resource as it was, -1.
    script->changeBackground("Nope", 1, "Picture");
    EXPECT_EQ(background("Picture")->resourceID, -1);
    script->changeBackground("Sky", 1, "Ground");  // not a background layer: left alone
    script->changeBackground("Sky", 1, "Picture");
    EXPECT_EQ(background("Picture")->resourceID, 20);

    auto img = std::make_shared<platform::BitmapData>(4, 4);
    script->changeBackgroundImage(img, 1, "Picture");
    EXPECT_EQ(background("Picture")->bitmap->bitmapData, img);
    // A null image is ignored and the last bitmap data stays.
    script->changeBackgroundImage(nullptr, 1, "Picture");
    EXPECT_EQ(background("Picture")->bitmap->bitmapData, img);
}

TEST_F(ScriptLayers, ScrollSpeedMinusOneMeansEveryBackground) {
    addImageBackground("A");
    addImageBackground("B");
    ASSERT_TRUE(scroller("A") && scroller("B"));

    // By name, "-1" is just a name that no layer has.
    script->setScrollSpeedForBackground(1, "-1", 0, 2);
    EXPECT_EQ(scroller("A")->yVelocity, 0);
    EXPECT_EQ(scroller("B")->yVelocity, 0);

    // Only by ID does "-1" mean every background, so both scrollers get the new speed.
    script->setScrollSpeedForBackground(0, "-1", 0, 2);
    EXPECT_EQ(scroller("A")->yVelocity, 2);
    EXPECT_EQ(scroller("B")->yVelocity, 2);

    // By name only B changes; A keeps its speed of 2.
    script->setScrollSpeedForBackground(1, "B", -3, 7);
    EXPECT_EQ(scroller("A")->yVelocity, 2);
    EXPECT_EQ(scroller("B")->xVelocity, -3);
    EXPECT_EQ(scroller("B")->yVelocity, 7);
}

TEST_F(ScriptLayers, ScrollFactors) {
    addImageBackground("A");
    // On a background, the x factor goes to the layer and the y factor to its scroller's
    // parallaxY; on a regular layer both go to the layer.
    script->setScrollFactorForLayer(1, "A", 0.25, 0.5);
    EXPECT_EQ(background("A")->scrollFactorX, 0.25);
    EXPECT_EQ(scroller("A")->parallaxY, 0.5);

    script->setScrollFactorForLayer(1, "Front", 2, 3);
    RegularLayer* front = script->getLayer(1, "Front");
    EXPECT_EQ(front->scrollFactorX, 2);
    EXPECT_EQ(front->scrollFactorY, 3);
    script->setScrollFactorForLayer(1, "Nope", 2, 3);  // nothing to set
}

TEST_F(ScriptLayers, ColourBackground) {
    auto& commands = engine.colorLayer->graphics.commands();
    // One colour begins with a plain fill in that colour; two colours begin with a gradient fill.
    script->setColorBackground(0x336699);
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.front().op, platform::GraphicsOp::BeginFill);
    EXPECT_EQ(commands.front().color, 0x336699u);

    script->setColorBackground(0x000000, 0xFFFFFF);
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.front().op, platform::GraphicsOp::BeginGradientFill);

    // Transparent first: only cleared, whatever the second colour.
    script->setColorBackground(-2, int(0xFFFFFFFF));
    EXPECT_TRUE(commands.empty());
}

TEST_F(ScriptLayers, CameraAndScreen) {
    EXPECT_EQ(script->getCamera(), engine.camera.get());
    Engine::cameraX = -200;
    Engine::cameraY = -50;
    // The screen position is the camera position negated: a cameraX of -200 gives 200.
    EXPECT_EQ(script->getScreenX(), 200);
    EXPECT_EQ(script->getScreenY(), 50);
    EXPECT_EQ(script->getScreenWidth(), Engine::screenWidth);
    EXPECT_EQ(script->getScreenXCenter(), 200 + Engine::screenWidth * 0.5);
    EXPECT_EQ(script->getScreenYCenter(), 50 + Engine::screenHeight * 0.5);

    // Arguments go top, left, bottom, right, and each is truncated toward zero: 10.9 to 10, 2.5 to
    // 2, -3.5 to -3.
    script->setOffscreenTolerance(10.9, 1, 2.5, -3.5);
    EXPECT_EQ(Engine::paddingTop, 10);
    EXPECT_EQ(Engine::paddingLeft, 1);
    EXPECT_EQ(Engine::paddingBottom, 2);
    EXPECT_EQ(Engine::paddingRight, -3);
}

TEST_F(ScriptLayers, ShakeStartsWithDefaultsAndStopsInPlace) {
    script->startShakingScreen();
    EXPECT_TRUE(engine.isShaking);
    // With no arguments the shake uses intensity 0.05 and a timer of 500.
    EXPECT_EQ(engine.shakeIntensity, 0.05);
    EXPECT_EQ(engine.shakeTimer, 500);
    sc.step(3);
    script->stopShakingScreen();
    EXPECT_FALSE(engine.isShaking);
    // Stopping puts the master container back at (0, 0) even mid-shake.
    EXPECT_EQ(engine.master->x, 0);
    EXPECT_EQ(engine.master->y, 0);
}

TEST_F(ScriptLayers, PauseCallsListenersAndPauseAllDoesNot) {
    sc.step(120);  // past the opening fade, which refuses pausing
    std::vector<bool> heard;
    script->addPauseListener([&](bool p, auto&) { heard.push_back(p); });

    // pauseAll and unpauseAll change Engine::paused without calling pause listeners; pause and
    // unpause call them with true, then false.
    script->pauseAll();
    EXPECT_TRUE(Engine::paused);
    script->unpauseAll();
    EXPECT_FALSE(Engine::paused);
    EXPECT_TRUE(heard.empty());

    script->pause();
    EXPECT_TRUE(Engine::paused);
    script->unpause();
    EXPECT_FALSE(Engine::paused);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}
