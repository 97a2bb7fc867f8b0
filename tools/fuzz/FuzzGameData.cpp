// The game's description files: the first byte picks the one the rest of the input
// replaces (game, resource list, scene list, behaviour list); the others are the
// generated ones. The data loader reads them all and builds the game model.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/data/Data.h"
#include "engine/models/GameModel.h"
#include "runtime/TextError.h"

namespace {
std::shared_ptr<fuzz::OverlaySource> source;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Reads the generated data once, so the images every later input shares are loaded.
    source = std::make_shared<fuzz::OverlaySource>();
    fuzz::useSource(source);
    fuzz::QuietTraces quiet;
    tessark::Data::get();
    fuzz::resetData();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const char* const files[] = {tessark::Data::GAME_PATH, tessark::Data::RESOURCES_PATH,
                                        tessark::Data::SCENES_PATH, tessark::Data::BEHAVIORS_PATH};
    fuzz::QuietTraces quiet;
    source->texts.clear();
    source->texts[files[data[0] % 4]] = std::string(reinterpret_cast<const char*>(data) + 1, size - 1);
    fuzz::useSource(source);
    try {
        tessark::Data::get();
        tessark::models::GameModel::get();
    } catch (const runtime::TextError&) {
    }
    fuzz::resetData();
    return 0;
}
