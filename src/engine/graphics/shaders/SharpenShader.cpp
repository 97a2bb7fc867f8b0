/*
 * Defines a pass that sharpens the input by adding, for each pixel, `amount` times its difference
 * from each of its four neighbours. The output alpha is forced to 1.
 */
#include "engine/graphics/shaders/SharpenShader.h"

namespace tessark::graphics::shaders {

// Flat areas stay unchanged because every difference is 0. With amount 2, a pixel 0.1 brighter
// than all four neighbours becomes c + 0.8.
const char* const SharpenShader::fragmentSource = R"(varying vec2 vTexCoord;
uniform sampler2D uImage0;
uniform vec2 uResolution;
uniform float amount;
void main() {
    float reach = 1.0 / uResolution.x;
    vec4 c = texture2D(uImage0, vTexCoord);
    vec4 sum = c;
    sum += (c - texture2D(uImage0, vTexCoord + vec2(reach, 0.0))) * amount;
    sum += (c - texture2D(uImage0, vTexCoord - vec2(reach, 0.0))) * amount;
    sum += (c - texture2D(uImage0, vTexCoord + vec2(0.0, reach))) * amount;
    sum += (c - texture2D(uImage0, vTexCoord - vec2(0.0, reach))) * amount;
    gl_FragColor = vec4(sum.rgb, 1.0);
}
)";

SharpenShader::SharpenShader(double amount) {
    model = std::make_shared<PostProcess>(fragmentSource, true, PostProcess::Sampling::Filtered, "sharpen");
    setAmount(amount);
}

}  // namespace tessark::graphics::shaders
