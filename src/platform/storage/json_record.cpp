#include "platform/storage/json_record.h"

namespace zeno::json {

template <class Document>
Document ParseDocument(std::string_view text, std::string_view what) {
  const Document discarded(Document::value_t::discarded);
  if (text.size() > MAX_DOCUMENT_BYTES) {
    log::Error("{}: too large ({} bytes, at most {})", what, text.size(), MAX_DOCUMENT_BYTES);
    return discarded;
  }
  // The callback sees each container open with the number of containers around it. Refusing one
  // makes the parser skip its contents without building them, so the input is still read in one
  // flat pass and the refused part never becomes a tree.
  bool tooDeep = false;
  auto limitDepth = [&tooDeep](int depth, typename Document::parse_event_t event, Document&) {
    using Event = typename Document::parse_event_t;
    if ((event == Event::object_start || event == Event::array_start) && depth >= MAX_DEPTH) {
      tooDeep = true;
      return false;
    }
    return true;
  };
  try {
    Document document = Document::parse(text, limitDepth, false);
    if (document.is_discarded()) {
      log::Error("{}: not valid JSON", what);
      return discarded;
    }
    if (tooDeep) {
      log::Error("{}: nested deeper than {} levels", what, MAX_DEPTH);
      return discarded;
    }
    return document;
  } catch (const std::exception& e) {
    log::Error("{}: could not be parsed ({})", what, e.what());
  }
  return discarded;
}

template Json ParseDocument<Json>(std::string_view, std::string_view);
template nlohmann::json ParseDocument<nlohmann::json>(std::string_view, std::string_view);

std::string Dump(const Json& document, int indent) {
  try {
    return document.dump(indent, ' ', false, Json::error_handler_t::replace);
  } catch (const std::exception& e) {
    log::Error("could not write a JSON document ({})", e.what());
  }
  return {};
}

}  // namespace zeno::json
