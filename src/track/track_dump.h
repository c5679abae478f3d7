#pragma once

#include <string>

namespace zeno {

class Track;
class World;

// The level a built track plays, as one JSON object: its kind, rhythm, environment and variation
// names, length, every piece (shape, mirrored, roof, content name and type, main or continuation)
// and where the player, the start opponents and the hidden opponents were put (track coordinates).
// The same level always gives the same text.
std::string DumpTrackJson(const World& world);
std::string DumpTrackJson(const Track& track, const std::string& environmentName,
                          const std::string& variationName);

}  // namespace zeno
