/*
 * Keeps the one ShaderValues store behind the static setters and getters, built on first use.
 */
#include "platform/render/shader_globals.h"

namespace zeno {

ShaderValues& ShaderGlobals::values() {
  static ShaderValues globals;
  return globals;
}

}  // namespace zeno
