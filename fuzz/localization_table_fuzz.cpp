// Feeds arbitrary bytes to the reader of the text table and formats every text it yields, with and
// without arguments. Whatever the table holds, reading and formatting must not crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "localization/localization_args.h"
#include "localization/localization_list.h"
#include "localization/localization_manager.h"
#include "platform/log/log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zeno::log::SetConsoleLevel(zeno::log::Level::Error);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(bytes), size);
  const zeno::LocalizationList table = zeno::LocalizationList::Parse(text, "Localization.json");
  const zeno::LocalizationArgs args{"1", "12", std::nullopt, "a name"};
  for (const zeno::LocalizationItem& item : table.localizations) {
    for (const zeno::LanguageValue& translation : item.translations) {
      zeno::LocalizationManager::ParseString(translation.value);
      zeno::LocalizationManager::ParseString(translation.value, args);
    }
  }
  table.Languages();
  return 0;
}
