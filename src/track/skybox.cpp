/*
 * Copies one sky's values into the global shader parameters, which hold a single sky at a time:
 * whichever Skybox ran Setup last is the one that shows.
 */
#include "track/skybox.h"

#include "platform/render/camera.h"
#include "platform/render/shader_globals.h"

namespace zeno {

void Skybox::Setup(Camera* camera) const {
  ShaderGlobals::SetFloat("_UseSkyFading", useSkyFading ? 1.0f : 0.0f);
  ShaderGlobals::SetColor("_SkyTopColor", topColor);
  ShaderGlobals::SetColor("_SkyBottomColor", bottomColor);
  ShaderGlobals::SetFloat("_FogStart", fogStart);
  ShaderGlobals::SetFloat("_FogEnd", fogEnd);
  ShaderGlobals::SetTexture("_SkyTexture", texture);
  if (camera) camera->SetFarClipPlane(fogEnd);
}

}  // namespace zeno
