// Bitmap fonts and art labels rendered from DejaVu Sans.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>

#include "Content.h"

namespace content {

namespace {

// The bold face is tried first, the regular one as fallback.
const char* const FONT_FILES[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                  "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};

// Cache of open faces by pixel size, shared by every call until closeFonts.
std::map<int, TTF_Font*>& openFonts() {
    static std::map<int, TTF_Font*> fonts;
    return fonts;
}

TTF_Font* face(int size) {
    auto& fonts = openFonts();
    auto it = fonts.find(size);
    // A cached null means this size already failed; it is not retried and its error prints once.
    if (it != fonts.end()) return it->second;
    // The font library starts on first use.
    if (!TTF_WasInit() && TTF_Init() != 0) {
        std::fprintf(stderr, "ondric_content: TTF_Init failed: %s\n", TTF_GetError());
        return fonts[size] = nullptr;
    }
    TTF_Font* f = nullptr;
    for (const char* file : FONT_FILES)
        if ((f = TTF_OpenFont(file, size))) break;
    if (!f) std::fprintf(stderr, "ondric_content: no DejaVu Sans font: %s\n", TTF_GetError());
    else TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    // The result is cached whether or not a file opened.
    return fonts[size] = f;
}

// Copies a white rendering into the image, tinted, with source-over blending.
void stamp(Image& im, SDL_Surface* s, int x0, int y0, uint32_t color) {
    // Converted to 32-bit ARGB so each pixel is one word; a failed conversion draws nothing.
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!conv) return;
    const int ca = int(color >> 24);
    for (int y = 0; y < conv->h; ++y) {
        // Rows are reached through the pitch, which may exceed w * 4.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(conv->pixels) + y * conv->pitch);
        for (int x = 0; x < conv->w; ++x) {
            // Only the rendering's alpha is used, scaled by the colour's alpha; the RGB always
            // comes from color.
            const int a = int(row[x] >> 24) * ca / 255;
            const int px = x0 + x, py = y0 + y;
            if (a == 0 || px < 0 || py < 0 || px >= im.width || py >= im.height) continue;
            uint32_t& d = im.pixels[size_t(py) * im.width + px];
            const int da = int(d >> 24);
            // Same source-over as the art code; a is above zero here, so oa is too.
            const int oa = a + da * (255 - a) / 255;
            auto mix = [&](int sh) {
                const int sc = int(color >> sh & 255), dc = int(d >> sh & 255);
                return uint32_t((sc * a + dc * da * (255 - a) / 255) / oa) << sh;
            };
            d = uint32_t(oa) << 24 | mix(16) | mix(8) | mix(0);
        }
    }
    SDL_FreeSurface(conv);
}

}  // namespace

void drawText(Image& im, int x, int y, const std::string& text, int size, uint32_t color) {
    TTF_Font* f = face(size);
    if (!f || text.empty()) return;
    // Rendered in white and tinted afterwards by stamp.
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return;
    stamp(im, s, x, y, color);
    SDL_FreeSurface(s);
}

Box measureText(const std::string& text, int size) {
    TTF_Font* f = face(size);
    int w = 0, h = 0;
    // Failure or empty text gives an empty box at the origin.
    if (!f || text.empty() || TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return {};
    // The height is at least the face's line height, so boxes of texts at one size line up.
    return {0, 0, w, std::max(h, TTF_FontHeight(f))};
}

// Closes every cached face and shuts the library down; a later face call starts it again.
void closeFonts() {
    for (auto& [size, f] : openFonts())
        if (f) TTF_CloseFont(f);
    openFonts().clear();
    if (TTF_WasInit()) TTF_Quit();
}

bool writeFont(int size, uint32_t color, const std::string& fntPath, const std::string& pngPath,
               const std::string& pageName) {
    TTF_Font* f = face(size);
    if (!f) return false;
    const int lineHeight = TTF_FontHeight(f);
    struct Glyph {
        int code, x, y, w, h, advance;
        SDL_Surface* s;
    };
    std::vector<Glyph> glyphs;
    // Faces above 20 px get a 512 px wide page, smaller ones 256.
    const int pageWidth = size > 20 ? 512 : 256;
    int x = 0, y = 0;
    // Printable ASCII only; a code whose metrics fail is left out.
    for (int code = 32; code <= 126; ++code) {
        int minx, maxx, miny, maxy, advance;
        if (TTF_GlyphMetrics(f, Uint16(code), &minx, &maxx, &miny, &maxy, &advance) != 0) continue;
        SDL_Surface* s = TTF_RenderGlyph_Blended(f, Uint16(code), SDL_Color{255, 255, 255, 255});
        // A glyph without a surface still reserves its advance width.
        const int w = s ? s->w : advance;
        // Glyphs are packed with 1 px gaps and wrap to a new row, line height plus 1 lower, when
        // the page width would be passed.
        if (x + w + 1 > pageWidth) x = 0, y += lineHeight + 1;
        glyphs.push_back({code, x, y, w, lineHeight, advance, s});
        x += w + 1;
    }
    int pageHeight = 1;
    while (pageHeight < y + lineHeight) pageHeight *= 2;
    Image page(pageWidth, pageHeight);
    // Descriptor in the XML bitmap-font format, with one page named pageName.
    std::string xml = "<?xml version=\"1.0\"?>\n<font>\n  <info face=\"DejaVu Sans\" size=\"" + std::to_string(size) +
                      "\"/>\n  <common lineHeight=\"" + std::to_string(lineHeight) + "\" base=\"" +
                      std::to_string(TTF_FontAscent(f)) + "\" scaleW=\"" + std::to_string(pageWidth) +
                      "\" scaleH=\"" + std::to_string(pageHeight) + "\" pages=\"1\"/>\n  <pages>\n    <page id=\"0\" file=\"" +
                      pageName + "\"/>\n  </pages>\n  <chars count=\"" + std::to_string(glyphs.size()) + "\">\n";
    for (Glyph& g : glyphs) {
        if (g.s) {
            // Each glyph is stamped into its cell and its surface freed.
            stamp(page, g.s, g.x, g.y, color);
            SDL_FreeSurface(g.s);
        }
        char line[200];
        std::snprintf(line, sizeof line,
                      "    <char id=\"%d\" x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" xoffset=\"0\" yoffset=\"0\" "
                      "xadvance=\"%d\" page=\"0\"/>\n",
                      g.code, g.x, g.y, g.w, g.h, g.advance);
        xml += line;
    }
    xml += "  </chars>\n</font>\n";
    std::ofstream out(fntPath, std::ios::binary);
    out << xml;
    if (!out) {
        std::fprintf(stderr, "ondric_content: could not write %s\n", fntPath.c_str());
        return false;
    }
    // The page image is written only after the descriptor succeeded.
    return savePNG(page, pngPath);
}

}  // namespace content
