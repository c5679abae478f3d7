#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/log/log.h"

// Tolerant JSON records. A record type lists its fields once, in declaration order, in a member
//   template <class V> void VisitFields(V&& visit) { ZENO_FIELD(coins); ZENO_FIELD(gems); }
// Writing follows that order (nlohmann::ordered_json keeps it), reading keeps the
// default of any field whose key is missing, logs and keeps the default of a field of the wrong type,
// and ignores unknown keys. Fields may themselves be records or vectors of records.
namespace zeno::json {

using Json = nlohmann::ordered_json;

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// A type that lists its fields with VisitFields.
template <class T>
concept Record = requires(T& record) {
  record.VisitFields([](std::string_view, auto&) {});
};

template <class T>
struct IsRecordVector : std::false_type {};
template <Record T, class A>
struct IsRecordVector<std::vector<T, A>> : std::true_type {};

// Whether `value` is a whole number that an integer of type T holds exactly.
template <class T>
bool FitsInteger(const Json& value) {
  using Limits = std::numeric_limits<T>;
  if (value.is_number_unsigned()) {
    return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(Limits::max());
  }
  if (value.is_number_integer()) {
    auto number = value.get<std::int64_t>();
    if (number < 0) return Limits::is_signed && number >= static_cast<std::int64_t>(Limits::min());
    return static_cast<std::uint64_t>(number) <= static_cast<std::uint64_t>(Limits::max());
  }
  if (!value.is_number_float()) return false;
  double number = value.get<double>();
  // 2^63 bounds the exact conversion to int64 below; a fraction or a non-finite value is no integer.
  constexpr double LIMIT = 9223372036854775808.0;
  if (!std::isfinite(number) || number != std::trunc(number) || number < -LIMIT || number >= LIMIT)
    return false;
  return FitsInteger<T>(Json(static_cast<std::int64_t>(number)));
}

// Whether `value` holds something a field of type T can take without loss of meaning.
template <class T>
bool Fits(const Json& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return value.is_boolean();
  } else if constexpr (std::is_enum_v<T>) {
    return FitsInteger<std::underlying_type_t<T>>(value);
  } else if constexpr (std::is_integral_v<T>) {
    return FitsInteger<T>(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    return value.is_number();
  } else if constexpr (std::is_same_v<T, std::string>) {
    return value.is_string();
  } else if constexpr (IsVector<T>::value) {
    if (!value.is_array()) return false;
    for (const auto& element : value)
      if (!Fits<typename T::value_type>(element)) return false;
    return true;
  } else {
    return value.is_object();
  }
}

// Converts a value that Fits<T>; whole numbers stored as floats are taken exactly.
template <class T>
T ToInteger(const Json& value) {
  if (value.is_number_unsigned()) return static_cast<T>(value.get<std::uint64_t>());
  if (value.is_number_integer()) return static_cast<T>(value.get<std::int64_t>());
  return static_cast<T>(static_cast<std::int64_t>(value.get<double>()));
}

inline std::string_view Separator(std::string_view context) {
  return context.empty() ? "" : ": ";
}

// Reads one field. Returns true when the key was present and taken.
template <class T>
bool ReadField(const Json& object, std::string_view key, T& field, std::string_view context = {}) {
  auto it = object.find(key);
  if (it == object.end()) return false;
  if (!Fits<T>(*it)) {
    log::Error("{}{}\"{}\" has the wrong type ({}); keeping the default", context, Separator(context), key,
               it->type_name());
    return false;
  }
  try {
    if constexpr (std::is_enum_v<T>) {
      field = static_cast<T>(ToInteger<std::underlying_type_t<T>>(*it));
    } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
      field = ToInteger<T>(*it);
    } else if constexpr (std::is_floating_point_v<T>) {
      field = static_cast<T>(it->template get<double>());
    } else {
      it->get_to(field);
    }
  } catch (const std::exception& e) {
    log::Error("{}{}\"{}\" could not be read ({}); keeping the default", context, Separator(context), key,
               e.what());
    return false;
  }
  return true;
}

