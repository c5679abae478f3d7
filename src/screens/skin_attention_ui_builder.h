#pragma once

namespace zeno {

class SkinAttentionButton;
class UiRect;

// The main menu's attention button in its slot: a card with the offered item turning on its stage,
// a badge calling for a look, and the advert or price button under it. Hidden until an offer comes.
SkinAttentionButton& BuildSkinAttentionButton(UiRect& slot);

}  // namespace zeno
