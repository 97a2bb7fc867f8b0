#include "engine/graphics/shaders/BloomPass.h"

#include <iterator>
#include <vector>

#include "engine/graphics/shaders/BloomShader.h"
#include "engine/graphics/shaders/Shader.h"
#include "platform/GL.h"
#include "platform/Renderer.h"
#include "runtime/Trace.h"

namespace tessark::graphics::shaders {

namespace {
// The row stage's settings: uniforms of the pass, set by name like the final program's.
const char* const kRowStageUniforms[] = {"sampleY", "neighborPixelWeight"};
}  // namespace

const char* const BloomPass::rowSource = R"(varying vec2 vTexCoord;
uniform sampler2D uImage0;
uniform float neighborPixelWeight;
uniform float sampleY;
void main() {
    vec4 sum = vec4(0.0);
    int ny = int(sampleY);
    for (int j = -ny; j < ny; j++)
        sum += texture2D(uImage0, vTexCoord + vec2(float(j) * neighborPixelWeight, 0.0));
    gl_FragColor = sum;
}
)";

const char* const BloomPass::columnSource = R"(varying vec2 vTexCoord;
uniform sampler2D uImage0;
uniform sampler2D uRows;
uniform float currPixelWeight;
uniform float neighborPixelWeight;
uniform float sampleX;
uniform float lowThreshold;
uniform float mediumThreshold;
uniform float lowMultiplier;
uniform float mediumMultiplier;
uniform float highMultiplier;
void main() {
    vec4 c = texture2D(uImage0, vTexCoord);
    vec4 sum = vec4(0.0);
    int nx = int(sampleX);
    for (int i = -nx; i < nx; i++)
        sum += texture2D(uRows, vTexCoord + vec2(0.0, float(i) * neighborPixelWeight));
    sum *= currPixelWeight;
    float m = c.r < lowThreshold ? lowMultiplier : (c.r < mediumThreshold ? mediumMultiplier : highMultiplier);
    gl_FragColor = sum * sum * m + c;
}
)";

BloomPass::BloomPass() : PostProcess(columnSource, true) {
    if (!platform::Renderer::current() || !usable()) return;
    rows_ = std::make_unique<Shader>(
        std::vector<ShaderSource>{{std::string(vertexShader), false}, {std::string(rowSource), true}});
    if (rows_->linked() && buildRowTarget()) {
        rowVertex_ = rows_->attribute("aVertex");
        rowTexCoord_ = rows_->attribute("aTexCoord");
        for (size_t i = 0; i < std::size(kRowStageUniforms); ++i) rowUniforms_[i] = rows_->uniform(kRowStageUniforms[i]);
        // The frame on unit 0 for both stages, the row sums on unit 1 for the final one.
        rows_->bind();
        glUniform1i(rows_->uniform("uImage0"), 0);
        shader->bind();
        glUniform1i(shader->uniform("uRows"), 1);
        glUseProgram(0);
        return;
    }
    rows_.reset();
    buildProgram(std::string(BloomShader::fragmentSource));
}

BloomPass::~BloomPass() {
    if (!platform::Renderer::current()) rowTarget_.abandon();  // the context went with the window
}

// A floating-point colour target at the output size: the row sums exceed 1 and need
// more than a byte's precision. False where the driver cannot draw into one.
bool BloomPass::buildRowTarget() {
    int width = 0, height = 0;
    outputSize(width, height);
    bool complete = rowTarget_.resize(width, height, GL_RGBA32F_ARB);
    while (glGetError() != GL_NO_ERROR) {
    }
    if (!complete) runtime::trace("Bloom draws in one pass: no floating-point render target");
    return complete;
}

void BloomPass::rebuild() {
    PostProcess::rebuild();
    if (rows_ && !buildRowTarget()) {
        rows_.reset();
        buildProgram(std::string(BloomShader::fragmentSource));
        // The one-pass program has its own uniform locations.
        for (Uniform& u : uniforms) u.id = shader->uniform(u.name);
    }
}

void BloomPass::setUniform(const std::string& name, double value) {
    PostProcess::setUniform(name, value);
    if (findUniform(name) || !rows_) return;
    for (const char* own : kRowStageUniforms)
        if (name == own) uniforms.push_back({name, -1, value});
}

void BloomPass::drawEarlierStages(int width, int height) {
    if (!rows_) return;
    rowTarget_.bind();
    glViewport(0, 0, width, height);
    rows_->bind();
    glBindTexture(GL_TEXTURE_2D, texture);
    for (size_t i = 0; i < std::size(kRowStageUniforms); ++i)
        if (const Uniform* u = findUniform(kRowStageUniforms[i])) glUniform1f(rowUniforms_[i], float(u->value));
    drawQuad(rowVertex_, rowTexCoord_);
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
