#include "platform/storage/json_record.h"

namespace zeno::json {

Json Parse(std::string_view text, std::string_view what) {
  try {
    Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded()) log::Error("{}: not valid JSON", what);
    return document;
  } catch (const std::exception& e) {
    log::Error("{}: could not be parsed ({})", what, e.what());
  }
  return Json(Json::value_t::discarded);
}

std::string Dump(const Json& document, int indent) {
  try {
    return document.dump(indent, ' ', false, Json::error_handler_t::replace);
  } catch (const std::exception& e) {
    log::Error("could not write a JSON document ({})", e.what());
  }
  return {};
}

}  // namespace zeno::json
