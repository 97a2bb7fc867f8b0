#include "engine/graphics/shaders/BloomPass.h"

#include <algorithm>
#include <vector>

#include "engine/graphics/shaders/BloomShader.h"
#include "engine/graphics/shaders/Shader.h"
#include "platform/GL.h"
#include "platform/Renderer.h"
#include "runtime/Trace.h"

namespace tessark::graphics::shaders {

namespace {
// Settings that shape the programs rather than reach them as uniforms, or only the first stage.
const char* const kStageSettings[] = {"sampleX", "sampleY", "neighborPixelWeight"};
// The counts the pass starts with: BloomShader's defaults, so the usual bloom builds once.
constexpr int kStartColumns = 4, kStartRows = 3;

// Counts become constants ahead of the source, so the compiler knows the loops' bounds.
std::string withCounts(int columns, int rows, const char* body) {
    return "#define COLUMNS " + std::to_string(columns) + "\n#define ROWS " + std::to_string(rows) +
           "\n#define ROW_SPAN " + std::to_string(2 * std::max(rows, 1)) + ".0\n" + body;
}

// Row sums of ROWS × 2 samples, each in [0, 1], as 16-bit fixed point of sum / ROW_SPAN.
// Each sample is the linear filter between two texels, read at their centres.
// A byte is written as (b + 0.25) / 255 so that rounding and truncating conversions both store b.
const char* const kRowBody = R"(varying vec2 vTexCoord;
uniform sampler2D uImage0;
uniform float uFrameWidth;
uniform float uFrameTexel;
uniform float neighborPixelWeight;
vec3 texel(float x) { return texture2D(uImage0, vec2(x, vTexCoord.y)).rgb; }
void main() {
    vec3 sum = vec3(0.0);
    for (int j = -ROWS; j < ROWS; j++) {
        if (j == 0) {
            sum += texel(vTexCoord.x);  // the pixel itself: nothing to filter
        } else {
            float at = (vTexCoord.x + float(j) * neighborPixelWeight) * uFrameWidth - 0.5;
            float left = floor(at);
            sum += mix(texel((left + 0.5) * uFrameTexel), texel((left + 1.5) * uFrameTexel), at - left);
        }
    }
    vec3 fixedPoint = floor(sum * (65535.0 / ROW_SPAN) + 0.5);
    vec3 high = floor(fixedPoint / 256.0);
    gl_FragData[0] = vec4((high + 0.25) / 255.0, 1.0);
    gl_FragData[1] = vec4((fixedPoint - high * 256.0 + 0.25) / 255.0, 1.0);
}
)";

// Each sample down the column is the linear filter between two rows of sums, read at their
// centres. Every sample's alpha is 1 (the frame's texture has none), so its sum is a count.
const char* const kColumnBody = R"(varying vec2 vTexCoord;
uniform sampler2D uImage0;
uniform sampler2D uRowsHigh;
uniform sampler2D uRowsLow;
uniform float uRowsHeight;
uniform float uRowTexel;
uniform float currPixelWeight;
uniform float neighborPixelWeight;
uniform float lowThreshold;
uniform float mediumThreshold;
uniform float lowMultiplier;
uniform float mediumMultiplier;
uniform float highMultiplier;
vec3 rowSum(float y) {
    vec2 at = vec2(vTexCoord.x, y);
    return texture2D(uRowsHigh, at).rgb * 65280.0 + texture2D(uRowsLow, at).rgb * 255.0;
}
void main() {
    vec4 c = texture2D(uImage0, vTexCoord);
    vec3 sum = vec3(0.0);
    for (int i = -COLUMNS; i < COLUMNS; i++) {
        if (i == 0) {
            sum += rowSum(vTexCoord.y);  // the pixel's own row: nothing to filter
        } else {
            float at = (vTexCoord.y + float(i) * neighborPixelWeight) * uRowsHeight - 0.5;
            float below = floor(at);
            sum += mix(rowSum((below + 0.5) * uRowTexel), rowSum((below + 1.5) * uRowTexel), at - below);
        }
    }
    float samples = COLUMNS > 0 && ROWS > 0 ? float(4 * COLUMNS * ROWS) : 0.0;
    vec4 s = vec4(sum * (ROW_SPAN / 65535.0), samples) * currPixelWeight;
    float m = c.r < lowThreshold ? lowMultiplier : (c.r < mediumThreshold ? mediumMultiplier : highMultiplier);
    gl_FragColor = s * s * m + c;
}
)";
}  // namespace

