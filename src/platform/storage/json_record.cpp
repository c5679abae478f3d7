#include "platform/storage/json_record.h"

namespace zeno::json {

Json Parse(std::string_view text, std::string_view what) {
  Json document = Json::parse(text, nullptr, false);
  if (document.is_discarded()) log::Error("{}: not valid JSON", what);
  return document;
}

}  // namespace zeno::json
