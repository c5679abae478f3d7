#include <emscripten.h>

#include "platform/log/log.h"
#include "platform/storage/lasting_copy.h"

// The page's data folder is mounted on the browser's database (IDBFS) before the game starts. A
// copy to the database is one transaction, so a reload in the middle of it leaves the database as
// it was before; with whole-file writes renamed into place, every file in it is a whole version.

extern "C" {

// Called from the page's script when a copy failed.
EMSCRIPTEN_KEEPALIVE void zeno_storage_copy_failed(const char* reason) {
  zeno::log::Error(
      "The save could not be kept in the browser's storage ({}); it is kept in memory and "
      "written again with the next save",
      reason ? reason : "unknown error");
}

}  // extern "C"

// The copying itself is the page's script, which owns the mount.
// clang-format off
EM_JS(void, zeno_request_lasting_copy, (), {
  if (Module.zenoUpdateLastingCopy) Module.zenoUpdateLastingCopy();
});
// clang-format on

namespace zeno::storage {

void UpdateLastingCopy() {
  zeno_request_lasting_copy();
}

}  // namespace zeno::storage
