/*
 * Holds the GLSL source of the mesh, sky and screen programs and builds linked programs from it.
 * BuildProgram assembles each stage from a version and precision header, the defines that select a
 * variant, and a body shared between variants. It then compiles both stages, links them and looks
 * up the uniform locations. One Program struct serves every kind, because a uniform the variant
 * lacks gets location -1, which glUniform calls ignore. The context must be current throughout,
 * and the caller releases the result with DestroyProgram.
 */
#include "platform/backends/gl/gl_shaders.h"

#include <vector>

#include "platform/log/log.h"

namespace zeno::gl {
namespace {

// The sky: a vertical gradient over the view, tinted by the sky texture where there is one (its own
// program: a software rasteriser runs both sides of a branch, and the texture read in every vertex
// would cost all the others as much). Fogged geometry fades into the same colour, so it melts into
// the sky behind it. `uv` runs 0..1 over the camera's view.
constexpr const char* SKY_FUNCTION = R"(
uniform vec4 uSkyTop;
uniform vec4 uSkyBottom;
#ifdef SKY_TEXTURE
uniform sampler2D uSkyTex;
#endif
vec3 skyColorAt(vec2 uv) {
  vec3 c = mix(uSkyBottom.rgb, uSkyTop.rgb, uv.y);
#ifdef SKY_TEXTURE
  c *= textureLod(uSkyTex, clamp(uv, 0.0, 1.0), 0.0).rgb;
#endif
  return c;
}
)";

// Lighting, tint, fog and even the sky colour behind the fog are worked out per vertex: on a
// software rasteriser nearly all the cost of a frame is per pixel, and a fragment shader that only
// passes on its colour takes the rasteriser's fastest path. Fogged triangles are far away and small
// on screen, so the sky colour at their corners matches the sky around them.
constexpr const char* MESH_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform vec3 uCameraUp;
uniform float uCurvature;
uniform vec4 uColor;
uniform float uVisibility;
uniform float uGrayscale;
uniform float uFlat;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uFogStart;
uniform float uFogScale;
uniform float uUseFog;
out vec4 vColor;
#ifdef TEXTURED
out vec2 vUv;
out vec3 vSky;
out float vFog;
#endif
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec3 offset = world.xyz - uCameraPosition;
  // The curved world: geometry sinks below the view by curvature x (distance ahead)^2.
  float ahead = dot(offset, uCameraForward);
  world.xyz -= uCameraUp * (uCurvature * ahead * ahead);
  gl_Position = uViewProjection * world;
#ifdef TEXTURED
  vUv = aUv;
  vSky = vec3(0.0);
  vFog = 0.0;
#endif
  if (uFlat > 0.5) {
    vColor = uColor;
    return;
  }
  vec4 base = aColor * uColor;
  // Light both faces: turn the normal towards the viewer, whatever way the mesh was wound.
  vec3 n = normalize(uNormalMatrix * aNormal);
  if (dot(n, offset) > 0.0) n = -n;
  float diffuse = max(dot(n, -uLightDirection), 0.0);
  vec3 lit = base.rgb * (uAmbient + uLightColor * diffuse);
  float fog = uUseFog * clamp((length(offset) - uFogStart) * uFogScale, 0.0, 1.0);
  vec2 screen = clamp(gl_Position.xy / max(gl_Position.w, 0.0001) * 0.5 + 0.5, 0.0, 1.0);
  vec3 sky = skyColorAt(screen);
#ifdef TEXTURED
  vSky = sky;
  vFog = fog;
  vColor = vec4(lit, base.a * uVisibility);
#else
  lit = mix(lit, vec3(dot(lit, vec3(0.299, 0.587, 0.114))), uGrayscale);
  vColor = vec4(mix(lit, sky, fog), base.a * uVisibility);
#endif
}
)";

// The order matters when textured: the texel is tinted by the lit colour, then greyed, then
// fogged, so the sky colour in the fog is not greyed. With vFog at 0.25 the result is three
// quarters surface and one quarter sky. The untextured variant did all of this per vertex and only
// passes its colour on.
constexpr const char* MESH_FRAGMENT = R"(
in vec4 vColor;
#ifdef TEXTURED
in vec2 vUv;
in vec3 vSky;
in float vFog;
uniform sampler2D uMainTex;
// Shared with the vertex stage, so it must have the same precision there.
uniform highp float uGrayscale;
#endif
out vec4 fragColor;
void main() {
#ifdef TEXTURED
  vec4 c = vColor * texture(uMainTex, vUv);
  c.rgb = mix(c.rgb, vec3(dot(c.rgb, vec3(0.299, 0.587, 0.114))), uGrayscale);
  fragColor = vec4(mix(c.rgb, vSky, vFog), c.a);
#else
  fragColor = vColor;
#endif
}
)";

