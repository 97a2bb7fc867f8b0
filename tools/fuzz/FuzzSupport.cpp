/*
 * Shared helpers for the fuzz targets. OverlaySource serves in-memory texts ahead of folder files
 * and caches each folder read and image by path; useSource and resetData set and clear the
 * readers' class-level state around inputs.
 */
#include "FuzzSupport.h"

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/data/Data.h"
#include "engine/models/Font.h"
#include "engine/models/GameModel.h"
#include "engine/models/Sound.h"
#include "engine/models/actor/Animation.h"

namespace fuzz {

std::string contentRoot() {
    const char* root = std::getenv("ONDRIC_FUZZ_CONTENT");
    // An unset variable and an empty one both fall back to the working directory.
    return root && *root ? root : ".";
}

std::optional<std::string> OverlaySource::getText(const std::string& path) {
    // In-memory texts are looked up on every call and never cached, so a target may replace them
    // between inputs.
    if (auto it = texts.find(path); it != texts.end()) return it->second;
    // A file the folder lacks is kept as an empty optional too, so it is not looked up again.
    auto [it, added] = files_.try_emplace(path);
    if (added) it->second = FolderAssetSource::getText(path);
    return it->second;
}

std::shared_ptr<platform::BitmapData> OverlaySource::getBitmapData(const std::string& path, bool useCache) {
    auto [it, added] = images_.try_emplace(path);
    if (added) it->second = FolderAssetSource::getBitmapData(path, useCache);
    return it->second;
}

void useSource(std::shared_ptr<tessark::io::AssetSource> source) {
    tessark::Engine::IMG_BASE = "1x";
    tessark::Engine::NO_PHYSICS = true;
    tessark::io::AssetSource::setCurrent(std::move(source));
}

void resetData() {
    tessark::Data::resetStatics();
    tessark::models::GameModel::resetStatics();
    tessark::models::actor::Animation::resetStatics();
    tessark::models::Font::resetStatics();
    tessark::models::Sound::resetStatics();
    tessark::Engine::resetStatics();
}

std::pair<std::string_view, std::string_view> splitInput(std::string_view input, std::string_view separator) {
    auto at = input.find(separator);
    if (at == std::string_view::npos) return {input, {}};
    return {input.substr(0, at), input.substr(at + separator.size())};
}

}  // namespace fuzz
