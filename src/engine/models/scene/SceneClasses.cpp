// Class tables of the tileset and background resource kinds: fields and operations by name.
#include "engine/models/scene/SceneClasses.h"

#include "engine/models/background/ColorBackground.h"
#include "engine/models/background/ImageBackground.h"
#include "engine/models/scene/Tileset.h"
#include "runtime/ClassInfo.h"
#include "runtime/ClassRegistry.h"

namespace tessark::models::scene {

// Built on the first call only. The function-local static is initialised once, which C++
// guarantees even when threads race, and every later call returns that same table.
const runtime::ClassInfo& Tileset::staticClassInfo() {
    // The dotted string is the name the table is published under. The four size fields and
    // setupTilesheet are listed by these quoted names, so the strings, not the C++ member names,
    // are what the table holds.
    static const runtime::ClassInfo info = runtime::ClassBuilder<Tileset>("com.tessark.models.scene.Tileset")
                                               .base<Resource>()
                                               .field("tileHeight", &Tileset::tileHeight)
                                               .field("tileWidth", &Tileset::tileWidth)
                                               .field("framesDown", &Tileset::framesDown)
                                               .field("framesAcross", &Tileset::framesAcross)
                                               .method("setupTilesheet", &Tileset::setupTilesheet)
                                               .build();
    return info;
}

}  // namespace tessark::models::scene

namespace tessark::models::background {

using runtime::ClassBuilder;
using runtime::ClassInfo;

// Uses the same once-only static. The colour background lists its colour and its transparency
// flag, with Resource as its base.
const ClassInfo& ColorBackground::staticClassInfo() {
    static const ClassInfo info = ClassBuilder<ColorBackground>("com.tessark.models.background.ColorBackground")
                                      .base<Resource>()
                                      .field("bgColor", &ColorBackground::bgColor)
                                      .field("transparent", &ColorBackground::transparent)
                                      .build();
    return info;
}

// The gradient's table lists only its two colours, under the same names as the members.
const ClassInfo& GradientBackground::staticClassInfo() {
    static const ClassInfo info = ClassBuilder<GradientBackground>("com.tessark.models.background.GradientBackground")
                                      .base<Resource>()
                                      .field("topColor", &GradientBackground::topColor)
                                      .field("bottomColor", &GradientBackground::bottomColor)
                                      .build();
    return info;
}

// Lists four fields: the two parallax factors and both repeat flags, with Resource as its base.
const ClassInfo& ImageBackground::staticClassInfo() {
    static const ClassInfo info = ClassBuilder<ImageBackground>("com.tessark.models.background.ImageBackground")
                                      .base<Resource>()
                                      .field("parallaxX", &ImageBackground::parallaxX)
                                      .field("parallaxY", &ImageBackground::parallaxY)
                                      .field("repeats", &ImageBackground::repeats)
                                      .field("repeated", &ImageBackground::repeated)
                                      .build();
    return info;
}

const ClassInfo& ScrollingBackground::staticClassInfo() {
    // Unlike the other backgrounds, this one names ImageBackground as its base rather than
    // Resource. Its own field list therefore holds only the two velocities.
    static const ClassInfo info = ClassBuilder<ScrollingBackground>("com.tessark.models.background.ScrollingBackground")
                                      .base<ImageBackground>()
                                      .field("xVelocity", &ScrollingBackground::xVelocity)
                                      .field("yVelocity", &ScrollingBackground::yVelocity)
                                      .build();
    return info;
}

}  // namespace tessark::models::background

namespace tessark::models::scene {

// Hands the five class tables of this file to the process-wide registry in a fixed order, the
// tileset first. Each add names the class by type, so the registry receives the kinds that the
// staticClassInfo functions above describe.
void registerClasses() {
    auto& registry = runtime::ClassRegistry::global();
    registry.add<Tileset>();
    registry.add<background::ColorBackground>();
    registry.add<background::GradientBackground>();
    registry.add<background::ImageBackground>();
    registry.add<background::ScrollingBackground>();
}

}  // namespace tessark::models::scene
