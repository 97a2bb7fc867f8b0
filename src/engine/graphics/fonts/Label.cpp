/*
 * Lays text out in rows of a bitmap font and paints it into the label's own graphics. Calling
 * changed() rebuilds the layout at once. It splits the text at line breaks and keeps each line
 * whole or word-wraps it to the field width. It then sizes the box from the rows and draws one
 * tile array holding the outline, shadow and main glyphs in a single call. The constructor falls
 * back to the shared "default" font, generating it on first use.
 */
#include "engine/graphics/fonts/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/fonts/DefaultFontGenerator.h"
#include "engine/graphics/fonts/TextCodes.h"
#include "platform/Graphics.h"

namespace tessark::graphics::fonts {

namespace {
// Changes ASCII letters only; other bytes, UTF-8 sequences included, are kept as they are.
std::string upperCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

// Keeps empty pieces: "a  b" gives "a", "" and "b", and empty text gives one empty piece.
void splitInto(std::string_view text, char separator, std::vector<std::string>& out) {
    out.clear();
    size_t start = 0;
    for (;;) {
        size_t at = text.find(separator, start);
        out.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return;
        start = at + 1;
    }
}

// The text without its last character (a trailing space added by the layout).
std::string withoutLast(const std::string& text) {
    if (text.empty()) return text;
    return text.substr(0, text.size() - 1);
}
}  // namespace

Label::Label(std::shared_ptr<BitmapFont> font) : canvas(&graphics) {
    if (!font) {
        // The default font is generated once, then fetched from the shared store.
        if (!BitmapFont::fetch("default")) DefaultFontGenerator::generateAndStoreDefaultFont();
        font = BitmapFont::fetch("default");
    }
    _font = std::move(font);
    // Marks the text as pending so that the first update lays it out.
    _pendingTextChange = true;
    update();
}

void Label::changed() {
    _pendingTextChange = true;
    update();
}

int32_t Label::width(std::string_view text) const { return _font->getTextWidth(text, _letterSpacing, _fontScale); }

bool Label::set_fixedWidth(bool value) { return assign(_fixedWidth, value); }

bool Label::set_wordWrap(bool value) { return assign(_wordWrap, value); }

// Turning it off leaves the text upper-case; turning it on upper-cases the current text.
bool Label::set_autoUpperCase(bool value) {
    if (value == _autoUpperCase) return value;
    _autoUpperCase = value;
    if (value) set_text(upperCase(_text));
    return value;
}

// Negative and fractional spacing become whole pixels: -2.7 gives 2.
int32_t Label::set_letterSpacing(double value) {
    return assign(_letterSpacing, static_cast<int32_t>(std::floor(std::fabs(value))));
}

double Label::set_fontScale(double value) { return assign(_fontScale, std::fabs(value), true); }

double Label::setAlpha(double value) { return assign(_alpha, value); }

// The stored spacing is the floored magnitude, while the comparison and the return use the value
// given.
double Label::set_lineSpacing(double value) {
    if (value != _lineSpacing) {
        _lineSpacing = static_cast<int32_t>(std::floor(std::fabs(value)));
        changed();
    }
    return value;
}

std::shared_ptr<BitmapFont> Label::set_font(std::shared_ptr<BitmapFont> value) { return assign(_font, std::move(value), true); }

int32_t Label::set_outlineColor(int32_t value) { return assign(_outlineColor, value, true); }

bool Label::set_outline(bool value) {
    if (value != _outline) {
        _outline = value;
        // Changing the outline turns the shadow off, and the shadow setter does the reverse, so
        // the two never render together.
        _shadow = false;
        updateGlyphs();
        changed();
    }
    return _outline;
}

bool Label::set_multiLine(bool value) { return assign(_multiLine, value); }

int32_t Label::set_alignment(int32_t value) { return assign(_alignment, value); }

// Widths below 1 are raised to 1.
int32_t Label::setWidth(int32_t value) { return assign(_fieldWidth, value < 1 ? 1 : value); }

bool Label::set_useColor(bool value) { return assign(_useColor, value, true); }

int32_t Label::set_color(int32_t value) { return assign(_color, value, true); }

int32_t Label::set_padding(int32_t value) { return assign(_padding, value); }

int32_t Label::set_shadowColor(int32_t value) { return assign(_shadowColor, value, true); }

bool Label::set_shadow(bool value) {
    if (value != _shadow) {
        _shadow = value;
        _outline = false;
        updateGlyphs();
        changed();
    }
    return _shadow;
}

int32_t Label::set_backgroundColor(int32_t value) {
    if (value != _backgroundColor) {
        _backgroundColor = value;
        // The colour shows only with a background, so the layout is rebuilt only then.
        if (_background) changed();
    }
    return _backgroundColor;
}

bool Label::set_background(bool value) { return assign(_background, value); }

void Label::update() {
    if (_pendingTextChange) updateBitmapData();
}

// Turns each backslash-n pair into a line break, so A, backslash-n, B becomes two lines; the
// comparison happens before any upper-casing.
const std::string& Label::set_text(std::string_view value) {
    std::string t;
    t.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
            t += '\n';
            ++i;
        } else {
            t += value[i];
        }
    }
    if (t != _text) {
        _text = _autoUpperCase ? upperCase(t) : std::move(t);
        changed();
    }
    return _text;
}

void Label::destroy() { _font.reset(); }

