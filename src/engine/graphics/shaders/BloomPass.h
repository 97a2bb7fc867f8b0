#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/shaders/PostProcess.h"
#include "platform/RenderTarget.h"

namespace tessark::graphics::shaders {

// The bloom pass in two stages. The bloom sums a grid of samples, a row of offsets
// times a column of them, and linear filtering is separable: the first stage sums
// each pixel's row of samples, the second sums a column of those and finishes the
// formula. 2 × sampleY + 2 × sampleX samples a pixel instead of their product, with
// the same picture.
//
// A sample lies at the same offset from every pixel, so it is two texel reads at fixed
// offsets with fixed weights (taps), worked out here once. Software GL reads texel
// centres far faster than it filters, and constants faster than uniforms: the programs
// carry their taps as constants, built again when the settings that shape them change.
// While those change frame after frame (a tween), programs taking the taps as uniforms
// follow without a build a frame.
//
// The row sums, divided by their count of samples, go into a target of ten bits a
// channel (one read a tap, where bytes would take two). A row sum then errs by at most
// 2 sampleY / 2046, which moves an unsaturated output channel by under
// 2 · sqrt(|multiplier|) · |currPixelWeight| · 2 sampleX · 2 sampleY / 2046: a third of a
// 255th at the defaults. Without that target it draws the one-pass formula.
class BloomPass : public PostProcess {
public:
    // Sample counts above this are drawn as this many (the programs' sizes stay bounded).
    static constexpr int kMaxSamples = 256;

    // A texel read: its offset from the pixel along the stage's axis (texture coordinates) and weight.
    struct Tap {
        double offset = 0;
        double weight = 0;
    };
    // The reads of 2 × samples linearly filtered samples, `spacing` apart (texture coordinates),
    // along an axis of `texels`. Compact: reads of the same texel merged, weightless ones left out
    // (the count then depends on the spacing); otherwise two reads a sample, one for the pixel's own.
    static std::vector<Tap> taps(int samples, double spacing, int texels, bool compact);
    // The stages' fragment sources, with these taps as constants, or (none) 4 × samples - 1 of
    // them from the uniform array uTaps.
    static std::string rowSource(int rows, const std::vector<Tap>* taps);
    static std::string columnSource(int columns, int rows, const std::vector<Tap>* taps);
    // A setting's sample count, as the one-pass formula takes it (truncated; none below 1).
    static int sampleCount(double setting);

    BloomPass();
    ~BloomPass() override;

    void rebuild() override;
    // Keeps the settings that only shape the programs even though no program has them.
    void setUniform(const std::string& name, double value) override;
    bool twoStages() const { return rows_ != nullptr; }
    // The programs carry their taps as constants (the settings hold still).
    bool tapsBuiltIn() const { return builtIn_; }
    unsigned rowTexture() const { return rowTarget_.texture(); }

protected:
    void drawEarlierStages(int width, int height) override;
    void finishEarlierStages() override;

private:
    // What shapes the programs: the sample counts, their spacing and the frame's size.
    struct Layout {
        int columns = 0, rows = 0, width = 0, height = 0;
        double spacing = 0;
        bool operator==(const Layout&) const = default;
    };
    static Layout startLayout();
    static std::string startSource();
    Layout wanted(int width, int height) const;
    bool buildRowTarget();
    // Programs for this layout; false when they do not build.
    bool buildStages(const Layout& layout, bool builtIn);
    // Takes the row program; `shader` is the final program for the same layout.
    void useStages(std::unique_ptr<Shader> rowStage, const Layout& layout, bool builtIn);
    // Gives programs taking their taps as uniforms those of this layout.
    void setTaps(const Layout& layout);
    void fallBackToOnePass();
    double setting(const char* name, double fallback) const;

    std::unique_ptr<Shader> rows_;
    int rowVertex_ = -1, rowTexCoord_ = -1, rowTaps_ = -1, columnTaps_ = -1;
    Layout built_;            // what the programs are built for
    Layout last_;             // what the last frame asked for
    bool heldStill_ = true;   // the last frame asked for what the one before it did
    bool builtIn_ = false;
    platform::RenderTarget rowTarget_;
};

}  // namespace tessark::graphics::shaders