// Drawn after the opaque geometry at the far plane, so only the pixels nothing covers are shaded.
// The gradient is linear in screen height, so the corners' colours interpolate to it exactly.
constexpr const char* SKY_VERTEX = R"(
const vec2 CORNERS[3] = vec2[3](vec2(-1.0, -1.0), vec2(3.0, -1.0), vec2(-1.0, 3.0));
out vec3 vColor;
out vec2 vUv;
void main() {
  vec2 corner = CORNERS[gl_VertexID];
  vUv = corner * 0.5 + 0.5;
  vColor = mix(uSkyBottom.rgb, uSkyTop.rgb, vUv.y);
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// The single triangle reaches beyond the view, so its top corner has vUv.y = 2 and an extrapolated
// colour. With 0.2 at the bottom and 0.6 at the top, that corner gets 1.0, and the view's top
// edge, halfway up, interpolates back to 0.6. The texture is multiplied in per pixel, as it need
// not vary linearly.
constexpr const char* SKY_FRAGMENT = R"(
in vec3 vColor;
in vec2 vUv;
#ifdef SKY_TEXTURE
uniform sampler2D uSkyTex;
#endif
out vec4 fragColor;
void main() {
#ifdef SKY_TEXTURE
  fragColor = vec4(vColor * texture(uSkyTex, clamp(vUv, 0.0, 1.0)).rgb, 1.0);
#else
  fragColor = vec4(vColor, 1.0);
#endif
}
)";

// Positions are in the units of uScreenSize with the origin at the bottom left. With a width of
// 540, x = 0 maps to -1, 270 to 0 and 540 to 1. Y is not flipped, and neither component of
// uScreenSize may be zero.
constexpr const char* SCREEN_VERTEX = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aEdge;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
out float vEdge;
void main() {
  vUv = aUv;
  vColor = aColor;
  vEdge = aEdge;
  gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// uAlphaTexture selects how the texture is read: 0 takes its full colour, 1 takes red as coverage,
// 2 takes red as a distance. The thresholds lie between those values. In a distance field, a lower
// vEdge widens the shape, since smaller distances then count as inside. With fwidth at 0.1 and
// vEdge at 0.5, w is 0.07 and alpha rises from 0.43 to 0.57. The floor of 1e-4 keeps the two
// smoothstep edges apart where the field is flat, as equal edges are undefined.
constexpr const char* SCREEN_FRAGMENT = R"(
in vec2 vUv;
in vec4 vColor;
in float vEdge;
uniform sampler2D uMainTex;
uniform float uAlphaTexture;
out vec4 fragColor;
void main() {
#ifdef PLAIN
  // Untextured: reading a texture is most of what a software rasteriser pays for a UI pixel.
  fragColor = vColor;
#else
  vec4 t = texture(uMainTex, vUv);
  if (uAlphaTexture > 1.5) {
    // Distance field: the edge sits at vEdge (0.5 on the shape); a one-pixel ramp keeps it smooth
    // at every size.
    float w = max(fwidth(t.r) * 0.7, 1e-4);
    t = vec4(1.0, 1.0, 1.0, smoothstep(vEdge - w, vEdge + w, t.r));
  } else if (uAlphaTexture > 0.5) {
    t = vec4(1.0, 1.0, 1.0, t.r);
  }
  fragColor = vColor * t;
#endif
}
)";

// The version directive must come before any other code, so defines and bodies are appended after
// this header. GLSL ES has no default float precision in fragment shaders, so one has to be
// stated; desktop GLSL accepts the statement without effect.
std::string Header(bool desktop, bool fragment) {
  std::string h = desktop ? "#version 330 core\n" : "#version 300 es\n";
  h += fragment ? "precision mediump float;\n" : "precision highp float;\n";
  return h;
}

// Returns 0 on failure, after logging and deleting the shader object. The label only names the
// program in the log.
GLuint Compile(GLenum stage, const std::string& source, const char* label) {
  GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // The reported length includes the terminator and is 0 when there is no log. Keeping at least
  // one zeroed char makes info a valid empty string in that case.
  std::vector<char> info(static_cast<size_t>(length > 1 ? length : 1));
  glGetShaderInfoLog(shader, static_cast<GLsizei>(info.size()), nullptr, info.data());
  log::Error("The {} {} shader does not compile: {}", label,
             stage == GL_VERTEX_SHADER ? "vertex" : "fragment", info.data());
  glDeleteShader(shader);
  return 0;
}

}  // namespace

