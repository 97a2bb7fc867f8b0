/*
 * Greyscale pass: luma from the 0.299, 0.587, 0.114 weights goes to all three channels with alpha
 * 1; each fragment reads only its own texel, hence texel-centre sampling.
 */
#include "engine/graphics/shaders/GrayscaleShader.h"

namespace tessark::graphics::shaders {

const char* const GrayscaleShader::fragmentSource = R"(#ifdef GL_ES
precision mediump float;
#endif
varying vec2 vTexCoord;
uniform sampler2D uImage0;
void main() {
    vec4 c = texture2D(uImage0, vTexCoord);
    float g = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(g, g, g, 1.0);
}
)";

GrayscaleShader::GrayscaleShader() {
    model = std::make_shared<PostProcess>(fragmentSource, true, PostProcess::Sampling::TexelCentres, "grayscale");
}

}  // namespace tessark::graphics::shaders
