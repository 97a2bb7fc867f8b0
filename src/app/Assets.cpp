/*
 * Serves the engine's asset requests by checking each id and its kind against the registry, which
 * is built on the first request, and then letting the registry load the file. Text and binary come
 * back as a string holding the whole file, while images, sounds and fonts come back as the
 * registry's loaded objects. An id that is unlisted, untyped or of a non-matching kind is traced
 * and gives nullopt or null.
 */
#include "app/Assets.h"

#include "platform/BitmapData.h"
#include "platform/Font.h"
#include "platform/Sound.h"
#include "runtime/Trace.h"

namespace tessark {

DefaultAssetLibrary& Assets::library() {
    // The manifest is read from whatever the working directory is at the first request, and it is
    // read only once per Assets object.
    if (!library_) library_ = std::make_unique<DefaultAssetLibrary>();
    return *library_;
}

// Kinds are matched by the registry's rules: an id listed as MUSIC passes a SOUND request, and any
// typed id passes a BINARY request.
bool Assets::listed(const std::string& id, AssetType type, const char* kind) {
    if (library().exists(id, type)) return true;
    runtime::trace(std::string("There is no ") + kind + " asset with an ID of \"" + id + "\"");
    return false;
}

std::optional<std::string> Assets::readWhole(const std::string& id, AssetType type, const char* kind) {
    if (!listed(id, type, kind)) return std::nullopt;
    runtime::BytesRef bytes = library().getBytes(id);
    if (!bytes) {
        runtime::trace("Could not read the asset \"" + id + "\"");
        return std::nullopt;
    }
    // The bytes are copied one for one, so zero bytes and other binary content survive in the
    // string.
    return std::string(bytes->data.begin(), bytes->data.end());
}

std::optional<std::string> Assets::getText(const std::string& id) { return readWhole(id, AssetType::TEXT, "text"); }

std::optional<std::string> Assets::getBytes(const std::string& id) {
    return readWhole(id, AssetType::BINARY, "binary");
}

std::shared_ptr<platform::BitmapData> Assets::getBitmapData(const std::string& id, bool) {
    return listed(id, AssetType::IMAGE, "image") ? library().getBitmapData(id) : nullptr;
}

std::shared_ptr<platform::Sound> Assets::getSound(const std::string& id, bool) {
    return listed(id, AssetType::SOUND, "sound") ? library().getSound(id) : nullptr;
}

std::shared_ptr<platform::Font> Assets::getFont(const std::string& id) {
    return listed(id, AssetType::FONT, "font") ? library().getFont(id) : nullptr;
}

std::string Assets::whyMissing(const std::string& id) {
    // An id with any path gives an empty string, even if its type was rejected. Otherwise this is
    // the manifest's problem, which is also empty when the manifest was read whole.
    return library().getPath(id) ? "" : library().manifestProblem();
}

}  // namespace tessark
