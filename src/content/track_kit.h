#pragma once

namespace zeno {

class ContentPack;

// The whole track kit of the content pack: piece shapes and their skins, prop skins, contents and
// environments.
void RegisterTrackKit(ContentPack& pack);

}  // namespace zeno
