#include "content/content_registrations.h"

#include "content/content_pack.h"
#include "content/track_kit.h"

namespace zeno {

void RegisterAllContent(ContentPack& pack) {
  // Areas add their registration calls here, one line each, e.g. RegisterTrackKit(pack);
  RegisterTrackKit(pack);
}

}  // namespace zeno
