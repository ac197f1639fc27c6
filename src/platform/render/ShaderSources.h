#pragma once
// GLSL of the renderer. Kept short: the software rasteriser of a headless machine runs them.
// Written once for GLSL 3.30 core and ES 3.00: GlShader puts the version line in front.
namespace ws {

struct ShaderSources {
  // Flat-shaded meshes, one draw per mesh shape with per-instance placement and colour. A face
  // is lit and fogged once, at its provoking (last) vertex, which carries the face's normal; the
  // per-pixel work of a software rasteriser stays at one flat colour.
  static constexpr const char* meshVertex = R"(layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
uniform mat4 uViewProj;
uniform int uLit;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform float uFogDensity;
flat out vec4 vColor;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPos, 1.0);
  vec4 base = aColor * iColor;
  vec3 c = base.rgb;
  if (uLit == 1) {
    // Inverse transpose of a rotation-scale matrix: M * S^-2.
    vec3 s2 = vec3(dot(model[0].xyz, model[0].xyz), dot(model[1].xyz, model[1].xyz), dot(model[2].xyz, model[2].xyz));
    vec3 n = normalize(mat3(model) * (aNormal / max(s2, vec3(1e-12))));
    c *= uAmbient + uSunColor * max(dot(n, -uSunDir), 0.0);
  }
  float fd = uFogDensity * length(world.xyz - uEye);
  vColor = vec4(mix(uFogColor, c, exp(-fd * fd)), base.a);
  gl_Position = uViewProj * world;
}
)";
  static constexpr const char* meshFragment = R"(flat in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

  // The sky gradient, drawn behind everything at the far plane.
  static constexpr const char* skyVertex = R"(uniform mat3 uRotation;  // camera to world
uniform vec2 uTanHalf;   // tangent of half the field of view, across and up
out vec3 vDir;
void main() {
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  // The view direction through a screen point is linear across the screen, so it can be
  // interpolated and only normalised per pixel.
  vDir = uRotation * vec3(p * uTanHalf, 1.0);
  gl_Position = vec4(p, 1.0, 1.0);
}
)";
  static constexpr const char* skyFragment = R"(in vec3 vDir;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 fragColor;
void main() {
  float y = normalize(vDir).y;
  vec3 c = y >= 0.0 ? mix(uHorizon, uTop, pow(y, 0.6)) : mix(uHorizon, uGround, min(-y * 4.0, 1.0));
  fragColor = vec4(c, 1.0);
}
)";

  // Particles, trails and sprites: world-space vertices with colour and texture coordinates.
  static constexpr const char* effectVertex = R"(layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";
  static constexpr const char* effectFragment = R"(in vec2 vUv;
in vec4 vColor;
uniform int uMode;  // 0 colour, 1 texture, 2 round particle
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
  vec4 c = vColor;
  if (uMode == 1) c *= texture(uTex, vUv);
  else if (uMode == 2) c.a *= 1.0 - smoothstep(0.55, 1.0, length(vUv * 2.0 - 1.0));
  if (c.a <= 0.004) discard;
  fragColor = c;
}
)";

  // Interface quads in window pixels from the top left, clipped to their mask rectangle.
  static constexpr const char* overlayVertex = R"(layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aClip;
layout(location = 4) in float aTextured;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vClip;
flat out float vTextured;
void main() {
  vUv = aUv;
  vTextured = aTextured;
  vColor = aColor;
  vClip = aClip;
  gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";
  static constexpr const char* overlayFragment = R"(in vec2 vUv;
in vec4 vColor;
flat in vec4 vClip;
flat in float vTextured;
uniform vec2 uScreen;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
  vec2 px = vec2(gl_FragCoord.x, uScreen.y - gl_FragCoord.y);
  if (px.x < vClip.x || px.y < vClip.y || px.x > vClip.z || px.y > vClip.w) discard;
  fragColor = vTextured > 0.5 ? texture(uTex, vUv) * vColor : vColor;
}
)";
};

}  // namespace ws
