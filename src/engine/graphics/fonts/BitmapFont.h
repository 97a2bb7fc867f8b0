#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/graphics/fonts/FontSymbol.h"
#include "platform/BitmapData.h"
#include "platform/Point.h"
#include "platform/Rectangle.h"

#include <pugixml.hpp>

namespace platform {
class Graphics;
class Tilesheet;
}  // namespace platform

namespace tessark::graphics::fonts {

// A glyph table over one font image, drawn as tiles. `render` appends the tile
// records of one line to a caller's array (x, y, tile, scale, rotation, r, g, b,
// alpha per glyph; x, y, tile only while skipFlags is set) and `drawText` draws
// such an array in one tile-sheet call.
class BitmapFont {
public:
    platform::Point _point;
    int32_t _maxHeight = 0;
    std::string _glyphString;
    std::shared_ptr<platform::Tilesheet> _tileSheet;
    int32_t _num_letters = 0;
    std::unordered_map<int32_t, FontSymbol> _glyphs;

    static inline std::map<std::string, std::shared_ptr<BitmapFont>> _storedFonts;
    static inline const platform::Point ZERO_POINT{0, 0};
    static inline int _flags = 15;
    static inline bool skipFlags = false;
    static void resetStatics();

    BitmapFont() = default;
    virtual ~BitmapFont() = default;

    int32_t numLetters() const { return _num_letters; }

    virtual bool containsCharacter(std::string_view text) const;
    virtual int32_t get_numLetters() const { return _num_letters; }
    virtual int32_t getFontHeight() const { return _maxHeight; }
    virtual int32_t getTextWidth(std::string_view text, int32_t letterSpacing = 0, double fontScale = 1.0) const;
    virtual void drawText(platform::Graphics& graphics, const std::vector<double>& drawData, bool customFlags = false,
                          int flags = 0);
    virtual int32_t toARGB(int32_t rgb, int32_t alpha) const;
    virtual void render(std::vector<double>& drawData, std::string_view text, int32_t color, double alpha, int32_t x,
                        int32_t y, int32_t letterSpacing, double fontScale, bool useColor = true);
    virtual void setGlyph(int32_t charCode, const platform::Rectangle& rect, int32_t tileID, int32_t xoffset = 0,
                          int32_t yoffset = 0, int32_t xadvance = 0);
    virtual void dispose();
    virtual std::shared_ptr<platform::BitmapData> prepareBitmapData(const std::shared_ptr<platform::BitmapData>& image,
                                                                    std::vector<platform::Rectangle>& rects);
    virtual void reset();
    virtual BitmapFont& loadAngelCode(const std::shared_ptr<platform::BitmapData>& image,
                                      pugi::xml_node description);
    virtual BitmapFont& loadPixelizer(const std::shared_ptr<platform::BitmapData>& image, std::string_view letters);

    static void store(const std::string& name, std::shared_ptr<BitmapFont> font);
    static std::shared_ptr<BitmapFont> fetch(const std::string& name);

    // The glyph of a code, or null.
    const FontSymbol* glyph(int32_t code) const {
        auto it = _glyphs.find(code);
        return it == _glyphs.end() ? nullptr : &it->second;
    }
};

}  // namespace tessark::graphics::fonts
