#pragma once

namespace zeno {

class ContentPack;

// The racers of the content pack: the "Player", "Opponent", "Boss" and "TreasureBoss" pawn
// templates (each a kinematic body with a trigger-sensing collider, the graphics pivot and holder,
// the info point and the effects holder with its trail), the default vehicle "Skateboard" and the
// default rider "Stickman", built from primitives. The pawns take their vehicle and rider from the
// registry when they start.
void RegisterPawnTemplates(ContentPack& pack);

}  // namespace zeno
