#pragma once
#include <memory>
#include <vector>

#include "engine/graphics/fonts/BitmapFont.h"
#include "platform/BitmapData.h"
#include "platform/Graphics.h"
#include "platform/Tilesheet.h"

namespace graphics_test {

struct GlyphSpec {
    int code;
    int width, height;
    int xoffset, yoffset, xadvance;
};

// A font over a blank image with the given glyphs, tiles in order of the list.
inline std::shared_ptr<tessark::graphics::fonts::BitmapFont> makeFont(const std::vector<GlyphSpec>& glyphs) {
    auto font = std::make_shared<tessark::graphics::fonts::BitmapFont>();
    font->reset();
    font->_tileSheet = std::make_shared<platform::Tilesheet>(std::make_shared<platform::BitmapData>(64, 16));
    int x = 0, tile = 0;
    for (const auto& g : glyphs) {
        font->setGlyph(g.code, platform::Rectangle(x, 0, g.width, g.height), tile++, g.xoffset, g.yoffset,
                       g.xadvance);
        x += g.width;
    }
    return font;
}

// Upper-case letters 4 wide (advance 4, height 5) and a space advancing 2.
inline std::shared_ptr<tessark::graphics::fonts::BitmapFont> makeBlockFont() {
    std::vector<GlyphSpec> glyphs;
    for (int c = 'A'; c <= 'Z'; ++c) glyphs.push_back({c, 4, 5, 0, 0, 4});
    glyphs.push_back({' ', 2, 5, 0, 0, 2});
    return makeFont(glyphs);
}

// The drawing commands of one kind, in order.
inline std::vector<const platform::GraphicsCommand*> commandsOf(const platform::Graphics& g, platform::GraphicsOp op) {
    std::vector<const platform::GraphicsCommand*> out;
    for (const auto& c : g.commands()) {
        if (c.op == op) out.push_back(&c);
    }
    return out;
}

}  // namespace graphics_test
