/*
 * Holds the GLSL text of the forward renderer as string constants, put together from shared macros
 * and raw strings. The macros supply the frame's uniform block, the fog function and the sun
 * highlight, so shaders that paste them compute these alike. Defines placed in front of a source
 * choose its variant, and a vertex and fragment pair must be built with the same ones, since they
 * decide which varyings exist. Attribute locations and uniform names are the contract with the C++
 * code that feeds the shaders.
 */
#include "platform/render/gl/GlShaders.h"

namespace fh::gl::shaders {

// The block holds only mat4 and vec4 members, which std140 packs without gaps, so the buffer
// filled on the CPU must keep this order and these sizes. Spare w components carry data:
// uLightPos.w is the light's range, uLightColor.w above 1.5 marks a cone light, uLightDir.w is the
// cosine at the cone's edge, and uSunDir.w scales the sun's glow in the sky. uFogParams holds
// mode, density, start and end, in that order.
#define FH_FRAME_BLOCK                                                             \
  "layout(std140) uniform Frame {\n"                                               \
  "  mat4 uViewProj; mat4 uView; vec4 uCameraPos; vec4 uSunDir; vec4 uSunColor;\n" \
  "  vec4 uAmbientSky; vec4 uAmbientGround; vec4 uFogColor; vec4 uFogParams;\n"    \
  "  vec4 uLightPos[4]; vec4 uLightColor[4]; vec4 uLightDir[4]; vec4 uCounts;\n"   \
  "};\n"

// The fog factor of a point `toCamera` away. A variant defines its fog (FOG_NONE, FOG_LINEAR,
// FOG_EXP, FOG_EXP2) so that its pixels pay only for that one; without a define the mode is
// read from the frame block. Exponential squared needs no square root.
#define FH_FOG                                                                                           \
  "float FogFactor(vec3 toCamera) {\n"                                                                    \
  "#if defined(FOG_NONE)\n"                                                                              \
  "  return 1.0;\n"                                                                                      \
  "#elif defined(FOG_LINEAR)\n"                                                                          \
  "  return clamp((uFogParams.w - length(toCamera)) / max(uFogParams.w - uFogParams.z, 1e-4), 0.0, 1.0);\n" \
  "#elif defined(FOG_EXP)\n"                                                                             \
  "  return exp(-uFogParams.y * length(toCamera));\n"                                                    \
  "#elif defined(FOG_EXP2)\n"                                                                            \
  "  return exp(-uFogParams.y * uFogParams.y * dot(toCamera, toCamera));\n"                              \
  "#else\n"                                                                                              \
  "  int mode = int(uFogParams.x + 0.5);\n"                                                              \
  "  float d = length(toCamera);\n"                                                                      \
  "  if (mode == 1) return clamp((uFogParams.w - d) / max(uFogParams.w - uFogParams.z, 1e-4), 0.0, 1.0);\n" \
  "  if (mode == 2) return exp(-uFogParams.y * d);\n"                                                    \
  "  if (mode == 3) { float x = uFogParams.y * d; return exp(-x * x); }\n"                               \
  "  return 1.0;\n"                                                                                      \
  "#endif\n"                                                                                             \
  "}\n"

// The sun's highlight on a surface of normal `n` seen from `toEye` (both unit), lit by the sun
// at `ndl` (its diffuse term, not below 0), for uSurface's shininess and strength.
#define FH_SUN_HIGHLIGHT                                                                                               \
  "vec3 SunHighlight(vec3 n, vec3 toEye, float ndl) {\n"                                                               \
  "  return uSunColor.rgb * (pow(max(dot(n, normalize(uSunDir.xyz + toEye)), 0.0), uSurface.x) * uSurface.y * ndl);\n" \
  "}\n"

// Ambient and sun diffuse are computed per vertex (exact on flat faces, smooth enough on curved
// ones); per pixel remain the texture, fog (triangles may be hundreds of metres long),
// specular highlights (per vertex on VERTEX_SPECULAR's large geometry) and pixel lights.
// Without pixel lights the vertex colour arrives already lit, one varying fewer to interpolate.
const char* const kMeshVertex = FH_FRAME_BLOCK R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec3 iNormal0;
layout(location = 9) in vec3 iNormal1;
layout(location = 10) in vec3 iNormal2;
uniform vec4 uMainST;  // scale xy, offset zw
uniform vec4 uColor;
#ifdef VERTEX_SPECULAR
uniform vec4 uSurface;
out vec3 vSpecular;
)" FH_SUN_HIGHLIGHT R"(
#endif
out vec2 vUv;
out vec4 vTint;  // lit unless LIGHT_COUNT
#ifdef LIGHT_COUNT
out vec3 vLight;
#endif
out vec3 vWorld;
#if defined(SPECULAR) || defined(LIGHT_COUNT)
out vec3 vNormal;
#endif
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vec3 n = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
  vUv = aUv * uMainST.xy + uMainST.zw;
  vTint = aColor * uColor;
#ifdef LIT
  float ndl = dot(n, uSunDir.xyz);
#ifdef ALPHA_TEST
  ndl = abs(ndl) * 0.8;  // leaves: lit from either side
#endif
  vec3 light = mix(uAmbientGround.rgb, uAmbientSky.rgb, n.y * 0.5 + 0.5) + uSunColor.rgb * max(ndl, 0.0);
#else
  vec3 light = vec3(1.0);
#endif
#ifdef LIGHT_COUNT
  vLight = light;
#else
  vTint.rgb *= light;
#endif
#ifdef VERTEX_SPECULAR
  vSpecular = SunHighlight(n, normalize(uCameraPos.xyz - world.xyz), max(ndl, 0.0));
#endif
  vWorld = world.xyz;
#if defined(SPECULAR) || defined(LIGHT_COUNT)
  vNormal = n;
#endif
  gl_Position = uViewProj * world;
}
)";

