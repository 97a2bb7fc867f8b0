/*
 * Nine-tap blur: the constructor builds a linearly filtered pass from fragmentSource and sets
 * radius and direction through the setters.
 */
#include "engine/graphics/shaders/BlurShader.h"

namespace tessark::graphics::shaders {

// Taps sit from -4 to +4 steps of d, the direction scaled by radius over uResolution.x; the
// weights sum to 1, so a flat image keeps its brightness, and alpha is set to 1.
const char* const BlurShader::fragmentSource = R"(varying vec2 vTexCoord;
uniform sampler2D uImage0;
uniform vec2 uResolution;
uniform float radius;
uniform float dirx;
uniform float diry;
void main() {
    vec2 d = vec2(dirx, diry) * (radius / uResolution.x);
    vec4 sum = texture2D(uImage0, vTexCoord - 4.0 * d) * 0.0162162162;
    sum += texture2D(uImage0, vTexCoord - 3.0 * d) * 0.0540540541;
    sum += texture2D(uImage0, vTexCoord - 2.0 * d) * 0.1216216216;
    sum += texture2D(uImage0, vTexCoord - d) * 0.1945945946;
    sum += texture2D(uImage0, vTexCoord) * 0.2270270270;
    sum += texture2D(uImage0, vTexCoord + d) * 0.1945945946;
    sum += texture2D(uImage0, vTexCoord + 2.0 * d) * 0.1216216216;
    sum += texture2D(uImage0, vTexCoord + 3.0 * d) * 0.0540540541;
    sum += texture2D(uImage0, vTexCoord + 4.0 * d) * 0.0162162162;
    gl_FragColor = vec4(sum.rgb, 1.0);
}
)";

BlurShader::BlurShader(double radius, double directionX, double directionY) {
    model = std::make_shared<PostProcess>(fragmentSource, true, PostProcess::Sampling::Filtered, "blur");
    setRadius(radius);
    setDirectionX(directionX);
    setDirectionY(directionY);
}

}  // namespace tessark::graphics::shaders
