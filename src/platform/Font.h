#pragma once
#include <string>
#include <utility>

namespace platform {

// A font file among the program's assets. Text is drawn with bitmap fonts; this only
// names the file for code that asks the asset registry for a font.
class Font {
public:
    explicit Font(std::string path) : path(std::move(path)) {}
    std::string path;
};

}  // namespace platform