// FH_SUN_HIGHLIGHT is pasted below the uniforms because it reads uSurface. A pixel light fades as
// (1 - d²/range²)²: 0.5625 at half the range, zero from the range on. A cone light rises from its
// edge cosine to full a quarter of the way towards 1, so an edge of 0.8 is full at 0.85. Normals
// are flipped on back faces so that both sides take light. Emission is added after lighting but
// before fog. Additive surfaces fade to black in fog, since mixing in the fog colour would add it
// to the background a second time.
const char* const kMeshFragment = FH_FRAME_BLOCK FH_FOG R"(
in vec2 vUv;
in vec4 vTint;
#ifdef LIGHT_COUNT
in vec3 vLight;
#endif
#ifdef VERTEX_SPECULAR
in vec3 vSpecular;
#endif
in vec3 vWorld;
#if defined(SPECULAR) || defined(LIGHT_COUNT)
in vec3 vNormal;
#endif
uniform sampler2D uMainTex;
uniform sampler2D uEmissionMap;
uniform vec4 uEmission;  // rgb colour
uniform vec4 uSurface;   // x shininess exponent, y specular, z cutoff, w: 1 additive (fog fades to black)
out vec4 fragColor;
)" FH_SUN_HIGHLIGHT R"(

#ifdef LIGHT_COUNT
// A constant trip count unrolls, so the light arrays are read at fixed indices.
vec3 PixelLights(vec3 p, vec3 n) {
  vec3 sum = vec3(0.0);
  for (int i = 0; i < LIGHT_COUNT; ++i) {
    vec3 toLight = uLightPos[i].xyz - p;
    float d2 = dot(toLight, toLight);
    vec3 l = toLight * inversesqrt(max(d2, 1e-8));
    float k = clamp(1.0 - d2 / (uLightPos[i].w * uLightPos[i].w), 0.0, 1.0);
    k *= k;
    if (uLightColor[i].w > 1.5) k *= smoothstep(uLightDir[i].w, mix(uLightDir[i].w, 1.0, 0.25), dot(-l, uLightDir[i].xyz));
    sum += uLightColor[i].rgb * (k * max(dot(n, l), 0.0));
  }
  return sum;
}
#endif

void main() {
#ifdef TEXTURED
  vec4 albedo = texture(uMainTex, vUv) * vTint;
#else
  vec4 albedo = vTint;
#endif
#ifdef ALPHA_TEST
  if (albedo.a < uSurface.z) discard;
#endif
#if defined(SPECULAR) || defined(LIGHT_COUNT)
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
#endif
#ifdef LIGHT_COUNT
  vec3 color = albedo.rgb * (vLight + PixelLights(vWorld, n));
#else
  vec3 color = albedo.rgb;
#endif
#ifdef VERTEX_SPECULAR
  color += vSpecular;
#endif
#ifdef SPECULAR
  color += SunHighlight(n, normalize(uCameraPos.xyz - vWorld), max(dot(n, uSunDir.xyz), 0.0));
#endif
#ifdef LIT
#ifdef EMISSION
  color += uEmission.rgb * texture(uEmissionMap, vUv).rgb;
#else
  color += uEmission.rgb;
#endif
#endif
#ifndef FOG_NONE
  float fog = FogFactor(uCameraPos.xyz - vWorld);
  color = uSurface.w > 0.5 ? color * fog : mix(uFogColor.rgb, color, fog);
#endif
  fragColor = vec4(color, albedo.a);
}
)";

