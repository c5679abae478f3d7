/*
 * Publishes the curvature as a global shader value on creation and zeroes it on destruction.
 */
#include "track/curved_world.h"

#include "platform/render/shader_globals.h"

namespace zeno {

void CurvedWorld::OnCreated() {
  ShaderGlobals::SetFloat("_WorldCurvature", curvature);
}

void CurvedWorld::OnDestroyed() {
  ShaderGlobals::SetFloat("_WorldCurvature", 0);
}

}  // namespace zeno
