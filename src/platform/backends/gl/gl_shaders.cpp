#include "platform/backends/gl/gl_shaders.h"

#include <vector>

#include "platform/log/log.h"

namespace zeno::gl {
namespace {

// The sky: a vertical gradient over the view, tinted by the sky texture. Mesh shaders fade into
// the same colour, so fogged geometry melts into the sky behind it.
constexpr const char* SKY_FUNCTION = R"(
uniform vec4 uSkyTop;
uniform vec4 uSkyBottom;
uniform sampler2D uSkyTex;
uniform float uUseSkyTex;
uniform vec2 uViewportOrigin;
uniform vec2 uViewportSize;
vec3 skyColor() {
  vec2 uv = clamp((gl_FragCoord.xy - uViewportOrigin) / uViewportSize, 0.0, 1.0);
  vec3 c = mix(uSkyBottom.rgb, uSkyTop.rgb, uv.y);
  if (uUseSkyTex > 0.5) c *= texture(uSkyTex, uv).rgb;
  return c;
}
)";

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
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vToCamera;
out float vDistance;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec3 offset = world.xyz - uCameraPosition;
  // The curved world: geometry sinks below the view by curvature x (distance ahead)^2.
  float ahead = dot(offset, uCameraForward);
  world.xyz -= uCameraUp * (uCurvature * ahead * ahead);
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv;
  vColor = aColor;
  vToCamera = uCameraPosition - world.xyz;
  vDistance = length(offset);
  gl_Position = uViewProjection * world;
}
)";

constexpr const char* MESH_FRAGMENT = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vToCamera;
in float vDistance;
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform float uVisibility;
uniform float uGrayscale;
uniform float uFlat;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uFogStart;
uniform float uFogEnd;
uniform float uUseFog;
out vec4 fragColor;
void main() {
  if (uFlat > 0.5) {
    fragColor = uColor;
    return;
  }
  vec4 base = vColor * uColor * texture(uMainTex, vUv);
  // Light both faces: turn the normal towards the viewer, whatever way the mesh was wound.
  vec3 n = normalize(vNormal);
  if (dot(n, vToCamera) < 0.0) n = -n;
  float diffuse = max(dot(n, -uLightDirection), 0.0);
  vec3 lit = base.rgb * (uAmbient + uLightColor * diffuse);
  float grey = dot(lit, vec3(0.299, 0.587, 0.114));
  lit = mix(lit, vec3(grey), uGrayscale);
  float fog = uUseFog * clamp((vDistance - uFogStart) / max(uFogEnd - uFogStart, 0.0001), 0.0, 1.0);
  fragColor = vec4(mix(lit, skyColor(), fog), base.a * uVisibility);
}
)";

constexpr const char* SKY_VERTEX = R"(
const vec2 CORNERS[3] = vec2[3](vec2(-1.0, -1.0), vec2(3.0, -1.0), vec2(-1.0, 3.0));
void main() { gl_Position = vec4(CORNERS[gl_VertexID], 0.0, 1.0); }
)";

constexpr const char* SKY_FRAGMENT = R"(
out vec4 fragColor;
void main() { fragColor = vec4(skyColor(), 1.0); }
)";

constexpr const char* SCREEN_VERTEX = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* SCREEN_FRAGMENT = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMainTex;
uniform float uAlphaTexture;
out vec4 fragColor;
void main() {
  vec4 t = texture(uMainTex, vUv);
  if (uAlphaTexture > 0.5) t = vec4(1.0, 1.0, 1.0, t.r);
  fragColor = vColor * t;
}
)";

std::string Header(bool desktop, bool fragment) {
  std::string h = desktop ? "#version 330 core\n" : "#version 300 es\n";
  h += fragment ? "precision mediump float;\n" : "precision highp float;\n";
  return h;
}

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
      vertex += MESH_VERTEX;
      fragment += std::string(SKY_FUNCTION) + MESH_FRAGMENT;
      break;
    case ProgramKind::Sky:
      label = "sky";
      vertex += SKY_VERTEX;
      fragment += std::string(SKY_FUNCTION) + SKY_FRAGMENT;
      break;
    case ProgramKind::Screen:
      label = "screen";
      vertex += SCREEN_VERTEX;
      fragment += SCREEN_FRAGMENT;
      break;
  }
  Program p;
  GLuint vs = Compile(GL_VERTEX_SHADER, vertex, label);
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, label);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return p;
  }
  p.id = glCreateProgram();
  glAttachShader(p.id, vs);
  glAttachShader(p.id, fs);
  glLinkProgram(p.id);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
  if (!ok) {
    char info[1024] = {};
    glGetProgramInfoLog(p.id, sizeof(info), nullptr, info);
    log::Error("The {} shaders do not link: {}", label, info);
    glDeleteProgram(p.id);
    p.id = 0;
    return p;
  }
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
  p.fogEnd = at("uFogEnd");
  p.useFog = at("uUseFog");
  p.skyTop = at("uSkyTop");
  p.skyBottom = at("uSkyBottom");
  p.skyTex = at("uSkyTex");
  p.useSkyTex = at("uUseSkyTex");
  p.viewportOrigin = at("uViewportOrigin");
  p.viewportSize = at("uViewportSize");
  p.screenSize = at("uScreenSize");
  p.alphaTexture = at("uAlphaTexture");
  return p;
}

void DestroyProgram(Program& program) {
  if (program.id) glDeleteProgram(program.id);
  program.id = 0;
}

}  // namespace zeno::gl
