// Script members for sounds, tiles, backgrounds, filters, bitmaps, outside services and gravity.
#include <cstdlib>

#include "engine/behavior/Script.h"
#include "engine/behavior/ScriptBitmaps.h"
#include "engine/behavior/ScriptFilters.h"
#include "engine/behavior/ScriptServices.h"
#include "engine/behavior/ScriptSounds.h"
#include "engine/behavior/ScriptTiles.h"
#include "engine/data/Data.h"
#include "engine/models/Scene.h"
#include "engine/models/Sound.h"
#include "engine/models/scene/Tileset.h"
#include "physics/common/PhysDebugDraw.h"
#include "physics/dynamics/PhysWorld.h"
#include "platform/BitmapData.h"
#include "platform/OpenURL.h"
#include "runtime/TextError.h"
#include "runtime/ToInt.h"
#include "runtime/Trace.h"

namespace tessark::behavior {

// ---- Sounds ----

std::shared_ptr<models::Sound> Script::getSound(int soundID) { return sound::getSound(soundID); }
std::shared_ptr<models::Sound> Script::getSoundByName(const std::string& name) { return sound::getSoundByName(name); }
// Every sound member passes the engine's channel list to the sound helpers.
void Script::playSound(const std::shared_ptr<models::Sound>& clip) { sound::playSound(engine->channels, clip); }
void Script::loopSound(const std::shared_ptr<models::Sound>& clip) { sound::loopSound(engine->channels, clip); }
// A channel number outside the list makes the call do nothing.
void Script::playSoundOnChannel(const std::shared_ptr<models::Sound>& clip, int channelNum) {
    sound::playSoundOnChannel(engine->channels, clip, channelNum);
}
void Script::loopSoundOnChannel(const std::shared_ptr<models::Sound>& clip, int channelNum) {
    sound::loopSoundOnChannel(engine->channels, clip, channelNum);
}
void Script::stopSoundOnChannel(int channelNum) { sound::stopSoundOnChannel(engine->channels, channelNum); }
void Script::pauseSoundOnChannel(int channelNum) { sound::pauseSoundOnChannel(engine->channels, channelNum); }
void Script::resumeSoundOnChannel(int channelNum) { sound::resumeSoundOnChannel(engine->channels, channelNum); }
void Script::stopAllSounds() { sound::stopAllSounds(engine->channels); }
void Script::setVolumeForChannel(double volume, int channelNum) {
    sound::setVolumeForChannel(engine->channels, volume, channelNum);
}
// This sets the master volume; each channel then reapplies its own volume.
void Script::setVolumeForAllSounds(double volume) { sound::setVolumeForAllSounds(engine->channels, volume); }
void Script::fadeOutSoundOnChannel(int channelNum, double time) {
    sound::fadeOutSoundOnChannel(engine->channels, channelNum, time);
}
void Script::fadeInSoundOnChannel(int channelNum, double time) {
    sound::fadeInSoundOnChannel(engine->channels, channelNum, time);
}
void Script::fadeOutForAllSounds(double time) { sound::fadeOutForAllSounds(engine->channels, time); }
void Script::fadeInForAllSounds(double time) { sound::fadeInForAllSounds(engine->channels, time); }
// Lengths are returned in milliseconds. A missing clip or source gives 0.
double Script::getSoundLength(const std::shared_ptr<models::Sound>& clip) { return sound::getSoundLength(clip); }
double Script::getSoundLengthForChannel(int channelNum) {
    return sound::getSoundLengthForChannel(engine->channels, channelNum);
}
// The position is returned exactly as the playing sound reports it, with no conversion.
double Script::getPositionForChannel(int channelNum) { return sound::getPositionForChannel(engine->channels, channelNum); }

// ---- Tiles ----

int Script::getTilePosition(double axis, double value) {
    auto* s = engine->scene.get();
    // Without a scene there is no tile size, so the result is 0.
    if (!s) return 0;
    // axis is truncated to an int and passed on together with the scene's tile width and height.
    return tiles::getTilePosition(runtime::truncToInt(axis), value, s->tileWidth, s->tileHeight);
}

int Script::getTilesetIDByName(const std::string& name) {
    // The first tileset in resource order with this name wins. -1 means no tileset has the name.
    for (const auto& set : Data::get()->getResourcesOfType<models::scene::Tileset>())
        if (set->name == name) return set->ID;
    return -1;
}

// ---- Colour filters ----

runtime::Value Script::createBrightnessFilter(double amount) { return filters::createBrightnessFilter(amount); }
runtime::Value Script::createSaturationFilter(double amount) { return filters::createSaturationFilter(amount); }
runtime::Value Script::createHueFilter(double amount) { return filters::createHueFilter(amount); }
runtime::Value Script::createTintFilter(int color, double amount) { return filters::createTintFilter(color, amount); }
runtime::Value Script::createNegativeFilter() { return filters::createNegativeFilter(); }
runtime::Value Script::createSepiaFilter() { return filters::createSepiaFilter(); }
runtime::Value Script::createGrayscaleFilter() { return filters::createGrayscaleFilter(); }

// ---- Bitmaps ----

std::string Script::toBase64(const std::vector<std::uint8_t>& bytes) { return bitmaps::toBase64(bytes); }
std::vector<std::uint8_t> Script::fromBase64(const std::string& text) { return bitmaps::fromBase64(text); }
std::string Script::imageToText(platform::BitmapData& img) { return bitmaps::imageToText(img); }
std::shared_ptr<platform::BitmapData> Script::imageFromText(const std::string& text) {
    return bitmaps::imageFromText(text);
}
std::shared_ptr<platform::BitmapData> Script::getSubImage(const std::shared_ptr<platform::BitmapData>& img, int x,
                                                          int y, int width, int height) {
    return bitmaps::getSubImage(img, x, y, width, height);
}
std::shared_ptr<platform::BitmapData> Script::resizeImage(platform::BitmapData& img, double xScale, double yScale,
                                                          bool smoothing) {
    return bitmaps::resizeImage(img, xScale, yScale, smoothing);
}

// ---- Outside services ----

void Script::openURLInBrowser(const std::string& address) { platform::openURL(address); }
void Script::simpleTweet(const std::string& message, const std::string& address) {
    // The message and address are joined with a space, URL-encoded, and appended to the service's
    // status address.
    platform::openURL(services::tweetAddress(message, address));
}
std::string Script::convertToPseudoUnicode(const std::string& text) { return services::convertToPseudoUnicode(text); }
namespace {
// The physics picture is drawn anew each step; switching clears what is there.
void clearPhysicsPicture(Engine* engine) {
    // Nothing is cleared unless there is an engine, a physics world, a debug drawer and its
    // sprite.
    if (engine && engine->world && Engine::debugDrawer && Engine::debugDrawer->getSprite())
        Engine::debugDrawer->getSprite()->graphics.clear();
}
}  // namespace

void Script::enableDebugDrawing() {
    // The flag is set before the picture is cleared.
    Engine::DEBUG_DRAW = true;
    clearPhysicsPicture(engine);
}
void Script::disableDebugDrawing() {
    // Clearing here also removes the last drawn picture once drawing stops.
    Engine::DEBUG_DRAW = false;
    clearPhysicsPicture(engine);
}

// ---- Gravity ----

// With a physics world the world's gravity; without, the scene's, which the actors read each step.
void Script::setGravity(double x, double y) {
    // With a physics world the function returns early, so the engine's own gravity fields keep
    // their old values.
    if (engine->world) {
        engine->world->setGravity(physics::common::math::PhysVec2(x, y));
        return;
    }
    engine->gravityX = x;
    engine->gravityY = y;
}
std::pair<double, double> Script::getGravity() {
    // The getter makes the same choice as setGravity: the world's gravity when there is a world,
    // otherwise the engine's fields.
    if (engine->world) return {engine->world->getGravity().x, engine->world->getGravity().y};
    return {engine->gravityX, engine->gravityY};
}

}  // namespace tessark::behavior
