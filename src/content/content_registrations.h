#pragma once

namespace zeno {

class ContentPack;

// Every area's content registration, in a fixed order so the registry lists come out the same on
// every run. Each area declares its own Register...(ContentPack&) here and lists it in the .cpp.
void RegisterAllContent(ContentPack& pack);

}  // namespace zeno
