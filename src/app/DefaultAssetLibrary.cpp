/*
 * Keeps one static table from asset id to file path and type, fills it from a serialized manifest,
 * and loads files through it. The constructor reads the manifest file, and enterRecords
 * unserializes the text through a resolver that admits only AssetData records and AssetType
 * values, entering each record by its id. A read or parse problem is traced once and kept in
 * problem_. All instances, entries() and the lookups share that static table, and resetStatics
 * empties it.
 */
#include "app/DefaultAssetLibrary.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#include "engine/serialization/Unserializer.h"
#include "platform/BitmapData.h"
#include "platform/Font.h"
#include "platform/Sound.h"
#include "runtime/ClassInfo.h"
#include "runtime/ClassRegistry.h"
#include "runtime/TextError.h"
#include "runtime/Trace.h"

namespace tessark {

using runtime::Value;

const runtime::EnumInfo& DefaultAssetLibrary::assetTypeEnum() {
    // This order must match the AssetType declaration, because values are converted by index; for
    // example, MUSIC is index 4 in both.
    static const runtime::EnumInfo info("openfl.AssetType", {{"BINARY"},
                                                             {"FONT"},
                                                             {"IMAGE"},
                                                             {"MOVIE_CLIP"},
                                                             {"MUSIC"},
                                                             {"SOUND"},
                                                             {"TEMPLATE"},
                                                             {"TEXT"}});
    return info;
}

// For example, AssetType::SOUND is index 5, which gives the "SOUND" value.
Value DefaultAssetLibrary::assetTypeValue(AssetType t) { return assetTypeEnum().createByIndex(int(t)); }

const runtime::ClassInfo& AssetData::staticClassInfo() {
    static const runtime::ClassInfo info =
        runtime::ClassBuilder<AssetData>("openfl.AssetData")
            .property(
                "type",
                [](const AssetData& a) { return a.type ? DefaultAssetLibrary::assetTypeValue(*a.type) : Value(); },
                [](AssetData& a, const Value& v) {
                    // Anything but an asset type value is taken as none.
                    runtime::EnumRef e = v.asEnum();
                    // The check compares the enum's identity, so an index coming from any other
                    // enumeration is not taken as an asset type; the record is then untyped, and
                    // exists rejects it.
                    if (e && e->info == &DefaultAssetLibrary::assetTypeEnum())
                        a.type = AssetType(e->index);
                    else
                        a.type.reset();
                })
            .field("path", &AssetData::path)
            .field("id", &AssetData::id)
            .build();
    return info;
}

void DefaultAssetLibrary::registerClasses() {
    auto& registry = runtime::ClassRegistry::global();
    registry.add<AssetData>();
    registry.add(assetTypeEnum());
}

// Only the table is cleared; an instance's problem_ text stays.
void DefaultAssetLibrary::resetStatics() { table.clear(); }

namespace {

// The manifest may name only its record class and the asset types.
class ManifestResolver : public serialization::Resolver {
public:
    // Every other class name resolves to null.
    const runtime::ClassInfo* resolveClass(const std::string& name) const override {
        return name == "openfl.AssetData" ? &AssetData::staticClassInfo() : nullptr;
    }
    const runtime::EnumInfo* resolveEnum(const std::string& name) const override {
        return name == "openfl.AssetType" ? &DefaultAssetLibrary::assetTypeEnum() : nullptr;
    }
};

// Names the manifest and what is wrong with it: missing, unreadable or damaged.
void warnManifest(std::string_view name, const std::string& problem) {
    runtime::trace("Warning: Could not load asset manifest \"" + std::string(name) + "\": " + problem);
}

// The manifest file whole, or why it cannot be read.
std::optional<std::string> readManifestFile(const std::string& path, std::string& text) {
    // errno is cleared so that a value left over from an earlier call is not reported. ENOENT
    // gives "missing"; any other open failure gives the system's text, or "cannot be opened" when
    // errno was not set.
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        if (errno == ENOENT) return "missing";
        return "unreadable (" + std::string(errno ? std::strerror(errno) : "cannot be opened") + ")";
    }
    try {
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::exception&) {  // the stream library throws for a folder
        // Marking the stream bad makes the check below report the caught failure as unreadable
        // instead of success.
        in.setstate(std::ios::badbit);
    }
    if (in.bad()) return "unreadable (" + std::string(errno ? std::strerror(errno) : "read error") + ")";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> DefaultAssetLibrary::enterRecords(std::string_view text) {
    // One resolver is shared by every call, including readManifest's.
    static const auto resolver = std::make_shared<ManifestResolver>();
    try {
        // Empty text counts as no records rather than damage, so an empty manifest gives an empty
        // table without a warning.
        if (text.empty()) return std::nullopt;
        serialization::Unserializer reader{std::string(text)};
        reader.setResolver(resolver);
        runtime::ArrayRef records = reader.unserialize().asArray();
        // The top value must be a list.
        if (!records) throw runtime::TextError("not a list of assets");
        for (const Value& v : *records) {
            auto record = v.as<AssetData>();
            if (!record) throw runtime::TextError("not an asset record");
            // A later record with the same id replaces an earlier one. Records entered before a
            // rejected record stay in the table.
            table[record->id] = Entry{record->path, record->type};
        }
        return std::nullopt;
    } catch (const std::exception& e) {
        // For example, "damaged (not an asset record)".
        return "damaged (" + std::string(e.what()) + ")";
    } catch (...) {
        return "damaged";
    }
}

// The records go into the same static table that every instance reads.
bool DefaultAssetLibrary::readManifest(std::string_view text, std::string_view name) {
    std::optional<std::string> problem = enterRecords(text);
    if (problem) warnManifest(name, *problem);
    return !problem;
}

DefaultAssetLibrary::DefaultAssetLibrary(const std::string& manifestPath) {
    std::string text;
    std::optional<std::string> problem = readManifestFile(manifestPath, text);
    // Parsing runs only when the file was read. Either problem ends in one warning, and for
    // example a missing file leaves problem_ as: the asset manifest "manifest" is missing.
    if (!problem) problem = enterRecords(text);
    if (!problem) return;
    warnManifest(manifestPath, *problem);
    problem_ = "the asset manifest \"" + manifestPath + "\" is " + *problem;
}

// Trace: listed MUSIC, requested SOUND gives true; listed IMAGE, requested BINARY gives true (last
// line); listed SOUND, requested MUSIC gives false; no request accepts any typed entry. An untyped
// entry never exists.
bool DefaultAssetLibrary::exists(std::string_view id, std::optional<AssetType> requested) const {
    auto it = table.find(std::string(id));
    if (it == table.end() || !it->second.type) return false;
    const AssetType listed = *it->second.type;
    if (requested == listed) return true;
    if (requested == AssetType::SOUND && (listed == AssetType::MUSIC || listed == AssetType::SOUND)) return true;
    return !requested || requested == AssetType::BINARY;
}

// The path is returned even for an untyped entry, which exists rejects.
std::optional<std::string> DefaultAssetLibrary::getPath(std::string_view id) const {
    auto it = table.find(std::string(id));
    if (it == table.end()) return std::nullopt;
    return it->second.path;
}

std::shared_ptr<platform::BitmapData> DefaultAssetLibrary::getBitmapData(std::string_view id) const {
    auto path = getPath(id);
    return path ? platform::BitmapData::load(*path) : nullptr;
}

runtime::BytesRef DefaultAssetLibrary::getBytes(std::string_view id) const {
    auto path = getPath(id);
    if (!path) return nullptr;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return nullptr;
    auto bytes = std::make_shared<runtime::Bytes>();
    bytes->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Returns null when the file cannot be opened or a read error occurs; otherwise the whole
    // file.
    return in.bad() ? nullptr : bytes;
}

std::shared_ptr<platform::Sound> DefaultAssetLibrary::getSound(std::string_view id) const {
    auto path = getPath(id);
    if (!path) return nullptr;
    // Only ids typed MUSIC are streamed; SOUND and any other listed id are loaded whole.
    return isMusic(id) ? platform::Sound::openStream(*path) : platform::Sound::load(*path);
}

std::shared_ptr<platform::Font> DefaultAssetLibrary::getFont(std::string_view id) const {
    auto path = getPath(id);
    return path ? std::make_shared<platform::Font>(*path) : nullptr;
}

bool DefaultAssetLibrary::isMusic(std::string_view id) const {
    auto it = table.find(std::string(id));
    // An unlisted or untyped id gives false.
    return it != table.end() && it->second.type == AssetType::MUSIC;
}

}  // namespace tessark
