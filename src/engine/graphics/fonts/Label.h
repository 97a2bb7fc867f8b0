/*
 * Declares a sprite whose text, font and style fields are public, with a virtual setter and getter
 * for each. Every setter shown here goes through the private assign template. It stores the value
 * only when it differs from the current one. It may call updateGlyphs first, then calls changed().
 * The rows of the last layout stay in rows_ for callers that measure.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/fonts/BitmapFont.h"
#include "engine/graphics/fonts/TextAlign.h"
#include "platform/Sprite.h"

namespace tessark::graphics::fonts {

// A block of text in a bitmap font with its own layout, drawn into the sprite's
// graphics: an optional background rectangle and one tile batch for the glyphs
// (outline and shadow passes included). Every effective property change lays the
// text out and redraws at once.
class Label : public platform::Sprite {
public:
    explicit Label(std::shared_ptr<BitmapFont> font = nullptr);

    platform::Graphics* canvas;
    std::vector<double> _drawData;
    double _alpha = 1.0;
    bool _multiLine = false;
    int32_t _fieldWidth = 1;
    bool _pendingTextChange = false;
    bool _fixedWidth = true;
    bool _wordWrap = true;
    bool _autoUpperCase = false;
    double _fontScale = 1.0;
    int32_t _letterSpacing = 0;
    int32_t _lineSpacing = 0;
    int32_t _padding = 0;
    int32_t _alignment = TextAlign::LEFT;
    int32_t _backgroundColor = 0xFFFFFF;
    bool _background = false;
    int32_t _shadowColor = 0;
    bool _shadow = false;
    int32_t _outlineColor = 0;
    bool _outline = false;
    bool _useColor = true;
    int32_t _color = 0;
    std::string _text;
    std::shared_ptr<BitmapFont> _font;

    // This class leaves it empty and ignores all three flags, so assign's glyphs argument has no
    // effect unless a subclass overrides it.
    virtual void updateGlyphs(bool a = false, bool b = false, bool c = false) {}
    virtual bool set_fixedWidth(bool value);
    virtual bool get_fixedWidth() const { return _fixedWidth; }
    virtual bool set_wordWrap(bool value);
    virtual bool get_wordWrap() const { return _wordWrap; }
    virtual bool set_autoUpperCase(bool value);
    virtual bool get_autoUpperCase() const { return _autoUpperCase; }
    virtual int32_t set_letterSpacing(double value);
    virtual int32_t get_letterSpacing() const { return _letterSpacing; }
    virtual double set_fontScale(double value);
    virtual double get_fontScale() const { return _fontScale; }
    virtual double getAlpha() const { return _alpha; }
    virtual double setAlpha(double value);
    virtual double set_lineSpacing(double value);
    virtual int32_t get_lineSpacing() const { return _lineSpacing; }
    virtual std::shared_ptr<BitmapFont> set_font(std::shared_ptr<BitmapFont> value);
    virtual std::shared_ptr<BitmapFont> get_font() const { return _font; }
    virtual int32_t set_outlineColor(int32_t value);
    virtual int32_t get_outlineColor() const { return _outlineColor; }
    virtual bool set_outline(bool value);
    virtual bool get_outline() const { return _outline; }
    virtual bool set_multiLine(bool value);
    virtual bool get_multiLine() const { return _multiLine; }
    virtual int32_t set_alignment(int32_t value);
    virtual int32_t get_alignment() const { return _alignment; }
    virtual int32_t setWidth(int32_t value);
    virtual bool set_useColor(bool value);
    virtual bool get_useColor() const { return _useColor; }
    virtual int32_t set_color(int32_t value);
    virtual int32_t get_color() const { return _color; }
    virtual int32_t set_padding(int32_t value);
    virtual int32_t get_padding() const { return _padding; }
    virtual int32_t set_shadowColor(int32_t value);
    virtual int32_t get_shadowColor() const { return _shadowColor; }
    virtual bool set_shadow(bool value);
    virtual bool get_shadow() const { return _shadow; }
    virtual int32_t set_backgroundColor(int32_t value);
    virtual int32_t get_backgroundColor() const { return _backgroundColor; }
    virtual bool set_background(bool value);
    virtual bool get_background() const { return _background; }
    virtual void update();
    virtual void updateBitmapData();
    virtual const std::string& set_text(std::string_view value);
    virtual const std::string& get_text() const { return _text; }
    virtual void destroy();

    // Rows of the last layout (for callers that measure).
    const std::vector<std::string>& rows() const { return rows_; }

private:
    // Runs after every effective change made through assign, and never when a setter receives an
    // equal value.
    void changed();
    // Stores a changed value and redraws; equal values change nothing.
    template <class T>
    const T& assign(T& field, T value, bool glyphs = false) {
        // Uses only operator==, so any comparable field type works. A double field set to NaN
        // never compares equal, so each such call stores the value and calls changed() again.
        if (!(value == field)) {
            field = std::move(value);
            // Runs before changed() and after the new value is stored, so an override already sees
            // that value.
            if (glyphs) updateGlyphs();
            changed();
        }
        // Returns a reference to the field itself, which lets the setters hand back the value now
        // stored.
        return field;
    }
    int32_t width(std::string_view text) const;
    void layoutLine(std::string_view line);
    // Filled by the layout code and returned as-is by rows(); it is stale until a change has
    // triggered a layout.
    std::vector<std::string> rows_;
    std::vector<std::string> words_;
};

}  // namespace tessark::graphics::fonts
