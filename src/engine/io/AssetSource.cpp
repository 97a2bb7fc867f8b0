/*
 * Keeps one process-wide asset source, which is made on first use as a folder source over "."
 * unless one was set earlier. The folder source joins asset paths to its root and reads them from
 * disk.
 */
#include "engine/io/AssetSource.h"

#include <fstream>
#include <sstream>

#include "platform/BitmapData.h"
#include "platform/Sound.h"
#include "runtime/Trace.h"

namespace tessark::io {

namespace {
std::shared_ptr<AssetSource>& currentSource() {
    static std::shared_ptr<AssetSource> source;
    return source;
}
}  // namespace

AssetSource& AssetSource::current() {
    auto& s = currentSource();
    // The default is made only when nothing is set. A source set before the first call means the
    // default is never built, and setting nullptr brings the default back on the next call.
    if (!s) s = std::make_shared<FolderAssetSource>(".");
    return *s;
}

void AssetSource::setCurrent(std::shared_ptr<AssetSource> source) { currentSource() = std::move(source); }

FolderAssetSource::FolderAssetSource(std::string root) : root_(std::move(root)) {}

std::string FolderAssetSource::resolve(const std::string& path) const {
    // With root "fixtures", "assets/data/game.xml" becomes "fixtures/assets/data/game.xml". With
    // "." or an empty root the path stays relative to the working directory.
    if (root_.empty() || root_ == ".") return path;
    return root_ + "/" + path;
}

std::optional<std::string> FolderAssetSource::getText(const std::string& path) {
    // The file is opened in binary mode so no bytes are translated, because getBytes reuses this
    // method for binary files.
    std::ifstream in(resolve(path), std::ios::binary);
    if (!in) {
        runtime::trace("There is no text asset with an ID of \"" + path + "\"");
        return std::nullopt;
    }
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::shared_ptr<platform::BitmapData> FolderAssetSource::getBitmapData(const std::string& path, bool useCache) {
    return platform::BitmapData::load(resolve(path));
}

// The music folder's sounds are streamed, as the game's registry streams its music.
std::shared_ptr<platform::Sound> FolderAssetSource::getSound(const std::string& path, bool useCache) {
    // Calling rfind with position 0 is a prefix test, so only paths that start with
    // "assets/music/" are streamed.
    if (path.rfind("assets/music/", 0) == 0) return platform::Sound::openStream(resolve(path));
    return platform::Sound::load(resolve(path));
}

}  // namespace tessark::io
