/*
 * Film grain pass: the constructor builds it from fragmentSource with texel-centre sampling, sets
 * the four amounts and stores the colour switch. Each frame the shader makes 3D gradient noise at
 * the stage resolution divided by grain size, on coordinates rotated about the centre by an angle
 * that moves with uTime, optionally separate noise for green and blue, and adds it to the pixel,
 * scaled down near black and near full luma.
 */
#include "engine/graphics/shaders/GrainShader.h"

namespace tessark::graphics::shaders {

// The lum step gives 1 at luma 0 and at luma 1, so grain vanishes there: luma 0.1 gives 1 - 0.5 +
// 0.1 = 0.6 and a factor 1 - 0.6^4, about 0.87; luma 0.5 gives about 0.94; lumamount above 1 can
// push lum past 1 and flip the noise's sign.
const char* const GrainShader::fragmentSource = R"(varying vec2 vTexCoord;
uniform sampler2D uImage0;
uniform vec2 uResolution;
uniform float uTime;
uniform float grainamount;
uniform float coloramount;
uniform float grainsize;
uniform float lumamount;
uniform float colored;
const float permTexUnit = 1.0 / 256.0;
const float permTexUnitHalf = 0.5 / 256.0;

vec4 rnm(vec2 tc) {
    float noise = sin(dot(tc + vec2(uTime, uTime), vec2(12.9898, 78.233))) * 43758.5453;
    return vec4(fract(noise), fract(noise * 1.2154), fract(noise * 1.3453), fract(noise * 1.3647)) * 2.0 - 1.0;
}

float fade(float t) {
    return t * t * t * (t * (t * 6.0 - 15.0) + 10.0);
}

float corner(vec3 pi, vec3 pf, vec3 d) {
    float perm = rnm(pi.xy + d.xy * permTexUnit).a;
    vec3 grad = rnm(vec2(perm, pi.z + d.z * permTexUnit)).rgb * 4.0 - 1.0;
    return dot(grad, pf - d);
}

float pnoise3D(vec3 p) {
    vec3 pi = permTexUnit * floor(p) + permTexUnitHalf;
    vec3 pf = fract(p);
    vec4 nx0 = vec4(corner(pi, pf, vec3(0.0, 0.0, 0.0)), corner(pi, pf, vec3(0.0, 0.0, 1.0)),
                    corner(pi, pf, vec3(0.0, 1.0, 0.0)), corner(pi, pf, vec3(0.0, 1.0, 1.0)));
    vec4 nx1 = vec4(corner(pi, pf, vec3(1.0, 0.0, 0.0)), corner(pi, pf, vec3(1.0, 0.0, 1.0)),
                    corner(pi, pf, vec3(1.0, 1.0, 0.0)), corner(pi, pf, vec3(1.0, 1.0, 1.0)));
    vec4 nX = mix(nx0, nx1, fade(pf.x));
    vec2 nXY = mix(nX.xy, nX.zw, fade(pf.y));
    return mix(nXY.x, nXY.y, fade(pf.z));
}

vec2 coordRot(vec2 tc, float angle, float aspect) {
    float rotX = ((tc.x * 2.0 - 1.0) * aspect * cos(angle)) - ((tc.y * 2.0 - 1.0) * sin(angle));
    float rotY = ((tc.y * 2.0 - 1.0) * cos(angle)) + ((tc.x * 2.0 - 1.0) * aspect * sin(angle));
    return vec2(rotX / aspect * 0.5 + 0.5, rotY * 0.5 + 0.5);
}

void main() {
    float aspect = uResolution.x / uResolution.y;
    vec2 grainScale = vec2(uResolution.x / grainsize, uResolution.y / grainsize);
    vec3 noise = vec3(pnoise3D(vec3(coordRot(vTexCoord, uTime + 1.425, aspect) * grainScale, 0.0)));
    if (colored == 1.0) {
        noise.g = mix(noise.r, pnoise3D(vec3(coordRot(vTexCoord, uTime + 3.892, aspect) * grainScale, 1.0)), coloramount);
        noise.b = mix(noise.r, pnoise3D(vec3(coordRot(vTexCoord, uTime + 5.835, aspect) * grainScale, 2.0)), coloramount);
    }
    vec4 c = texture2D(uImage0, vTexCoord);
    float l = dot(c.rgb, vec3(0.299, 0.587, 0.114)) * lumamount;
    // smoothstep(0.2, 0.0, l), written with its edges in order
    float lum = (1.0 - smoothstep(0.0, 0.2, l)) + l;
    noise = noise * (1.0 - pow(lum, 4.0));
    gl_FragColor = vec4(c.rgb + noise * grainamount, 1.0);
}
)";

GrainShader::GrainShader(double grainAmount, bool colored, double colorAmount, double grainSize, double luminance) {
    model = std::make_shared<PostProcess>(fragmentSource, true, PostProcess::Sampling::TexelCentres, "grain");
    setGrainAmount(grainAmount);
    setColorAmount(colorAmount);
    setGrainSize(grainSize);
    setLuminance(luminance);
    // The shader tests colored == 1.0, so the switch is stored as exactly 1 or 0.
    if (colored)
        enableColor();
    else
        disableColor();
}

}  // namespace tessark::graphics::shaders
