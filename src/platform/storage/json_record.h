#pragma once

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
// and ignores unknown keys.
namespace zeno::json {

using Json = nlohmann::ordered_json;

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// Whether `value` holds something a field of type T can take without loss of meaning.
template <class T>
bool Fits(const Json& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return value.is_boolean();
  } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
    return value.is_number_integer() || (value.is_number_float() && value.get<double>() == static_cast<double>(
                                                                                  value.get<long long>()));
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

// Reads one field. Returns true when the key was present and taken.
template <class T>
bool ReadField(const Json& object, std::string_view key, T& field, std::string_view context = {}) {
  auto it = object.find(key);
  if (it == object.end()) return false;
  if (!Fits<T>(*it)) {
    log::Error("{}{}\"{}\" has the wrong type ({}); keeping the default", context, context.empty() ? "" : ": ", key,
               it->type_name());
    return false;
  }
  try {
    if constexpr (std::is_enum_v<T>) {
      field = static_cast<T>(it->template get<long long>());
    } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
      field = static_cast<T>(it->template get<long long>());
    } else {
      it->get_to(field);
    }
  } catch (const std::exception& e) {
    log::Error("{}{}\"{}\" could not be read ({}); keeping the default", context, context.empty() ? "" : ": ", key,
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

// Writes every field of a record in its declared order.
template <class Record>
Json WriteRecord(const Record& record) {
  Json out = Json::object();
  const_cast<Record&>(record).VisitFields([&out](std::string_view key, const auto& field) {
    if constexpr (requires { field.VisitFields([](std::string_view, auto&) {}); }) {
      out[std::string(key)] = WriteRecord(field);
    } else {
      WriteField(out, key, field);
    }
  });
  return out;
}

// Reads a record tolerantly; returns false (after logging) when `in` is not an object at all.
template <class Record>
bool ReadRecord(const Json& in, Record& record, std::string_view context) {
  if (!in.is_object()) {
    log::Error("{}: expected a JSON object, found {}", context, in.type_name());
    return false;
  }
  record.VisitFields([&](std::string_view key, auto& field) {
    if constexpr (requires { field.VisitFields([](std::string_view, auto&) {}); }) {
      auto it = in.find(key);
      if (it != in.end()) ReadRecord(*it, field, key);
    } else {
      ReadField(in, key, field, context);
    }
  });
  return true;
}

// Parses text into a document; on failure logs `what` with the reason and returns a discarded value.
Json Parse(std::string_view text, std::string_view what);

}  // namespace zeno::json


// Names a field for VisitFields with its own identifier as the JSON key.
#define ZENO_FIELD(field) visit(#field, field)
