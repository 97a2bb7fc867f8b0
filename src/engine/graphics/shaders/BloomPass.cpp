#include "engine/graphics/shaders/BloomPass.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/graphics/shaders/BloomShader.h"
#include "engine/graphics/shaders/Shader.h"
#include "platform/GL.h"
#include "platform/Renderer.h"
#include "runtime/Trace.h"

namespace tessark::graphics::shaders {

namespace {
// Settings that shape the programs rather than reach them as uniforms.
const char* const kStageSettings[] = {"sampleX", "sampleY", "neighborPixelWeight"};
// The settings the pass starts with: BloomShader's defaults, so the usual bloom builds once.
constexpr int kStartColumns = 4, kStartRows = 3;
constexpr double kStartSpacing = 0.004;

// A number as a GLSL float literal.
std::string literal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9e", value);
    return std::string("(") + text + ")";
}

// The sum of the taps' reads, one line a tap: `read` gives the read at an offset.
std::string sumOfTaps(size_t count, const std::vector<BloomPass::Tap>* taps, std::string (*read)(const std::string&)) {
    std::string lines = "    vec3 sum = vec3(0.0);\n";
    for (size_t k = 0; k < count; ++k) {
        std::string at = "uTaps[" + std::to_string(k) + "]";
        std::string offset = taps ? literal((*taps)[k].offset) : at + ".x";
        std::string weight = taps ? literal((*taps)[k].weight) : at + ".y";
        lines += "    sum += " + read(offset) + ".rgb * " + weight + ";\n";
    }
    return lines;
}

// The count of taps a stage reads, and their uniform array's declaration when they are not constants.
size_t tapCount(int samples, const std::vector<BloomPass::Tap>* taps) {
    return taps ? taps->size() : size_t(samples > 0 ? 4 * samples - 1 : 0);
}
std::string tapUniforms(size_t count, const std::vector<BloomPass::Tap>* taps) {
    return taps || count == 0 ? "" : "uniform vec2 uTaps[" + std::to_string(count) + "];\n";
}

// The row sums are kept divided by their count of samples (at least one, for none).
double rowSpan(int rows) { return 2.0 * std::max(rows, 1); }
}  // namespace

std::vector<BloomPass::Tap> BloomPass::taps(int samples, double spacing, int texels, bool compact) {
    std::vector<Tap> reads;
    auto add = [&](double texel, double weight) {
        double offset = texel / texels;
        if (compact) {
            if (weight == 0) return;
            for (Tap& t : reads)
                if (t.offset == offset) {
                    t.weight += weight;
                    return;
                }
        }
        reads.push_back({offset, weight});
    };
    for (int j = -samples; j < samples; ++j) {
        if (j == 0) {
            add(0, 1);  // the pixel itself: nothing to filter
            continue;
        }
        // The sample's distance in texels, the same from every pixel, with the spacing a float
        // as the one-pass program has it: between two texels.
        double at = j * double(float(spacing)) * texels, left = std::floor(at);
        add(left, 1 - (at - left));
        add(left + 1, at - left);
    }
    return reads;
}

std::string BloomPass::rowSource(int rows, const std::vector<Tap>* taps) {
    size_t count = tapCount(rows, taps);
    return "varying vec2 vTexCoord;\nuniform sampler2D uImage0;\n" + tapUniforms(count, taps) + "void main() {\n" +
           sumOfTaps(count, taps,
                     [](const std::string& offset) {
                         return "texture2D(uImage0, vec2(vTexCoord.x + " + offset + ", vTexCoord.y))";
                     }) +
           "    gl_FragColor = vec4(sum * " + literal(1 / rowSpan(rows)) + ", 1.0);\n}\n";
}

