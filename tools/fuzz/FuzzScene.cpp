// A scene's description and tile file, read against the generated game data. The
// input is the description, then "--tiles--", then the tile file's bytes.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/data/Data.h"
#include "engine/models/GameModel.h"
#include "engine/models/Scene.h"
#include "runtime/TextError.h"

namespace {
std::shared_ptr<fuzz::OverlaySource> source;
constexpr int SCENE_ID = 24;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    source = std::make_shared<fuzz::OverlaySource>();
    fuzz::useSource(source);
    fuzz::QuietTraces quiet;
    tessark::Data::get();
    tessark::models::GameModel::get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietTraces quiet;
    auto [description, tiles] = fuzz::splitInput(std::string_view(reinterpret_cast<const char*>(data), size), "--tiles--");
    const std::string base = "assets/data/scene-" + std::to_string(SCENE_ID);
    source->texts[base + ".xml"] = std::string(description);
    source->texts[base + ".scn"] = std::string(tiles);
    tessark::models::Scene scene(SCENE_ID, "Fuzzed");
    try {
        (void)scene.sizeProblem();
        scene.load();
    } catch (const runtime::TextError&) {
    }
    scene.unload();
    return 0;
}
