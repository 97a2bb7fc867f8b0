/*
 * Colour adjustment pass drawn from fragmentSource with texel-centre sampling; the constructor
 * hands its three values to the setters.
 */
#include "engine/graphics/shaders/CSBShader.h"

namespace tessark::graphics::shaders {

// Brightness scales first, then saturation mixes toward the luma grey and contrast toward 0.5:
// contrast 0 gives flat 0.5 grey, and values above 1 push past the original.
const char* const CSBShader::fragmentSource = R"(varying vec2 vTexCoord;
uniform sampler2D uImage0;
uniform float contrast;
uniform float brightness;
uniform float saturation;
void main() {
    vec3 b = texture2D(uImage0, vTexCoord).rgb * brightness;
    float i = dot(b, vec3(0.2125, 0.7154, 0.0721));
    vec3 s = vec3(i) * (1.0 - saturation) + b * saturation;
    vec3 k = vec3(0.5) * (1.0 - contrast) + s * contrast;
    gl_FragColor = vec4(k, 1.0);
}
)";

CSBShader::CSBShader(double contrast, double brightness, double saturation) {
    model = std::make_shared<PostProcess>(fragmentSource, true, PostProcess::Sampling::TexelCentres, "CSB");
    setContrast(contrast);
    setBrightness(brightness);
    setSaturation(saturation);
}

}  // namespace tessark::graphics::shaders