template <class T>
void WriteField(Json& object, std::string_view key, const T& field) {
  if constexpr (std::is_enum_v<T>) {
    object[std::string(key)] = static_cast<long long>(field);
  } else {
    object[std::string(key)] = field;
  }
}

template <Record R>
Json WriteRecord(const R& record);

// The JSON of one field value: records become objects, vectors of records arrays of objects.
template <class T>
Json WriteValue(const T& field) {
  if constexpr (Record<T>) {
    return WriteRecord(field);
  } else if constexpr (IsRecordVector<T>::value) {
    Json array = Json::array();
    for (const auto& element : field)
      array.push_back(WriteRecord(element));
    return array;
  } else if constexpr (std::is_enum_v<T>) {
    return Json(static_cast<long long>(field));
  } else {
    return Json(field);
  }
}

// Writes every field of a record in its declared order.
template <Record R>
Json WriteRecord(const R& record) {
  Json out = Json::object();
  // VisitFields serves reading and writing alike, so it is not const; writing only reads the fields.
  const_cast<R&>(record).VisitFields(
      [&out](std::string_view key, const auto& field) { out[std::string(key)] = WriteValue(field); });
  return out;
}

template <Record R>
bool ReadRecord(const Json& in, R& record, std::string_view context);

// Reads an array of records element by element: an element that is not an object is logged and
// skipped, bad fields inside an element keep their defaults. A non-array keeps the whole default.
template <Record T, class A>
void ReadRecordVector(const Json& object, std::string_view key, std::vector<T, A>& field,
                      std::string_view context) {
  auto it = object.find(key);
  if (it == object.end()) return;
  if (!it->is_array()) {
    log::Error("{}{}\"{}\" has the wrong type ({}); keeping the default", context, Separator(context), key,
               it->type_name());
    return;
  }
  std::vector<T, A> elements;
  elements.reserve(it->size());
  for (std::size_t index = 0; index < it->size(); ++index) {
    std::string where = fmt::format("{}{}{}[{}]", context, context.empty() ? "" : ".", key, index);
    T element{};
    if (ReadRecord((*it)[index], element, where)) elements.push_back(std::move(element));
  }
  field = std::move(elements);
}

// Reads a record tolerantly; returns false (after logging) when `in` is not an object at all.
template <Record R>
bool ReadRecord(const Json& in, R& record, std::string_view context) {
  if (!in.is_object()) {
    log::Error("{}: expected a JSON object, found {}", context, in.type_name());
    return false;
  }
  record.VisitFields([&](std::string_view key, auto& field) {
    using Field = std::remove_cvref_t<decltype(field)>;
    if constexpr (Record<Field>) {
      auto it = in.find(key);
      if (it == in.end()) return;
      std::string where = fmt::format("{}{}{}", context, context.empty() ? "" : ".", key);
      ReadRecord(*it, field, where);
    } else if constexpr (IsRecordVector<Field>::value) {
      ReadRecordVector(in, key, field, context);
    } else {
      ReadField(in, key, field, context);
    }
  });
  return true;
}

// Every document the game reads from outside (saves, settings, configuration, tables, lists) is
// bounded: deeper nesting would exhaust the stack in the library's recursive copy, compare and dump,
// and no real file comes near either limit.
inline constexpr int MAX_DEPTH = 256;
inline constexpr std::size_t MAX_DOCUMENT_BYTES = std::size_t{8} << 20;

// Parses text into a document; on failure (not JSON, nested deeper than MAX_DEPTH, longer than
// MAX_DOCUMENT_BYTES) logs `what` with the reason and returns a discarded value. The depth is
// checked while parsing, so no deep tree is ever built. Never throws. Document is Json or
// nlohmann::json.
template <class Document>
Document ParseDocument(std::string_view text, std::string_view what);

inline Json Parse(std::string_view text, std::string_view what) {
  return ParseDocument<Json>(text, what);
}

// The text of a document (indented by `indent`, or compact when negative). Never throws: invalid
// UTF-8 in strings is replaced rather than refused.
std::string Dump(const Json& document, int indent = 2);

}  // namespace zeno::json

// Names a field for VisitFields with its own identifier as the JSON key.
#define ZENO_FIELD(field) visit(#field, field)
