/*
 * Gives mission-scene tests short checks over the scene fixture's creation log and engine state.
 * expectCounts and expectOnce compare the types, times, positions and layers of created actors.
 * The other helpers reach layers, their scrolling bitmaps, channel volumes and scene behaviours by
 * name, or null when none fits. releaseEsc pairs with a press the test makes itself.
 */
#pragma once
// A mission scene entered headless, with checks on its creation log, its channels,
// its layers and its scene behaviour.
#include <map>
#include <string>

#include "SceneFixture.h"
#include "engine/behavior/Behavior.h"
#include "engine/behavior/BehaviorManager.h"
#include "engine/input/Input.h"
#include "engine/models/SoundChannel.h"
#include "engine/models/background/BackgroundLayer.h"
#include "engine/models/background/ScrollingBitmap.h"
#include "engine/models/scene/layers/RegularLayer.h"

namespace scripttest {

class MissionFixture : public SceneFixture {
protected:
    // These are the layer numbers the tests compare against a creation's layer.
    static constexpr int F = 0, M = 1, B = 2;

    // Creations of these types, from the scene's start on.
    void expectCounts(const std::map<int, int>& expected) {
        // Only the listed types are checked; other types may appear in any number.
        auto counts = countsByType();
        for (auto [type, n] : expected) EXPECT_EQ(counts[type], n) << "type " << type;
    }
    void expectOnce(int type, int atMs, double x, double y, int layer) {
        auto found = spawnsOf(type);
        // The assert stops the check unless exactly one creation exists, so found[0] is always
        // present below it.
        ASSERT_EQ(found.size(), 1u) << "type " << type;
        EXPECT_EQ(found[0].ms, atMs) << "type " << type;
        EXPECT_EQ(found[0].x, x);
        EXPECT_EQ(found[0].y, y);
        EXPECT_EQ(found[0].layer, layer);
    }
    double volume(int channel) { return engine().channels.at(channel)->volume; }
    tessark::models::scene::layers::RegularLayer* layer(const std::string& name) {
        return engine().getLayer(1, name);
    }
    tessark::models::background::ScrollingBitmap* scroller(const std::string& name) {
        auto* bg = dynamic_cast<tessark::models::background::BackgroundLayer*>(layer(name));
        // This returns null when the layer is not a background layer or has no child. It also
        // returns null when the child is the plain bitmap, which does not scroll.
        if (!bg || !bg->bgChild || bg->bgChild == bg->bitmap) return nullptr;
        return dynamic_cast<tessark::models::background::ScrollingBitmap*>(bg->bgChild.get());
    }
    void releaseEsc() {
        // The step after the release lets the scene see it.
        tessark::Input::simulateKeyRelease("esc");
        step();
    }
    tessark::behavior::Behavior* sceneBehavior(const std::string& name) {
        // This returns null when the engine has no behaviour manager or no behaviour of that name.
        return engine().behaviors ? engine().behaviors->find(name) : nullptr;
    }
};

}  // namespace scripttest
