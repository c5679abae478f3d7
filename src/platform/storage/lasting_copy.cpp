#include "platform/storage/lasting_copy.h"

namespace zeno::storage {

// The files on disk are the lasting copy.
void UpdateLastingCopy() {}

}  // namespace zeno::storage