// Every sample's alpha is 1 (the frame's texture has none), so its sum is a count.
std::string BloomPass::columnSource(int columns, int rows, const std::vector<Tap>* taps) {
    size_t count = tapCount(columns, taps);
    double samples = columns > 0 && rows > 0 ? 4.0 * columns * rows : 0.0;
    return "varying vec2 vTexCoord;\nuniform sampler2D uImage0;\nuniform sampler2D uRows;\n" + tapUniforms(count, taps) +
           R"(uniform float currPixelWeight;
uniform float lowThreshold;
uniform float mediumThreshold;
uniform float lowMultiplier;
uniform float mediumMultiplier;
uniform float highMultiplier;
void main() {
    vec4 c = texture2D(uImage0, vTexCoord);
)" + sumOfTaps(count, taps,
               [](const std::string& offset) {
                   return "texture2D(uRows, vec2(vTexCoord.x, vTexCoord.y + " + offset + "))";
               }) +
           "    vec4 s = vec4(sum * " + literal(rowSpan(rows)) + ", " + literal(samples) + R"() * currPixelWeight;
    float m = c.r < lowThreshold ? lowMultiplier : (c.r < mediumThreshold ? mediumMultiplier : highMultiplier);
    gl_FragColor = s * s * m + c;
}
)";
}

int BloomPass::sampleCount(double setting) {
    if (!(setting >= 1)) return 0;  // also NaN
    return int(std::min(setting, double(kMaxSamples)));
}

BloomPass::Layout BloomPass::startLayout() {
    Layout layout{kStartColumns, kStartRows, 0, 0, kStartSpacing};
    outputSize(layout.width, layout.height);
    return layout;
}

std::string BloomPass::startSource() {
    Layout start = startLayout();
    std::vector<Tap> columnTaps = taps(start.columns, start.spacing, start.height, true);
    return columnSource(start.columns, start.rows, &columnTaps);
}

// The stages filter the frame themselves, reading it at texel centres only.
BloomPass::BloomPass() : PostProcess(startSource(), true, Sampling::TexelCentres, "bloom") {
    if (!platform::Renderer::current() || !usable()) return;
    Layout start = startLayout();
    std::vector<Tap> rowTaps = taps(start.rows, start.spacing, start.width, true);
    auto rowStage =
        std::make_unique<Shader>(std::vector<ShaderSource>{{std::string(vertexShader), false}, {rowSource(start.rows, &rowTaps), true}},
                                 "bloom rows");
    if (rowStage->linked() && buildRowTarget())
        useStages(std::move(rowStage), start, true);
    else
        fallBackToOnePass();
    last_ = built_;
}

BloomPass::~BloomPass() {
    if (!platform::Renderer::current()) rowTarget_.abandon();  // the context went with the window
}

