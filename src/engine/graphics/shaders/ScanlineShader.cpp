/*
 * Builds a post-processing pass that draws even-numbered horizontal bands black and fills the
 * odd-numbered ones from the input image.
 */
#include "engine/graphics/shaders/ScanlineShader.h"

namespace tessark::graphics::shaders {

// The band index is floor(y × height / scale). With scale 2, texture rows 0–1 give band 0 (black)
// and rows 2–3 give band 1 (image).
const char* const ScanlineShader::fragmentSource = R"(#ifdef GL_ES
precision mediump float;
#endif
varying vec2 vTexCoord;
uniform sampler2D uImage0;
uniform vec2 uResolution;
uniform float scale;
void main() {
    float band = floor(vTexCoord.y * uResolution.y / scale);
    if (mod(band, 2.0) == 0.0)
        gl_FragColor = vec4(0.0, 0.0, 0.0, 1.0);
    else
        gl_FragColor = texture2D(uImage0, vTexCoord);
}
)";

ScanlineShader::ScanlineShader(double scale) {
    model = std::make_shared<PostProcess>(fragmentSource, true, PostProcess::Sampling::TexelCentres, "scanline");
    setScale(scale);
}

}  // namespace tessark::graphics::shaders