// Drawn with three vertices, (-1,-1), (3,-1) and (-1,3), whose triangle covers the whole screen
// without a diagonal seam. Depth comes out as exactly 1, so over a depth buffer cleared to 1 the
// depth test must accept equal values. vRay is left unnormalised: scaling it per vertex would bend
// the interpolation, so the fragment shader normalises it.
const char* const kSkyVertex = R"(
uniform mat4 uInvViewProj;
out vec3 vRay;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  // The far plane's points depend linearly on the screen position, so the ray interpolates.
  vec4 farPoint = uInvViewProj * vec4(p, 1.0, 1.0);
  vec4 nearPoint = uInvViewProj * vec4(p, -1.0, 1.0);
  vRay = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = FH_FRAME_BLOCK R"(
in vec3 vRay;
uniform vec4 uZenith;
uniform vec4 uHorizon;
uniform vec4 uGround;
uniform vec4 uTint;
uniform vec4 uSky;   // x exposure, y cos of the sun disc's edge, z cos of its core, w haze towards the fog colour
uniform sampler2D uPanorama;
out vec4 fragColor;
void main() {
  vec3 d = normalize(vRay);
  float e = clamp(d.y, -1.0, 1.0);
#ifdef PANORAMA
  vec2 uv = vec2(atan(d.x, d.z) / 6.2831853 + 0.5, asin(e) / 3.1415927 + 0.5);
  vec3 c = texture(uPanorama, uv).rgb * uTint.rgb;
#else
  vec3 c = e >= 0.0 ? mix(uHorizon.rgb, uZenith.rgb, sqrt(e)) : mix(uHorizon.rgb, uGround.rgb, sqrt(-e));
#endif
  float s = max(dot(d, uSunDir.xyz), 0.0) * uSunDir.w;
  float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8;
  c += uSunColor.rgb * (smoothstep(uSky.y, uSky.z, s) * 4.0 + s16 * s16 * 0.35 + s4 * s2 * 0.06);
  // Fog thickens the low sky, so far terrain meets it without a seam.
  c = mix(c, uFogColor.rgb, uSky.w * (1.0 - smoothstep(0.0, 0.35, e)));
  fragColor = vec4(c * uSky.x, 1.0);
}
)";

// Positions are already in world space, so there is no model matrix and vWorld is the attribute
// itself.
const char* const kBasicVertex = FH_FRAME_BLOCK R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
  vUv = aUv;
  vColor = aColor;
  vWorld = aPosition;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// The cut at 0.003 lies below one step of an 8-bit alpha (about 0.0039), so it drops only pixels
// that would hardly show, and these write no depth either. Fog changes the colour and leaves alpha
// alone.
const char* const kBasicFragment = FH_FRAME_BLOCK FH_FOG R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform float uAdditive;
out vec4 fragColor;
void main() {
  vec4 c = texture(uMainTex, vUv) * vColor * uColor;
  if (c.a < 0.003) discard;
  float fog = FogFactor(uCameraPos.xyz - vWorld);
  c.rgb = uAdditive > 0.5 ? c.rgb * fog : mix(uFogColor.rgb, c.rgb, fog);
  fragColor = c;
}
)";

