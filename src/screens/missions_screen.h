#pragma once

#include "screens/menu_screen.h"

namespace zeno {

// A screen of missions still to come: it opens and closes like any other and does nothing else.
class MissionsScreen : public MenuScreen {};

}  // namespace zeno
