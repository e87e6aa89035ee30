#include "engine/render/BuiltinShaders.h"

#include <string>

namespace sol::builtin {

const char* const kVertexStage = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv0;
layout(location = 3) in vec2 aUv1;
layout(location = 4) in vec2 aUv2;
uniform mat4 uMatrix;
out vec4 vColor;
out vec2 vUv0;
out vec2 vUv1;
out vec2 vUv2;
out vec2 vPosition;
out vec2 vOverhang;
void main() {
    // Vertex colours are straight alpha; everything after this point is premultiplied.
    vColor = vec4(aColor.rgb * aColor.a, aColor.a);
    vUv0 = aUv0;
    vUv1 = aUv1;
    vUv2 = aUv2;
    // How far uv0 reaches past the rectangle uv1..uv2: an outlined glyph's margin in texture
    // units, the same at each of its corners.
    vOverhang = max(max(aUv1 - aUv0, aUv0 - aUv2), vec2(0.0));
    vPosition = aPosition.xy;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

namespace {

const std::string kHeader = R"(#version 300 es
precision highp float;
in vec4 vColor;
in vec2 vUv0;
in vec2 vUv1;
in vec2 vUv2;
in vec2 vPosition;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float uAlphaClip;
out vec4 fragColor;
)";

const std::string kDefault = kHeader + R"(
void main() {
    vec4 c = texture(_MainTex, vUv0) * vColor;
#ifdef ALPHA_CLIP
    if (c.a < uAlphaClip) discard;
#endif
    fragColor = c;
}
)";

// Luminance with the usual video weights; alpha and premultiplication stay as they are.
const std::string kGrey = kHeader + R"(
void main() {
    vec4 c = texture(_MainTex, vUv0) * vColor;
#ifdef ALPHA_CLIP
    if (c.a < uAlphaClip) discard;
#endif
    float y = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    fragColor = vec4(y, y, y, c.a);
}
)";

// The quad is enlarged by the outline width and its uv0 stretched with it; uv1 and uv2 hold
// the glyph's own rectangle. Samples outside that rectangle count as empty, so neighbouring
// glyphs on the atlas page never leak into the outline.
const std::string kTextOutline = kHeader + R"(
in vec2 vOverhang;
uniform vec4 _OutlineColor;
uniform float _OutlineWidth;
float Coverage(vec2 uv) {
    vec2 inside = step(vUv1, uv) * step(uv, vUv2);
    return texture(_MainTex, uv).a * inside.x * inside.y;
}
void main() {
    // The quad's margin is the width in the text's own units, so the ring reaches exactly
    // that far however the text is scaled on the screen.
    vec2 reach = _OutlineWidth > 0.0 ? vOverhang : vec2(0.0);
    float glyph = Coverage(vUv0);
    float ring = 0.0;
    const int kSteps = 12;
    for (int i = 0; i < kSteps; ++i) {
        float a = 6.2831853 * float(i) / float(kSteps);
        ring = max(ring, Coverage(vUv0 + vec2(cos(a), sin(a)) * reach));
        ring = max(ring, Coverage(vUv0 + vec2(cos(a), sin(a)) * reach * 0.5));
    }
    vec4 outline = vec4(_OutlineColor.rgb * _OutlineColor.a, _OutlineColor.a) * ring * vColor.a;
    vec4 fill = vec4(vColor.rgb, vColor.a) * glyph;
    fragColor = fill + outline * (1.0 - fill.a);
}
)";

// A slanted band of light crossing the sprite's own area (given as rates of the page),
// a wide soft band and a thin one behind it, moving with _MoveTime.
const std::string kFlowLight = kHeader + R"(
uniform vec4 _FlowlightColor;
uniform float _Power;
uniform float _MoveSpeed;
uniform float _LargeWidth;
uniform float _LittleWidth;
uniform float _SkewRadio;
uniform float _Lengthlitandlar;
uniform float _MoveTime;
uniform float _WidthRate;
uniform float _HeightRate;
uniform float _XOffset;
uniform float _YOffset;
float Band(float x, float centre, float width) {
    return 1.0 - smoothstep(0.0, max(width, 1e-4), abs(x - centre));
}
void main() {
    vec4 c = texture(_MainTex, vUv0) * vColor;
    vec2 local = vec2((vUv0.x - _XOffset) / max(_WidthRate, 1e-4), (vUv0.y - _YOffset) / max(_HeightRate, 1e-4));
    float x = local.x + local.y * _SkewRadio;
    float span = 1.0 + _SkewRadio + 2.0 * _LargeWidth;
    float centre = -_LargeWidth + mod(_MoveTime * _MoveSpeed, 1.0) * span;
    float light = max(Band(x, centre, _LargeWidth), Band(x, centre - _Lengthlitandlar, _LittleWidth));
    vec3 add = _FlowlightColor.rgb * _FlowlightColor.a * light * _Power * c.a;
    fragColor = vec4(c.rgb + add, c.a);
}
)";

// Nine taps with binomial weights along one axis; the spread is in texels of the source.
std::string Blur(const char* spreadUniform, const char* axis) {
    return kHeader + "uniform float " + spreadUniform + ";\n" + R"(
void main() {
    const float w[5] = float[5](0.2270270, 0.1945946, 0.1216216, 0.0540541, 0.0162162);
    vec2 stepUv = )" +
           std::string(axis) + " * _MainTex_TexelSize.xy * " + spreadUniform + R"(;
    vec4 sum = texture(_MainTex, vUv0) * w[0];
    for (int i = 1; i < 5; ++i) {
        sum += texture(_MainTex, vUv0 + stepUv * float(i)) * w[i];
        sum += texture(_MainTex, vUv0 - stepUv * float(i)) * w[i];
    }
    fragColor = sum;
}
)";
}

// The shrinking step: four bilinear taps around the pixel, spread by the same value.
const std::string kShrink = kHeader + R"(
uniform float _DownSampleValue;
void main() {
    vec2 d = _MainTex_TexelSize.xy * _DownSampleValue * 0.5;
    fragColor = 0.25 * (texture(_MainTex, vUv0 + vec2(d.x, d.y)) + texture(_MainTex, vUv0 + vec2(-d.x, d.y)) +
                        texture(_MainTex, vUv0 + vec2(d.x, -d.y)) + texture(_MainTex, vUv0 - d));
}
)";

}  // namespace

std::vector<ShaderPass> Passes(std::string_view name) {
    if (name == "UI/Default") return {{kDefault}};
    if (name == "UI/Grey") return {{kGrey}};
    if (name == "UI/TextOutline") return {{kTextOutline}};
    if (name == "UI/FlowLight") return {{kFlowLight}};
    if (name == "Custom/GaussianBlur")
        return {{kShrink, false},
                {Blur("_DownSampleValue", "vec2(0.0, 1.0)"), false},
                {Blur("_DownSampleValue", "vec2(1.0, 0.0)"), false}};
    if (name == "UI/ImageBlur")
        return {{Blur("_BlurSize", "vec2(0.0, 1.0)"), false}, {Blur("_BlurSize", "vec2(1.0, 0.0)"), false}};
    return {};
}

}  // namespace sol::builtin