std::string BloomPass::rowSource(int rows) { return withCounts(0, rows, kRowBody); }

std::string BloomPass::columnSource(int columns, int rows) { return withCounts(columns, rows, kColumnBody); }

int BloomPass::sampleCount(double setting) {
    if (!(setting >= 1)) return 0;  // also NaN
    return int(std::min(setting, double(kMaxSamples)));
}

// The stages filter the frame themselves, reading it at texel centres only.
BloomPass::BloomPass() : PostProcess(columnSource(kStartColumns, kStartRows), true, Sampling::TexelCentres) {
    if (!platform::Renderer::current() || !usable()) return;
    auto rowStage = std::make_unique<Shader>(
        std::vector<ShaderSource>{{std::string(vertexShader), false}, {rowSource(kStartRows), true}});
    if (rowStage->linked() && buildRowTarget())
        useStages(std::move(rowStage), kStartColumns, kStartRows);
    else
        fallBackToOnePass();
}

BloomPass::~BloomPass() {
    if (!platform::Renderer::current()) rowTarget_.abandon();  // the context went with the window
}

// Two byte targets at the output size, drawn at once and read at texel centres.
bool BloomPass::buildRowTarget() {
    int width = 0, height = 0;
    outputSize(width, height);
    bool complete = rowTarget_.resize(width, height, 2);
    while (glGetError() != GL_NO_ERROR) {
    }
    if (!complete) {
        runtime::trace("Bloom draws in one pass: no render target of two colour textures");
        return false;
    }
    for (int i = 0; i < 2; ++i) {
        glBindTexture(GL_TEXTURE_2D, rowTarget_.texture(i));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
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

bool BloomPass::buildStages(int columns, int rows) {
    auto rowStage = std::make_unique<Shader>(
        std::vector<ShaderSource>{{std::string(vertexShader), false}, {rowSource(rows), true}});
    if (!rowStage->linked()) return false;
    buildProgram(columnSource(columns, rows));
    if (!shader->linked()) return false;
    for (Uniform& u : uniforms) u.id = shader->uniform(u.name);
    useStages(std::move(rowStage), columns, rows);
    return true;
}

void BloomPass::useStages(std::unique_ptr<Shader> rowStage, int columns, int rows) {
    rows_ = std::move(rowStage);
    builtColumns_ = columns;
    builtRows_ = rows;
    rowVertex_ = rows_->attribute("aVertex");
    rowTexCoord_ = rows_->attribute("aTexCoord");
    rowSpacing_ = rows_->uniform("neighborPixelWeight");
    frameWidth_ = rows_->uniform("uFrameWidth");
    frameTexel_ = rows_->uniform("uFrameTexel");
    rowsHeight_ = shader->uniform("uRowsHeight");
    rowTexel_ = shader->uniform("uRowTexel");
    // The frame on unit 0 for both stages, the row sums on units 1 and 2 for the final one.
    rows_->bind();
    glUniform1i(rows_->uniform("uImage0"), 0);
    shader->bind();
    glUniform1i(shader->uniform("uRowsHigh"), 1);
    glUniform1i(shader->uniform("uRowsLow"), 2);
    glUseProgram(0);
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

void BloomPass::drawEarlierStages(int width, int height) {
    if (!rows_) return;
    int columns = sampleCount(setting("sampleX", kStartColumns));
    int rows = sampleCount(setting("sampleY", kStartRows));
    if (columns != builtColumns_ || rows != builtRows_) {
        if (!buildStages(columns, rows)) {
            fallBackToOnePass();
            return;
        }
    }
    rowTarget_.bind();
    glViewport(0, 0, width, height);
    rows_->bind();
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform1f(frameWidth_, float(width));
    glUniform1f(frameTexel_, 1.0f / float(width));
    glUniform1f(rowSpacing_, float(setting("neighborPixelWeight", 0)));
    drawQuad(rowVertex_, rowTexCoord_);
    shader->bind();
    glUniform1f(rowsHeight_, float(rowTarget_.height()));
    glUniform1f(rowTexel_, 1.0f / float(rowTarget_.height()));
    for (int i = 0; i < 2; ++i) {
        glActiveTexture(GL_TEXTURE1 + i);
        glBindTexture(GL_TEXTURE_2D, rowTarget_.texture(i));
    }
    glActiveTexture(GL_TEXTURE0);
}

void BloomPass::finishEarlierStages() {
    if (!rows_) return;
    for (int i = 0; i < 2; ++i) {
        glActiveTexture(GL_TEXTURE1 + i);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace tessark::graphics::shaders
