#pragma once

namespace zeno {

// What an emote template carries: the id the riders' animation plays on winning.
class PlayerEmote {
 public:
  int emoteId = 0;
};

}  // namespace zeno
