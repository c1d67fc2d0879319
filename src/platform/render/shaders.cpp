/*
 * Holds the GLSL text for three vertex and fragment pairs: lit surfaces, depth alone, and the sky.
 * The outputs of a lit vertex stage change with INSTANCED and SHADOWED, so both halves of a
 * program must be compiled with the same defines. FOG and SKY are tested by value, and GLSL
 * rejects an undefined name there, so each needs a number even when it is 0. The sky pair reads no
 * vertex attributes: vertex ids 0, 1 and 2 become corners (-1,-1), (3,-1) and (-1,3), which cover
 * the viewport at the far depth. Its colours follow the rotated ray, while the sun follows the
 * unrotated one.
 */
#include "platform/render/shaders.h"

namespace brack::shaders {

// The lit shaders come in variants, one per set of features a draw needs
// (see lit_variant_defines): TEXTURED lays on a surface picture, SHADOWED
// reads the sun's shadow map, FOG is 0 (none), 1 (exponential) or 2 (squared).
// The software rasterizer works every branch for every pixel, so a feature a
// part does not have is left out of its program rather than switched off.
// INSTANCED draws many parts of one mesh in one call: each part's model and
// normal matrices and colour come in as attributes of its instance.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
#ifdef INSTANCED
layout(location = 2) in mat4 a_model;
layout(location = 6) in mat3 a_normal_matrix;
layout(location = 9) in vec4 a_color;
flat out vec4 v_color;
#define MODEL a_model
#define NORMAL_MATRIX a_normal_matrix
#else
uniform mat4 u_model;
uniform mat3 u_normal_matrix;
#define MODEL u_model
#define NORMAL_MATRIX u_normal_matrix
#endif
uniform mat4 u_view_proj;
out vec3 v_world;
out vec3 v_normal;
#ifdef SHADOWED
uniform mat4 u_shadow_matrix;
out vec4 v_shadow;
#endif
void main() {
#ifdef INSTANCED
  v_color = a_color;
#endif
  vec4 world = MODEL * vec4(a_position, 1.0);
  v_world = world.xyz;
  v_normal = normalize(NORMAL_MATRIX * a_normal);
#ifdef SHADOWED
  // Pushing the lookup out along the normal keeps lit slopes free of acne.
  v_shadow = u_shadow_matrix * vec4(world.xyz + v_normal * 0.04, 1.0);
#endif
  gl_Position = u_view_proj * world;
}
)";

// Shades in a fixed order: albedo, shadowed diffuse, ambient, rim, shoulder, then fog, which comes
// last so the shoulder never alters the fog colour. u_to_light is not normalized here, so it must
// arrive with unit length. u_shadow_matrix must map into 0..1, since lit_fraction treats anything
// outside as fully lit. Its four taps are averaged: with two of them lit and a strength of 0.6,
// the result is 1 - 0.6 * 0.5 = 0.7. Only diffuse is scaled, and surfaces facing away skip the
// lookups. In the shoulder, a channel of 1.0 comes out near 0.945, and none passes 1.
const char* const kLitFragment = R"(
in vec3 v_world;
in vec3 v_normal;
#ifdef INSTANCED
flat in vec4 v_color;
#define COLOR v_color
#else
uniform vec4 u_color;
#define COLOR u_color
#endif
uniform vec3 u_to_light;
uniform vec3 u_light_color;
uniform vec3 u_ambient;
uniform vec3 u_camera_pos;
out vec4 frag_color;

#ifdef SHADOWED
in vec4 v_shadow;
uniform float u_shadow_strength;
uniform float u_shadow_bias;
uniform float u_shadow_texel;
uniform sampler2DShadow u_shadow_map;

float lit_fraction() {
  vec3 p = v_shadow.xyz / v_shadow.w;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float z = p.z - u_shadow_bias;
  float sum = 0.0;
  sum += texture(u_shadow_map, vec3(p.xy + vec2(-0.5, -0.5) * u_shadow_texel, z));
  sum += texture(u_shadow_map, vec3(p.xy + vec2(0.5, -0.5) * u_shadow_texel, z));
  sum += texture(u_shadow_map, vec3(p.xy + vec2(-0.5, 0.5) * u_shadow_texel, z));
  sum += texture(u_shadow_map, vec3(p.xy + vec2(0.5, 0.5) * u_shadow_texel, z));
  return 1.0 - u_shadow_strength * (1.0 - sum * 0.25);
}
#endif