void Label::layoutLine(std::string_view line) {
    // Splitting on single spaces keeps empty words for repeated spaces, and each adds one space's
    // width.
    splitInto(line, ' ', words_);
    std::string r;
    bool endedByBreak = false;
    size_t j = 0;
    while (j < words_.size()) {
        // Each candidate row ends in a space, so the fit test includes that trailing space.
        std::string test = r + words_[j] + " ";
        if (_wordWrap) {
            if (width(test) > _fieldWidth) {
                if (r.empty()) {
                    words_.erase(words_.begin() + static_cast<long>(j));  // too wide for a row of its own
                } else {
                    // The row is emitted without its trailing space, and the word is tried again
                    // on an empty row.
                    rows_.push_back(withoutLast(r));
                }
                r.clear();
                if (_multiLine) {
                    // Consumed words are dropped, and the scan restarts from the first remaining
                    // word.
                    words_.erase(words_.begin(), words_.begin() + static_cast<long>(std::min(j, words_.size())));
                } else {
                    // A single-line label keeps only its first row.
                    words_.clear();
                }
                j = 0;
                // Records that the last step was a break, so no empty row is pushed after it.
                endedByBreak = true;
            } else {
                r = std::move(test);
                ++j;
                endedByBreak = false;
            }
        } else if (width(test) <= _fieldWidth) {
            r = std::move(test);
            ++j;
        } else {
            // Without wrapping the row is cut inside the word that overflows; the rest of the line is not shown.
            std::string fitted = r;
            const std::string& word = words_[j];
            // Adds one UTF-8 character at a time until the next one would overflow the field.
            for (size_t pos = 0; pos < word.size();) {
                size_t next = pos;
                decodeUtf8(word, next);
                std::string candidate = fitted + word.substr(pos, next - pos);
                if (width(candidate) > _fieldWidth) break;
                fitted = std::move(candidate);
                pos = next;
            }
            r = fitted + " ";
            // Ends the line here; the words after the cut are dropped.
            break;
        }
    }
    if (!endedByBreak) rows_.push_back(withoutLast(r));
}

void Label::updateBitmapData() {
    if (!_font) return;
    const int32_t fontHeight = _font->getFontHeight();
    // Starting from the field width keeps the box from ever being narrower than it.
    double calcWidth = _fieldWidth;
    rows_.clear();

    std::vector<std::string> lines;
    splitInto(_text, '\n', lines);
    // A single-line label shows only the text before the first break.
    if (!_multiLine) lines.resize(1);
    for (const std::string& line : lines) {
        // Without fixed width each line is one row, and the box widens to fit the widest line.
        if (!_fixedWidth) {
            rows_.push_back(line);
            calcWidth = std::floor(std::max(calcWidth, static_cast<double>(width(line))));
        } else {
            size_t before = rows_.size();
            layoutLine(line);
            if (rows_.size() > before) {
                calcWidth = std::floor(std::max(calcWidth, static_cast<double>(width(rows_.back()))));
            }
        }
    }

    const int rows = static_cast<int>(rows_.size());
    const int outlineExtra = _outline ? 2 : 0;
    const double W = calcWidth + 2 * _padding + outlineExtra;
    // Example: 3 rows of a font 7 high at scale 2, with padding 0 and no outline or shadow, give
    // floor(42) = 42; line spacing 2 then adds 2 × 2, for 46.
    double H = std::floor(std::max(1.0, rows * fontHeight * _fontScale + (_shadow ? 1 : 0) + outlineExtra)) +
               2 * _padding;
    if (rows > 0) H += (rows - 1) * _lineSpacing;

    canvas->clear();
    if (_background) {
        canvas->beginFill(static_cast<uint32_t>(_backgroundColor), _alpha);
        canvas->drawRect(0, 0, W, H);
        canvas->endFill();
    }

    _drawData.clear();
    // With those numbers the row pitch is floor(14) + 2 = 16.
    const int32_t pitch = static_cast<int32_t>(std::floor(fontHeight * _fontScale)) + _lineSpacing;
    // Alignment is measured within the field width when it is fixed, and otherwise within the
    // inner box.
    const double available = _fixedWidth ? _fieldWidth : W - 2 * _padding;
    for (int k = 0; k < rows; ++k) {
        const std::string& row = rows_[k];
        const int32_t rowWidth = width(row);
        int32_t ox = 0;
        // Centring example: available 100 and a row of 41 give an offset of floor(29.5) = 29.
        if (_alignment == TextAlign::CENTER) ox = static_cast<int32_t>(std::floor((available - rowWidth) * 0.5));
        else if (_alignment == TextAlign::RIGHT) ox = static_cast<int32_t>(available - rowWidth);
        int32_t oy = 0;
        int32_t x0 = _padding + ox;
        const int32_t y0 = _padding + k * pitch;
        if (_outline) {
            // Nine outline copies at offsets 0 to 2 in each direction surround a glyph drawn at
            // offset 1.
            for (int dy = 0; dy < 3; ++dy) {
                for (int dx = 0; dx < 3; ++dx) {
                    _font->render(_drawData, row, _outlineColor, _alpha, x0 + dx, y0 + dy, _letterSpacing,
                                  _fontScale, true);
                }
            }
            // The shadow and the main text move one pixel right and down to sit in the middle of
            // the outline.
            x0 += 1;
            oy = 1;
        }
        // The shadow lies one pixel right of and below the main text.
        if (_shadow) {
            _font->render(_drawData, row, _shadowColor, _alpha, x0 + 1, y0 + oy + 1, _letterSpacing, _fontScale,
                          true);
        }
        // The outline and shadow records come before the main text in the array. With useColor
        // off, the main glyphs keep their image colours.
        _font->render(_drawData, row, _color, _alpha, x0, y0 + oy, _letterSpacing, _fontScale, _useColor);
    }
    // All rows are drawn in one call to the sheet.
    _font->drawText(*canvas, _drawData);
    _pendingTextChange = false;
}

}  // namespace tessark::graphics::fonts
