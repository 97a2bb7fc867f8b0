/*
 * Negative pass: each colour channel becomes 1 minus itself while alpha is kept, unlike the other
 * effects here; read at texel centres.
 */
#include "engine/graphics/shaders/InvertShader.h"

namespace tessark::graphics::shaders {

const char* const InvertShader::fragmentSource = R"(#ifdef GL_ES
precision mediump float;
#endif
varying vec2 vTexCoord;
uniform sampler2D uImage0;
void main() {
    vec4 c = texture2D(uImage0, vTexCoord);
    gl_FragColor = vec4(1.0 - c.rgb, c.a);
}
)";

InvertShader::InvertShader() {
    model = std::make_shared<PostProcess>(fragmentSource, true, PostProcess::Sampling::TexelCentres, "invert");
}

}  // namespace tessark::graphics::shaders
