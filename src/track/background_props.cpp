#include "track/background_props.h"

#include "registry/the.h"

namespace zeno {

void BackgroundProps::OnCreated() {
  The::backgroundProps = this;
}

}  // namespace zeno
