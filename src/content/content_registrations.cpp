#include "content/content_registrations.h"

#include "content/content_pack.h"
#include "content/effect_kit.h"
#include "content/item_catalogue.h"
#include "content/opponent_kit.h"
#include "content/pawn_templates.h"
#include "content/pickup_kit.h"
#include "content/sound_kit.h"
#include "content/track_kit.h"

namespace zeno {

void RegisterAllContent(ContentPack& pack) {
  // Areas add their registration calls here, one line each, e.g. RegisterTrackKit(pack);
  RegisterTrackKit(pack);
  RegisterPawnTemplates(pack);
  RegisterOpponentKit(pack);
  RegisterPickupKit(pack);
  RegisterSoundKit(pack);
  EffectKit::Register(pack);
  ItemCatalogue::Register(pack);
}

}  // namespace zeno
