#pragma once

namespace zeno {

class ContentPack;

// The pickups of the track: a spinning coin, a faceted gem, a chest key, the magnet (pickup and
// carried), the lightning bolt and the letters of the letter challenge.
void RegisterPickupKit(ContentPack& pack);

}  // namespace zeno
