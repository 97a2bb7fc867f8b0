#pragma once
#include <memory>
#include <string>

#include "engine/graphics/shaders/PostProcess.h"
#include "platform/RenderTarget.h"

namespace tessark::graphics::shaders {

// The bloom pass in two stages. The bloom sums a grid of samples, a row of offsets
// times a column of them, and linear filtering is separable: the first stage sums
// each pixel's row of samples, the second sums a column of those and finishes the
// formula. 2 × sampleY + 2 × sampleX samples a pixel instead of their product, with
// the same picture.
//
// Software GL reads byte textures at texel centres far faster than it filters them,
// or reads floating-point ones, so both stages read texel centres only and filter
// themselves (a sample is two reads and a mix), and the row sums go out as 16-bit
// fixed point, high and low bytes in two byte targets drawn at once. A row sum of n
// samples lies in [0, n]; its error, at most n / 131070, moves an unsaturated output
// channel by under 2 · sqrt(|multiplier|) · |currPixelWeight| · 2 sampleX · sampleY / 65535,
// far below a 255th for any sensible setting.
//
// Both programs are built for the current sample counts, the loops' bounds being
// constants that the compiler unrolls; they are built again when sampleX or sampleY
// changes whole counts. Without two colour targets it draws the one-pass formula.
class BloomPass : public PostProcess {
public:
    // Sample counts above this are drawn as this many (the loops' sizes stay bounded).
    static constexpr int kMaxSamples = 256;

    // The programs' fragment sources for 2 × columns samples down and 2 × rows across.
    static std::string rowSource(int rows);
    static std::string columnSource(int columns, int rows);
    // A setting's sample count, as the one-pass formula takes it (truncated; none below 1).
    static int sampleCount(double setting);

    BloomPass();
    ~BloomPass() override;

    void rebuild() override;
    // Keeps the settings that only shape the programs even though no program has them.
    void setUniform(const std::string& name, double value) override;
    bool twoStages() const { return rows_ != nullptr; }
    unsigned rowTexture() const { return rowTarget_.texture(); }

protected:
    void drawEarlierStages(int width, int height) override;
    void finishEarlierStages() override;

private:
    bool buildRowTarget();
    // Programs for these counts; false when they do not build.
    bool buildStages(int columns, int rows);
    // Takes the row program; `shader` is the final program for the same counts.
    void useStages(std::unique_ptr<Shader> rowStage, int columns, int rows);
    void fallBackToOnePass();
    double setting(const char* name, double fallback) const;

    std::unique_ptr<Shader> rows_;
    int rowVertex_ = -1, rowTexCoord_ = -1, rowSpacing_ = -1;
    int frameWidth_ = -1, frameTexel_ = -1;  // row program: the frame's width and texel
    int rowsHeight_ = -1, rowTexel_ = -1;    // final program: the row targets' height and texel
    int builtColumns_ = 0, builtRows_ = 0;   // the counts the programs are built for
    platform::RenderTarget rowTarget_;
};

}  // namespace tessark::graphics::shaders
