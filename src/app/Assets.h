#pragma once
#include <memory>
#include <optional>
#include <string>

#include "app/DefaultAssetLibrary.h"
#include "engine/io/AssetSource.h"

namespace platform {
class Font;
}

namespace tessark {

// The asset front end of the running game: every file the engine reads is found
// through the registry that the "manifest" lists, which is built on the first
// request. An id the registry does not list (or lists as another kind) is traced
// as missing and gives nothing. The engine keeps its own copies of what it loads,
// so nothing is cached here.
class Assets : public io::AssetSource {
public:
    std::optional<std::string> getText(const std::string& id) override;
    std::optional<std::string> getBytes(const std::string& id) override;
    std::shared_ptr<platform::BitmapData> getBitmapData(const std::string& id, bool useCache = true) override;
    std::shared_ptr<platform::Sound> getSound(const std::string& id, bool useCache = true) override;
    std::shared_ptr<platform::Font> getFont(const std::string& id);
    // The manifest's problem, for an id it does not list.
    std::string whyMissing(const std::string& id) override;

    // The registry, read from "manifest" in the working directory on first use.
    DefaultAssetLibrary& library();

private:
    bool listed(const std::string& id, AssetType type, const char* kind);
    std::optional<std::string> readWhole(const std::string& id, AssetType type, const char* kind);
    std::unique_ptr<DefaultAssetLibrary> library_;
};

}  // namespace tessark