#ifdef TEXTURED
uniform sampler2D u_detail;
uniform float u_detail_scale;

// The surface picture, laid on from the three world planes and blended by
// the normal, so parts need no texture coordinates. A mid-grey texel keeps
// the part's colour. Flat ground (every normal straight up or down) weighs
// the ground plane's lookup 1 and the others 0, so it takes that one alone.
vec3 detail(vec3 n) {
  vec3 p = v_world / u_detail_scale;
#ifdef FLAT
  vec3 t = texture(u_detail, p.xz).rgb;
#else
  vec3 w = n * n;
  w *= w;
  w /= (w.x + w.y + w.z);
  vec3 t = texture(u_detail, p.zy).rgb * w.x + texture(u_detail, p.xz).rgb * w.y +
           texture(u_detail, p.xy).rgb * w.z;
#endif
  return t * 2.0;
}
#endif

#if FOG != 0
uniform float u_fog_density;
uniform vec3 u_fog_color;
#endif

void main() {
  vec3 n = normalize(v_normal);
  if (!gl_FrontFacing) n = -n;
  vec3 albedo = COLOR.rgb;
#ifdef TEXTURED
  albedo *= detail(n);
#endif
  float diffuse = max(dot(n, u_to_light), 0.0);
#ifdef SHADOWED
  if (diffuse > 0.0) diffuse *= lit_fraction();
#endif
  // A touch of sky-versus-ground on the ambient term keeps unlit sides readable.
  vec3 ambient = u_ambient * (0.8 + 0.2 * n.y);
  vec3 color = albedo * (ambient + u_light_color * diffuse);
  vec3 to_eye = u_camera_pos - v_world;
  float dist = length(to_eye);
  // Rim light on upright surfaces: a figure standing on the ground keeps an
  // edge brighter than the ground behind it, lit or in shade. Flat ground
  // (normal up) gets none.
  float upright = 1.0 - abs(n.y);
  float facing = max(dot(n, to_eye / max(dist, 1e-4)), 0.0);
  float away = 1.0 - facing;
  float rim = away * away * away * upright;
  color += rim * 0.35 * (u_ambient + 0.5 * u_light_color) * (0.35 + albedo);
  // A soft shoulder instead of a hard clip: sunlit sand and whitewash keep
  // their grain, and a flash (colours above 1) still burns near white.
  vec3 over = max(color - 0.85, 0.0);
  color = min(color, 0.85) + 0.15 * (1.0 - exp(-over / 0.15));
#if FOG != 0
  // Upright things (figures, vehicles, walls) see the haze a fifth thinner
  // than the ground they stand on, so they stay apart from it at range;
  // far enough away everything still fades into the fog.
  float d = dist * u_fog_density * (1.0 - 0.2 * upright);
#if FOG == 1
  float f = exp(-d);
#else
  float f = exp(-d * d);
#endif
  color = mix(u_fog_color, color, clamp(f, 0.0, 1.0));
#endif
  frag_color = vec4(color, COLOR.a);
}
)";

// Attribute locations 0 and 2 match kLitVertex, so one vertex and instance layout can feed both
// programs; change them together. A mat4 attribute takes four locations, 2 to 5, which is why the
// lit shader's normal matrix starts at 6 and, being three columns wide, leaves 9 for the colour.
// The brackets make this two matrix-by-vector products; without them GLSL would multiply the two
// matrices first, for every vertex. The position is not pushed along the normal: kLitVertex
// applies that offset only to its shadow lookup, so the depth written here is that of the real
// surface.
const char* const kDepthVertex = R"(
layout(location = 0) in vec3 a_position;
#ifdef INSTANCED
layout(location = 2) in mat4 a_model;
#define MODEL a_model
#else
uniform mat4 u_model;
#define MODEL u_model
#endif
uniform mat4 u_view_proj;
void main() { gl_Position = u_view_proj * (MODEL * vec4(a_position, 1.0)); }
)";