// Vertices 0 to 3 give the corners (-1,-1), (1,-1), (-1,1), (1,1), the order of a triangle strip.
// The quad is 1.15 times the footprint because the soft edge reaches to 1.05 and would otherwise
// be cut off. A shadow has no colour to mix with fog, so in modes 2 and 3 distance weakens its
// strength instead.
const char* const kBlobVertex = FH_FRAME_BLOCK R"(
layout(location = 0) in vec4 iCentre;  // xyz ground point, w strength
layout(location = 1) in vec4 iAxisX;   // xyz half axis, w edge softness
layout(location = 2) in vec4 iAxisZ;
out vec2 vLocal;
out float vStrength;
out float vSoftness;
void main() {
  vec2 corner = vec2((gl_VertexID & 1) == 1 ? 1.0 : -1.0, (gl_VertexID & 2) == 2 ? 1.0 : -1.0);
  vec3 world = iCentre.xyz + iAxisX.xyz * corner.x * 1.15 + iAxisZ.xyz * corner.y * 1.15;
  vLocal = corner * 1.15;
  float f = 1.0;
  float d = length(uCameraPos.xyz - world);
  if (int(uFogParams.x + 0.5) == 3) { float x = uFogParams.y * d; f = exp(-x * x); }
  else if (int(uFogParams.x + 0.5) == 2) f = exp(-uFogParams.y * d);
  vStrength = iCentre.w * f;
  vSoftness = iAxisX.w;
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// The middle of a side has r = 1, but the corner (1,1) has r = 1.19, beyond the fade's end, which
// rounds it off. With softness 0.5 the fade runs from 0.5 to 1.05, so r = 0.775 keeps half the
// strength. The discard matters for more than speed: a discarded pixel leaves the stencil
// untouched, so another blob overlapping this one's faint rim can still darken it.
const char* const kBlobFragment = R"(
in vec2 vLocal;
in float vStrength;
in float vSoftness;
out vec4 fragColor;
void main() {
  vec2 q = vLocal * vLocal;
  float r = sqrt(sqrt(q.x * q.x + q.y * q.y));  // a rounded square: (x^4 + y^4)^(1/4)
  float a = vStrength * (1.0 - smoothstep(1.0 - vSoftness, 1.05, r));
  if (a < 0.01) discard;
  fragColor = vec4(0.0, 0.0, 0.0, a);
}
)";

// vAlong is taken before the model matrix, so it runs from 0 at the apex to 1 at the base whatever
// the beam's length. The axis is normalised because the matrix may scale it.
const char* const kBeamVertex = FH_FRAME_BLOCK R"(
layout(location = 0) in vec3 aPosition;  // apex at 0, base circle of radius 1 at z = 1
uniform mat4 uModel;
out float vAlong;
out vec3 vWorld;
out vec3 vAxis;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vAlong = aPosition.z;
  vWorld = world.xyz;
  vAxis = normalize(mat3(uModel) * vec3(0.0, 0.0, 1.0));
  gl_Position = uViewProj * world;
}
)";

// The radial vector is the part of the direction from the apex that is perpendicular to the axis,
// standing in for a surface normal; the 1e-5 keeps normalize from a zero vector. Halfway along,
// the beam has about a third of its brightness (0.5^1.6). It vanishes within 0.5 of the camera and
// is full from 3, so that flying into a cone does not flash. The root softens fog: a factor of
// 0.25 dims the beam only to 0.5.
const char* const kBeamFragment = FH_FRAME_BLOCK FH_FOG R"(
in float vAlong;
in vec3 vWorld;
in vec3 vAxis;
uniform vec4 uBeamColor;  // rgb x strength
uniform vec4 uBeamApex;   // xyz apex
out vec4 fragColor;
void main() {
  // Brightest near the lamp and along the axis; fades to nothing at the far end and the rim.
  // The surface seen face-on is where the cone is thickest along the view ray; its silhouette
  // is thin, which gives soft edges.
  vec3 fromApex = normalize(vWorld - uBeamApex.xyz);
  vec3 radial = fromApex - vAxis * dot(fromApex, vAxis);
  vec3 toCamera = uCameraPos.xyz - vWorld;
  float facing = abs(dot(normalize(radial + vec3(1e-5)), normalize(toCamera)));
  float along = pow(clamp(1.0 - vAlong, 0.0, 1.0), 1.6);
  float nearFade = smoothstep(0.5, 3.0, length(toCamera));
  float k = along * pow(facing, 1.5) * nearFade * sqrt(FogFactor(toCamera));
  fragColor = vec4(uBeamColor.rgb * k, 1.0);
}
)";

#undef FH_FRAME_BLOCK
#undef FH_FOG
#undef FH_SUN_HIGHLIGHT

}  // namespace fh::gl::shaders
