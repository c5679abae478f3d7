#pragma once

namespace zeno {

class ContentPack;

// The opponents' share of the content pack: the team colours riders are painted in (the fallback
// list when the item data names none) and the leader's crown "crownPawnReward".
void RegisterOpponentKit(ContentPack& pack);

}  // namespace zeno
