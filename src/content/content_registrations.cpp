#include "content/content_registrations.h"

#include "content/content_pack.h"

namespace zeno {

void RegisterAllContent(ContentPack& /*pack*/) {
  // Areas add their registration calls here, one line each, e.g. RegisterTrackKit(pack);
}

}  // namespace zeno
