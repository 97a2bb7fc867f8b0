#pragma once
#include <memory>
#include <optional>
#include <string>

namespace platform {
class BitmapData;
class Sound;
}  // namespace platform

namespace tessark::io {

// Where the data readers get files from: the platform's asset registry in the
// game, a fixture folder in tests. Missing files give nothing (after a trace).
class AssetSource {
public:
    virtual ~AssetSource() = default;
    virtual std::optional<std::string> getText(const std::string& path) = 0;
    // A binary file's bytes ("assets/data/scene-1.scn"); a folder reads it as it reads text.
    virtual std::optional<std::string> getBytes(const std::string& path) { return getText(path); }
    virtual std::shared_ptr<platform::BitmapData> getBitmapData(const std::string& path, bool useCache = true) = 0;
    virtual std::shared_ptr<platform::Sound> getSound(const std::string& path, bool useCache = true) = 0;
    // Why a file cannot be had when something other than the file keeps it away (a damaged
    // registry), for error messages; empty otherwise.
    virtual std::string whyMissing(const std::string& path) { return ""; }

    // The source every reader uses; a folder source over the working directory until set.
    static AssetSource& current();
    static void setCurrent(std::shared_ptr<AssetSource> source);
};

// Files below a folder, by their asset paths ("assets/data/game.xml").
class FolderAssetSource : public AssetSource {
public:
    explicit FolderAssetSource(std::string root);
    std::optional<std::string> getText(const std::string& path) override;
    std::shared_ptr<platform::BitmapData> getBitmapData(const std::string& path, bool useCache = true) override;
    std::shared_ptr<platform::Sound> getSound(const std::string& path, bool useCache = true) override;

    const std::string& root() const { return root_; }

private:
    std::string resolve(const std::string& path) const;
    std::string root_;
};

}  // namespace tessark::io
