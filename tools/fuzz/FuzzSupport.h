#pragma once
// Shared by the fuzz targets: the generated game content read beside the fuzzed
// file, an asset source whose files can be replaced in memory, and a reset of
// every class-level state the readers fill.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/AssetSource.h"
#include "runtime/Trace.h"

namespace fuzz {

// The folder holding the generated content (assets/, manifest): $ONDRIC_FUZZ_CONTENT,
// else the working directory.
std::string contentRoot();

// The content folder's files, some of them replaced by texts in memory. Files and images
// are read once and kept; sounds read as missing (decoding them is a target of its own).
class OverlaySource : public tessark::io::FolderAssetSource {
public:
    OverlaySource() : FolderAssetSource(contentRoot()) {}
    std::map<std::string, std::string> texts;

    std::optional<std::string> getText(const std::string& path) override;
    std::shared_ptr<platform::BitmapData> getBitmapData(const std::string& path, bool useCache = true) override;
    std::shared_ptr<platform::Sound> getSound(const std::string&, bool) override { return nullptr; }

private:
    std::map<std::string, std::optional<std::string>> files_;
    std::map<std::string, std::shared_ptr<platform::BitmapData>> images_;
};

// Makes `source` the readers' source, with the settings the game starts with (no physics mode).
void useSource(std::shared_ptr<tessark::io::AssetSource> source);
// Drops the game data, models and the engine's class-level state.
void resetData();

// The input split at the first occurrence of `separator`; the second part is empty without one.
std::pair<std::string_view, std::string_view> splitInput(std::string_view input, std::string_view separator);

// Keeps the readers' trace lines off stderr while one input runs.
class QuietTraces {
public:
    QuietTraces() = default;

private:
    runtime::TraceCapture capture_;
};

}  // namespace fuzz
