/*
 * Adds one offset to the objects' current positions, so a second call moves them again.
 */
#include "screens/move_object_tool.h"

#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace zeno {

void MoveObjectTool::MoveObject() {
  for (const Ref<GameObject>& object : transforms)
    if (GameObject* o = object.get()) o->transform().SetPosition(o->transform().position() + moveAmount);
}

}  // namespace zeno
