#pragma once

// Where the data folder is only a working copy of some slower lasting storage (a page's files are
// kept in memory and copied to the browser's database), the copy is brought up to date after every
// completed write. Nothing needs doing where the files on disk are the lasting copy.
namespace zeno::storage {

// Asks for the lasting copy to catch up with the data folder as it is now. Returns at once: the
// copying goes on in the background, is coalesced with copies already under way, and a failure
// (the browser's storage quota) is logged and retried with the next write.
void UpdateLastingCopy();

}  // namespace zeno::storage
