#pragma once

#include <GLES3/gl3.h>

#include <string>

namespace zeno::gl {

// A linked program and the uniform locations the renderer sets.
struct Program {
  GLuint id = 0;
  GLint model = -1, normalMatrix = -1, viewProjection = -1;
  GLint cameraPosition = -1, cameraForward = -1, cameraUp = -1, curvature = -1;
  GLint color = -1, mainTex = -1, visibility = -1, grayscale = -1, flat = -1;
  GLint lightDirection = -1, lightColor = -1, ambient = -1;
  GLint fogStart = -1, fogScale = -1, useFog = -1;
  GLint skyTop = -1, skyBottom = -1, skyTex = -1;
  GLint screenSize = -1, alphaTexture = -1;
};

// Mesh draws untextured surfaces (vertex colour x tint); TexturedMesh also samples "_MainTex". The
// ...UnderSkyTexture versions fog into the sky tinted by "_SkyTexture", as TexturedSky draws it.
enum class ProgramKind {
  Mesh,
  TexturedMesh,
  MeshUnderSkyTexture,
  TexturedMeshUnderSkyTexture,
  Sky,
  TexturedSky,
  Screen,
  ScreenPlain
};

// Compiles one of the built-in programs from GLSL ES 3.00 source. On a desktop core context the
// same source is compiled as GLSL 3.30. Returns a program with id 0 (and logs why) on failure.
Program BuildProgram(ProgramKind kind, bool desktop);
void DestroyProgram(Program& program);

}  // namespace zeno::gl
