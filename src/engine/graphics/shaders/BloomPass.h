#pragma once
#include <memory>
#include <string>

#include "engine/graphics/shaders/PostProcess.h"
#include "platform/RenderTarget.h"

namespace tessark::graphics::shaders {

// The bloom pass in two stages. The bloom sums a grid of samples, a row of offsets
// times a column of them, and linear filtering is separable: the first stage sums
// each pixel's row of samples into a floating-point target, the second sums a column
// of those and finishes the formula. 2 × sampleY + 2 × sampleX samples a pixel instead
// of their product, with the same picture. Without floating-point targets it draws
// the one-pass formula.
class BloomPass : public PostProcess {
public:
    static const char* const rowSource;     // the sums along rows
    static const char* const columnSource;  // the sums down columns, squared and added

    BloomPass();
    ~BloomPass() override;

    void rebuild() override;
    // The row stage's own uniforms are kept even though the final program has none of them.
    void setUniform(const std::string& name, double value) override;
    bool twoStages() const { return rows_ != nullptr; }
    unsigned rowTexture() const { return rowTarget_.texture(); }

protected:
    void drawEarlierStages(int width, int height) override;
    void finishEarlierStages() override;

private:
    bool buildRowTarget();

    std::unique_ptr<Shader> rows_;
    int rowVertex_ = -1, rowTexCoord_ = -1;
    int rowUniforms_[2] = {-1, -1};  // sampleY, neighborPixelWeight
    platform::RenderTarget rowTarget_;
};

}  // namespace tessark::graphics::shaders
