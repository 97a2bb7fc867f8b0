/*
 * Hue rotation pass: the shader keeps the first YIQ component, takes the length and angle of the
 * other two, adds hue to the angle and converts back.
 */
#include "engine/graphics/shaders/HueShader.h"

namespace tessark::graphics::shaders {

const char* const HueShader::fragmentSource = R"(varying vec2 vTexCoord;
uniform sampler2D uImage0;
uniform float hue;
void main() {
    vec4 c = texture2D(uImage0, vTexCoord);
    mat3 toYIQ = mat3(0.299, 0.587, 0.114, 0.595716, -0.274453, -0.321263, 0.211456, -0.522591, 0.311135);
    mat3 toRGB = mat3(1.0, 0.9563, 0.6210, 1.0, -0.2721, -0.6474, 1.0, -1.1070, 1.7046);
    vec3 yiq = toYIQ * c.rgb;
    float chroma = sqrt(yiq.y * yiq.y + yiq.z * yiq.z);
    // No chroma, no angle (atan(0, 0) is undefined).
    float angle = (chroma > 0.0 ? atan(yiq.z, yiq.y) : 0.0) + hue;
    gl_FragColor = vec4(toRGB * vec3(yiq.x, chroma * cos(angle), chroma * sin(angle)), 1.0);
}
)";

HueShader::HueShader(double hue, bool inDegrees) {
    model = std::make_shared<PostProcess>(fragmentSource, true, PostProcess::Sampling::TexelCentres, "hue");
    // The angle is converted here and passed with inDegrees false so setHue does not convert it
    // twice; 90 degrees becomes about 1.5708 radians.
    setHue(inDegrees ? hue * PI / 180 : hue, false);
}

}  // namespace tessark::graphics::shaders