// The white output carries no information; what counts is the depth, which the pipeline takes from
// gl_Position because gl_FragDepth is not written. Nothing is discarded and no colour or alpha is
// read, so a part drawn through this pair writes depth over its whole shape, however transparent
// its colour is in the lit pass. It declares no inputs, so the same text links with kDepthVertex
// whether or not INSTANCED is defined.
const char* const kDepthFragment = R"(
out vec4 frag_color;
void main() { frag_color = vec4(1.0); }
)";

// One triangle over the viewport; the view ray is linear in screen space, so
// the interpolated direction is exact.
const char* const kSkyVertex = R"(
uniform vec3 u_right;
uniform vec3 u_up;
uniform vec3 u_forward;
uniform float u_rotation;
out vec3 v_dir;
out vec3 v_sky_dir;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  v_dir = u_forward + u_right * p.x + u_up * p.y;
  // The sky turned by its rotation: a rotation is linear, so turning the
  // corners' rays turns every pixel's.
  float c = cos(u_rotation), s = sin(u_rotation);
  v_sky_dir = vec3(c * v_dir.x - s * v_dir.z, v_dir.y, s * v_dir.x + c * v_dir.z);
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The sky comes in variants too, by SKY: 0 the gradient alone, 1 the
// gradient with clouds, 2 a panorama picture, 3 the baked cube; BAKE draws a
// face of that cube (the sky's own colours, without the sun or the exposure).
const char* const kSkyFragment = R"(
in vec3 v_dir;
in vec3 v_sky_dir;
uniform vec3 u_top;
uniform vec3 u_horizon;
uniform vec3 u_bottom;
uniform float u_exposure;
uniform float u_clouds;
uniform sampler2D u_panorama;
uniform samplerCube u_baked;
uniform vec3 u_to_sun;
uniform vec3 u_sun_color;
out vec4 frag_color;

#if SKY == 1
float hash(vec2 p) {
  p = fract(p * vec2(123.34, 456.21));
  p += dot(p, p + 45.32);
  return fract(p.x * p.y);
}
float noise(vec2 p) {
  vec2 i = floor(p);
  vec2 f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  float a = hash(i), b = hash(i + vec2(1.0, 0.0));
  float c = hash(i + vec2(0.0, 1.0)), d = hash(i + vec2(1.0, 1.0));
  return mix(mix(a, b, f.x), mix(c, d, f.x), f.y);
}
float fbm(vec2 p) {
  float v = 0.0, a = 0.5;
  for (int i = 0; i < 4; ++i) { v += a * noise(p); p = p * 2.03 + 17.0; a *= 0.5; }
  return v;
}
#endif

void main() {
  vec3 dir = normalize(v_sky_dir);
#if SKY == 3
  vec3 color = texture(u_baked, dir).rgb;
#elif SKY == 2
  float u = atan(dir.x, dir.z) * 0.15915494 + 0.5;
  float v = acos(clamp(dir.y, -1.0, 1.0)) * 0.31830989;
  vec3 color = texture(u_panorama, vec2(u, v)).rgb;
#else
  float y = dir.y;
  vec3 color = y >= 0.0 ? mix(u_horizon, u_top, pow(y, 0.6)) : mix(u_horizon, u_bottom, pow(-y, 0.35));
#if SKY == 1
  if (y > 0.0) {
    vec2 uv = dir.xz / (y + 0.12) * 1.5;
    float n = fbm(uv);
    float cover = smoothstep(1.0 - u_clouds, 1.0 - u_clouds + 0.35, n);
    vec3 cloud = mix(u_horizon, vec3(1.0), 0.7);
    color = mix(color, cloud, cover * smoothstep(0.0, 0.15, y));
  }
#endif
#endif
#ifdef BAKE
  frag_color = vec4(color, 1.0);
#else
  float sun = max(dot(normalize(v_dir), u_to_sun), 0.0);
  color += u_sun_color * (pow(sun, 900.0) * 2.0 + pow(sun, 12.0) * 0.12);
  frag_color = vec4(color * u_exposure, 1.0);
#endif
}
)";

}  // namespace brack::shaders