Program BuildProgram(ProgramKind kind, bool desktop) {
  std::string vertex = Header(desktop, false);
  std::string fragment = Header(desktop, true);
  const char* label = "mesh";
  switch (kind) {
    case ProgramKind::Mesh:
    case ProgramKind::TexturedMesh:
    case ProgramKind::MeshUnderSkyTexture:
    case ProgramKind::TexturedMeshUnderSkyTexture: {
      // Two independent choices give the four mesh variants; TexturedMeshUnderSkyTexture sets
      // both.
      const bool textured =
          kind == ProgramKind::TexturedMesh || kind == ProgramKind::TexturedMeshUnderSkyTexture;
      const bool skyTexture =
          kind == ProgramKind::MeshUnderSkyTexture || kind == ProgramKind::TexturedMeshUnderSkyTexture;
      label = textured ? "textured mesh" : "mesh";
      std::string defines =
          std::string(textured ? "#define TEXTURED 1\n" : "") + (skyTexture ? "#define SKY_TEXTURE 1\n" : "");
      // The defines must precede the bodies that test them, and SKY_FUNCTION must precede
      // MESH_VERTEX, which calls skyColorAt. The fragment stage gets the same defines, so its
      // inputs match the vertex outputs.
      vertex += defines + SKY_FUNCTION + MESH_VERTEX;
      fragment += defines + MESH_FRAGMENT;
      break;
    }
    case ProgramKind::Sky:
      label = "sky";
      // SKY_VERTEX never calls skyColorAt, but it needs the uSkyTop and uSkyBottom declarations
      // that come with it.
      vertex += std::string(SKY_FUNCTION) + SKY_VERTEX;
      fragment += SKY_FRAGMENT;
      break;
    case ProgramKind::TexturedSky:
      label = "textured sky";
      vertex += std::string("#define SKY_TEXTURE 1\n") + SKY_FUNCTION + SKY_VERTEX;
      fragment += std::string("#define SKY_TEXTURE 1\n") + SKY_FRAGMENT;
      break;
    case ProgramKind::Screen:
      label = "screen";
      vertex += SCREEN_VERTEX;
      fragment += SCREEN_FRAGMENT;
      break;
    case ProgramKind::ScreenPlain:
      label = "plain screen";
      vertex += SCREEN_VERTEX;
      // Only the fragment stage changes. Without the texture read, uMainTex and uAlphaTexture are
      // not active, so their locations come back as -1.
      fragment += std::string("#define PLAIN 1\n") + SCREEN_FRAGMENT;
      break;
  }
  Program p;
  GLuint vs = Compile(GL_VERTEX_SHADER, vertex, label);
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, label);
  // Both stages are compiled before this check, so errors in both are logged in one go.
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return p;
  }
  p.id = glCreateProgram();
  glAttachShader(p.id, vs);
  glAttachShader(p.id, fs);
  glLinkProgram(p.id);
  // An attached shader is only marked for deletion here and goes away with the program, so both
  // the success and the failure path are covered.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
  if (!ok) {
    // A longer log is cut to 1023 characters plus the terminator.
    char info[1024] = {};
    glGetProgramInfoLog(p.id, sizeof(info), nullptr, info);
    log::Error("The {} shaders do not link: {}", label, info);
    glDeleteProgram(p.id);
    p.id = 0;
    return p;
  }
  // Locations are known only after a successful link, so a failed program keeps the -1 defaults.
  auto at = [&](const char* name) { return glGetUniformLocation(p.id, name); };
  p.model = at("uModel");
  p.normalMatrix = at("uNormalMatrix");
  p.viewProjection = at("uViewProjection");
  p.cameraPosition = at("uCameraPosition");
  p.cameraForward = at("uCameraForward");
  p.cameraUp = at("uCameraUp");
  p.curvature = at("uCurvature");
  p.color = at("uColor");
  p.mainTex = at("uMainTex");
  p.visibility = at("uVisibility");
  p.grayscale = at("uGrayscale");
  p.flat = at("uFlat");
  p.lightDirection = at("uLightDirection");
  p.lightColor = at("uLightColor");
  p.ambient = at("uAmbient");
  p.fogStart = at("uFogStart");
  p.fogScale = at("uFogScale");
  p.useFog = at("uUseFog");
  p.skyTop = at("uSkyTop");
  p.skyBottom = at("uSkyBottom");
  p.skyTex = at("uSkyTex");
  p.screenSize = at("uScreenSize");
  p.alphaTexture = at("uAlphaTexture");
  return p;
}

// Zeroing the id makes a second call harmless. The uniform locations keep their old values, so the
// id alone tells whether the program can be used.
void DestroyProgram(Program& program) {
  if (program.id) glDeleteProgram(program.id);
  program.id = 0;
}

}  // namespace zeno::gl