// A target of ten bits a channel at the output size, read at texel centres.
bool BloomPass::buildRowTarget() {
    int width = 0, height = 0;
    outputSize(width, height);
    bool complete = rowTarget_.resize(width, height, platform::RenderTarget::Format::TenBits);
    while (glGetError() != GL_NO_ERROR) {
    }
    if (!complete) {
        runtime::trace("Bloom draws in one pass: no render target of ten bits a channel");
        return false;
    }
    glBindTexture(GL_TEXTURE_2D, rowTarget_.texture());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

void BloomPass::fallBackToOnePass() {
    setSampling(Sampling::Filtered);
    rows_.reset();
    rowTarget_.destroy();
    buildProgram(std::string(BloomShader::fragmentSource));
    // The one-pass program has its own uniform locations.
    for (Uniform& u : uniforms) u.id = shader->uniform(u.name);
}

bool BloomPass::buildStages(const Layout& layout, bool builtIn) {
    std::vector<Tap> rowTaps = taps(layout.rows, layout.spacing, layout.width, true);
    std::vector<Tap> columnTaps = taps(layout.columns, layout.spacing, layout.height, true);
    auto rowStage = std::make_unique<Shader>(std::vector<ShaderSource>{
        {std::string(vertexShader), false}, {rowSource(layout.rows, builtIn ? &rowTaps : nullptr), true}}, "bloom rows");
    if (!rowStage->linked()) return false;
    buildProgram(columnSource(layout.columns, layout.rows, builtIn ? &columnTaps : nullptr));
    if (!shader->linked()) return false;
    for (Uniform& u : uniforms) u.id = shader->uniform(u.name);
    useStages(std::move(rowStage), layout, builtIn);
    return true;
}

void BloomPass::useStages(std::unique_ptr<Shader> rowStage, const Layout& layout, bool builtIn) {
    rows_ = std::move(rowStage);
    built_ = layout;
    builtIn_ = builtIn;
    rowVertex_ = rows_->attribute("aVertex");
    rowTexCoord_ = rows_->attribute("aTexCoord");
    rowTaps_ = rows_->uniform("uTaps");
    columnTaps_ = shader->uniform("uTaps");
    // The frame on unit 0 for both stages, the row sums on unit 1 for the final one.
    rows_->bind();
    glUniform1i(rows_->uniform("uImage0"), 0);
    shader->bind();
    glUniform1i(shader->uniform("uRows"), 1);
    if (!builtIn) setTaps(layout);
    glUseProgram(0);
}

void BloomPass::setTaps(const Layout& layout) {
    auto give = [](Shader& program, int location, const std::vector<Tap>& taps) {
        if (location < 0) return;
        std::vector<float> pairs;
        for (const Tap& t : taps) pairs.insert(pairs.end(), {float(t.offset), float(t.weight)});
        program.bind();
        glUniform2fv(location, GLsizei(taps.size()), pairs.data());
    };
    give(*rows_, rowTaps_, taps(layout.rows, layout.spacing, layout.width, false));
    give(*shader, columnTaps_, taps(layout.columns, layout.spacing, layout.height, false));
}

void BloomPass::rebuild() {
    PostProcess::rebuild();
    if (rows_ && !buildRowTarget()) fallBackToOnePass();
}

void BloomPass::setUniform(const std::string& name, double value) {
    PostProcess::setUniform(name, value);
    if (findUniform(name) || !rows_) return;
    for (const char* own : kStageSettings)
        if (name == own) uniforms.push_back({name, -1, value});
}

double BloomPass::setting(const char* name, double fallback) const {
    const Uniform* u = findUniform(name);
    return u ? u->value : fallback;
}

BloomPass::Layout BloomPass::wanted(int width, int height) const {
    double spacing = setting("neighborPixelWeight", kStartSpacing);
    if (!std::isfinite(float(spacing))) spacing = 0;  // beyond what a program can hold: all samples at the pixel
    return {sampleCount(setting("sampleX", kStartColumns)), sampleCount(setting("sampleY", kStartRows)), width, height,
            spacing};
}

void BloomPass::drawEarlierStages(int width, int height) {
    if (!rows_) return;
    Layout want = wanted(width, height);
    bool heldStillBefore = heldStill_;
    heldStill_ = want == last_;
    last_ = want;
    // Taps as constants for a lone change, or once the settings hold still again; while
    // they change frame after frame, as uniforms of programs built once.
    bool builtIn = heldStillBefore || heldStill_;
    if (!(want == built_) || builtIn != builtIn_) {
        if (!builtIn && !builtIn_ && want.columns == built_.columns && want.rows == built_.rows) {
            setTaps(want);
            built_ = want;
        } else if (!buildStages(want, builtIn)) {
            fallBackToOnePass();
            return;
        }
    }
    rowTarget_.bind();
    glViewport(0, 0, width, height);
    rows_->bind();
    glBindTexture(GL_TEXTURE_2D, texture);
    drawQuad(rowVertex_, rowTexCoord_);
    shader->bind();
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, rowTarget_.texture());
    glActiveTexture(GL_TEXTURE0);
}

void BloomPass::finishEarlierStages() {
    if (!rows_) return;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace tessark::graphics::shaders
