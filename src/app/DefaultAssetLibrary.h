#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "runtime/Object.h"
#include "runtime/Value.h"

namespace runtime {
class EnumInfo;
}
namespace platform {
class BitmapData;
class Font;
class Sound;
}  // namespace platform

namespace tessark {

// Kinds of packaged assets, in the declaration order the manifest's
// enumeration indices refer to.
enum class AssetType { BINARY, FONT, IMAGE, MOVIE_CLIP, MUSIC, SOUND, TEMPLATE, TEXT };

// One record of the manifest: type, path and id of a packaged file.
class AssetData : public runtime::Object {
    RUNTIME_CLASS(AssetData)
public:
    AssetData() = default;
    std::optional<AssetType> type;  // none when the record's type is not an asset type
    std::string path;
    std::string id;
};

// The asset registry: id, path and type of every packaged file, read once
// from the file "manifest" in the working directory.
class DefaultAssetLibrary {
public:
    // The enumeration registered as "openfl.AssetType" and the record class "openfl.AssetData".
    static const runtime::EnumInfo& assetTypeEnum();
    static runtime::Value assetTypeValue(AssetType t);
    // Registers the two names above with the class registry.
    static void registerClasses();
    static void resetStatics();

    // Reads the manifest; a missing, unreadable or damaged one traces "Warning: Could not
    // load asset manifest" with the file and what is wrong, and leaves what was read.
    explicit DefaultAssetLibrary(const std::string& manifestPath = "manifest");

    // Enters the records of a manifest text; false when the text was rejected part-way.
    // `name` is the file the warning names.
    static bool readManifest(std::string_view text, std::string_view name = "manifest");
    // What was wrong with the manifest ("the asset manifest "manifest" is missing"); empty
    // when it was read whole.
    const std::string& manifestProblem() const { return problem_; }

    // Whether the id is listed with a type the requested one accepts (none: any).
    bool exists(std::string_view id, std::optional<AssetType> requested) const;
    // The file of the id; none when the id is not listed.
    std::optional<std::string> getPath(std::string_view id) const;
    // The file of the id, loaded; null when the id is not listed or the file cannot be read.
    std::shared_ptr<platform::BitmapData> getBitmapData(std::string_view id) const;
    runtime::BytesRef getBytes(std::string_view id) const;
    // Music (isMusic) is streamed: decoded while it plays; sound effects are decoded whole.
    std::shared_ptr<platform::Sound> getSound(std::string_view id) const;
    std::shared_ptr<platform::Font> getFont(std::string_view id) const;

    // The same, handed to the handler at once.
    template <class T>
    using Handler = std::function<void(T)>;
    void loadBitmapData(std::string_view id, const Handler<std::shared_ptr<platform::BitmapData>>& handler) const {
        if (handler) handler(getBitmapData(id));
    }
    void loadBytes(std::string_view id, const Handler<runtime::BytesRef>& handler) const {
        if (handler) handler(getBytes(id));
    }
    void loadFont(std::string_view id, const Handler<std::shared_ptr<platform::Font>>& handler) const {
        if (handler) handler(getFont(id));
    }
    void loadSound(std::string_view id, const Handler<std::shared_ptr<platform::Sound>>& handler) const {
        if (handler) handler(getSound(id));
    }

    // Every listed asset is a local file.
    bool isLocal(std::string_view id, std::optional<AssetType> type) const { return true; }
    // Whether a sound of this id plays as music (streamed).
    bool isMusic(std::string_view id) const;

    struct Entry {
        std::string path;
        std::optional<AssetType> type;
    };
    static const std::unordered_map<std::string, Entry>& entries() { return table; }

private:
    // Enters the records of a manifest text; what is wrong when it was rejected part-way.
    static std::optional<std::string> enterRecords(std::string_view text);

    static inline std::unordered_map<std::string, Entry> table;
    std::string problem_;
};

}  // namespace tessark
