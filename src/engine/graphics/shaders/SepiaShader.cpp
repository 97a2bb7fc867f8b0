/*
 * Defines a post-processing pass that maps the input image to sepia tones and keeps its alpha.
 */
#include "engine/graphics/shaders/SepiaShader.h"

namespace tessark::graphics::shaders {

// Each output channel is a weighted sum of input red, green and blue. The zero fourth weight keeps
// alpha out of the sums, and c.a is passed on unchanged.
const char* const SepiaShader::fragmentSource = R"(#ifdef GL_ES
precision mediump float;
#endif
varying vec2 vTexCoord;
uniform sampler2D uImage0;
void main() {
    vec4 c = texture2D(uImage0, vTexCoord);
    gl_FragColor = vec4(dot(c, vec4(0.393, 0.769, 0.189, 0.0)), dot(c, vec4(0.349, 0.686, 0.168, 0.0)),
                        dot(c, vec4(0.272, 0.534, 0.131, 0.0)), c.a);
}
)";

SepiaShader::SepiaShader() {
    model = std::make_shared<PostProcess>(fragmentSource, true, PostProcess::Sampling::TexelCentres, "sepia");
}

}  // namespace tessark::graphics::shaders
