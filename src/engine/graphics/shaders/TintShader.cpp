/*
 * Defines a pass that blends each pixel's colour linearly toward the red, green and blue uniforms
 * by `amount`. The output is opaque.
 */
#include "engine/graphics/shaders/TintShader.h"

namespace tessark::graphics::shaders {

// An amount of 0 keeps the image and 1 gives the flat colour. With 0.25, a red of 0.8 tinted
// toward 1.0 gives 0.85.
const char* const TintShader::fragmentSource = R"(varying vec2 vTexCoord;
uniform sampler2D uImage0;
uniform float red;
uniform float green;
uniform float blue;
uniform float amount;
void main() {
    vec4 c = texture2D(uImage0, vTexCoord);
    gl_FragColor = vec4(c.rgb * (1.0 - amount) + vec3(red, green, blue) * amount, 1.0);
}
)";

TintShader::TintShader(int color, double amount) {
    model = std::make_shared<PostProcess>(fragmentSource, true, PostProcess::Sampling::TexelCentres, "tint");
    setColor(color);
    setAmount(amount);
}

}  // namespace tessark::graphics::shaders
