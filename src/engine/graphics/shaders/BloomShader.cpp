/*
 * Glow effect: the constructor gives the pass a BloomPass model and sets the nine parameters under
 * the uniform names used in fragmentSource. The one-pass source sums a grid of neighbour samples,
 * squares the sum, scales it by a multiplier chosen by the pixel's brightness band and adds it to
 * the pixel.
 */
#include "engine/graphics/shaders/BloomShader.h"

#include "engine/graphics/shaders/BloomPass.h"

namespace tessark::graphics::shaders {

// The loops run from -n to n-1, so the defaults 4 and 3 give an 8 by 6 grid of 48 samples, each
// weighted by currPixelWeight and spaced neighborPixelWeight apart in texture coordinates; the
// band comes from the red channel alone, so red 0.5 with the defaults takes 0.009.
const char* const BloomShader::fragmentSource = R"(varying vec2 vTexCoord;
uniform sampler2D uImage0;
uniform float currPixelWeight;
uniform float neighborPixelWeight;
uniform float sampleX;
uniform float sampleY;
uniform float lowThreshold;
uniform float mediumThreshold;
uniform float lowMultiplier;
uniform float mediumMultiplier;
uniform float highMultiplier;
void main() {
    vec4 c = texture2D(uImage0, vTexCoord);
    vec4 sum = vec4(0.0);
    int nx = int(sampleX);
    int ny = int(sampleY);
    for (int i = -nx; i < nx; i++)
        for (int j = -ny; j < ny; j++)
            sum += texture2D(uImage0, vTexCoord + vec2(float(j), float(i)) * neighborPixelWeight) * currPixelWeight;
    float m = c.r < lowThreshold ? lowMultiplier : (c.r < mediumThreshold ? mediumMultiplier : highMultiplier);
    gl_FragColor = sum * sum * m + c;
}
)";

BloomShader::BloomShader(double currPixelWeight, double neighborPixelWeight, double sampleX, double sampleY, double lowThreshold, double mediumThreshold, double lowMultiplier, double mediumMultiplier, double highMultiplier) {
    model = std::make_shared<BloomPass>();
    setProperty("currPixelWeight", currPixelWeight);
    setProperty("neighborPixelWeight", neighborPixelWeight);
    setProperty("sampleX", sampleX);
    setProperty("sampleY", sampleY);
    setProperty("lowThreshold", lowThreshold);
    setProperty("mediumThreshold", mediumThreshold);
    setProperty("lowMultiplier", lowMultiplier);
    setProperty("mediumMultiplier", mediumMultiplier);
    setProperty("highMultiplier", highMultiplier);
}

}  // namespace tessark::graphics::shaders
