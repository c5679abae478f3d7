#include "track/background_props.h"

#include "core/the.h"

namespace zeno {

void BackgroundProps::OnCreated() {
  The::backgroundProps = this;
}

}  // namespace zeno
