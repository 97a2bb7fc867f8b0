// Class tables of the resource kinds: their fields and operations by name.
#include "engine/models/Font.h"
#include "engine/models/Resource.h"
#include "engine/models/Sound.h"
#include "engine/models/actor/ActorType.h"
#include "engine/models/actor/Animation.h"
#include "engine/models/actor/Sprite.h"
#include "runtime/ClassInfo.h"
#include "runtime/ClassRegistry.h"

namespace tessark::models {

using runtime::ClassBuilder;
using runtime::ClassInfo;

const ClassInfo& Resource::staticClassInfo() {
    // Built once, on the first call, as a function-local static. The quoted names are what by-name
    // lookups use, so changing one changes how that member is found. Only these four fields and
    // four operations are listed.
    static const ClassInfo info = ClassBuilder<Resource>("com.tessark.models.Resource")
                                      .field("ID", &Resource::ID)
                                      .field("atlasID", &Resource::atlasID)
                                      .field("name", &Resource::name)
                                      .field("sID", &Resource::sID)
                                      .method("toString", &Resource::toString)
                                      .method("unloadGraphics", &Resource::unloadGraphics)
                                      .method("loadGraphics", &Resource::loadGraphics)
                                      .method("isAtlasActive", &Resource::isAtlasActive)
                                      .build();
    return info;
}

const ClassInfo& Font::staticClassInfo() {
    // Font lists only its own members and names Resource as its base. The glyph table, the shared
    // default table and the asset paths are left out; only the flag, spacing, scale and the two
    // operations are listed.
    static const ClassInfo info = ClassBuilder<Font>("com.tessark.models.Font")
                                      .base<Resource>()
                                      .field("isDefault", &Font::isDefault)
                                      .field("letterSpacing", &Font::letterSpacing)
                                      .field("fontScale", &Font::fontScale)
                                      .method("setLetterSpacing", &Font::setLetterSpacing)
                                      .method("getHeight", &Font::getHeight)
                                      .build();
    return info;
}

const ClassInfo& Sound::staticClassInfo() {
    // stopInstances is Sound's only listed operation. Its graphics operations are not listed again
    // here, since it names Resource as its base.
    static const ClassInfo info = ClassBuilder<Sound>("com.tessark.models.Sound")
                                      .base<Resource>()
                                      .field("ext", &Sound::ext)
                                      .field("volume", &Sound::volume)
                                      .field("panning", &Sound::panning)
                                      .field("looping", &Sound::looping)
                                      .field("streaming", &Sound::streaming)
                                      .method("stopInstances", &Sound::stopInstances)
                                      .build();
    return info;
}

}  // namespace tessark::models

namespace tessark::models::actor {

using runtime::ClassBuilder;
using runtime::ClassInfo;

const ClassInfo& Sprite::staticClassInfo() {
    // Sprite lists three fields and no operations of its own.
    static const ClassInfo info = ClassBuilder<Sprite>("com.tessark.models.actor.Sprite")
                                      .base<Resource>()
                                      .field("defaultAnimation", &Sprite::defaultAnimation)
                                      .field("height", &Sprite::height)
                                      .field("width", &Sprite::width)
                                      .build();
    return info;
}

const ClassInfo& ActorType::staticClassInfo() {
    // ActorType lists six fields and no operations of its own.
    static const ClassInfo info = ClassBuilder<ActorType>("com.tessark.models.actor.ActorType")
                                      .base<Resource>()
                                      .field("ignoreGravity", &ActorType::ignoreGravity)
                                      .field("pausable", &ActorType::pausable)
                                      .field("autoScale", &ActorType::autoScale)
                                      .field("physicsMode", &ActorType::physicsMode)
                                      .field("spriteID", &ActorType::spriteID)
                                      .field("groupID", &ActorType::groupID)
                                      .build();
    return info;
}

const ClassInfo& Animation::staticClassInfo() {
    // Animation names no base, so it lists its own loadGraphics and unloadGraphics. updateAll is
    // entered as a static method, so it is called without an instance.
    static const ClassInfo info = ClassBuilder<Animation>("com.tessark.models.actor.Animation")
                                      .field("sharedFrameIndex", &Animation::sharedFrameIndex)
                                      .field("sharedTimer", &Animation::sharedTimer)
                                      .field("originY", &Animation::originY)
                                      .field("originX", &Animation::originX)
                                      .field("framesDown", &Animation::framesDown)
                                      .field("framesAcross", &Animation::framesAcross)
                                      .field("frameCount", &Animation::frameCount)
                                      .field("imgHeight", &Animation::imgHeight)
                                      .field("imgWidth", &Animation::imgWidth)
                                      .field("sync", &Animation::sync)
                                      .field("looping", &Animation::looping)
                                      .field("parentID", &Animation::parentID)
                                      .field("animName", &Animation::animName)
                                      .field("animID", &Animation::animID)
                                      .method("update", &Animation::update)
                                      .method("unloadGraphics", &Animation::unloadGraphics)
                                      .method("loadGraphics", &Animation::loadGraphics)
                                      .staticMethod("updateAll", &Animation::updateAll)
                                      .build();
    return info;
}

}  // namespace tessark::models::actor

namespace tessark::models {

// Only these six kinds are registered here, with Resource added before the kinds that name it as
// their base.
void registerClasses() {
    auto& registry = runtime::ClassRegistry::global();
    registry.add<Resource>();
    registry.add<actor::Sprite>();
    registry.add<actor::Animation>();
    registry.add<actor::ActorType>();
    registry.add<Font>();
    registry.add<Sound>();
}

}  // namespace tessark::models
