#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/storage/json_record.h"
#include "save/var.h"

namespace zeno {

// The base of both save records: one JSON file in the data folder, rewritten whole on every save.
// A file that cannot be used is never lost: it is moved aside ("<name>.corrupt-<UTC stamp>") before
// anything is written in its place.
class Var::SaveData {
 public:
  // How a text fared in ApplyDataString.
  enum class DataStatus {
    Valid,     // every present key was taken
    Repaired,  // a JSON object, but some values had the wrong type and kept their defaults
    Invalid,   // not a JSON object at all; nothing was stored
  };

  virtual ~SaveData() = default;

  virtual bool Save() = 0;
  virtual void Load() = 0;
  virtual void Reset() = 0;
  virtual DataStatus ApplyDataString(std::string_view dataString) = 0;

  // The full path of the file. Resolved at each use, so a data folder chosen after start-up applies.
  std::filesystem::path SavePath() const;

 protected:
  enum class LoadStatus { Missing, Valid, Repaired, Invalid };

  explicit SaveData(std::string_view fileName) : fileName_(fileName) {}
  SaveData(const SaveData&) = default;
  SaveData& operator=(const SaveData&) = default;
  SaveData(SaveData&&) = default;
  SaveData& operator=(SaveData&&) = default;

  // Reads the file through ApplyDataString. A missing file keeps the record as it is; an unusable
  // one has been kept aside and replaced by defaults (RecoverFromBrokenFile) when this returns
  // Invalid; a repaired one will be kept aside before its first rewrite.
  LoadStatus LoadFile();
  // Logs the invalid file, moves it aside and saves fresh defaults of this record alone.
  void RecoverFromBrokenFile();
  // Replaces the record of this type held by Var with a default one and saves it, touching nothing
  // else (not the other record, not the preference store).
  virtual void ResetRecordOnly() = 0;
  // Writes the text over the file, first moving aside a file that was marked to be kept; a file that
  // already holds the text is left as it is.
  bool WriteText(std::string_view text) const;
  // Marks the current file to be moved aside (as "<name>.<reason>-<UTC stamp>") before the next write.
  void KeepAsideBeforeNextWrite(std::string_view reason) const;
  bool IsKeepAsidePending() const;

  // Parses a record's text tolerantly; see DataStatus.
  template <json::Record R>
  static DataStatus ReadRecordText(std::string_view text, std::string_view what, R& record);
  template <json::Record R>
  static std::string WriteRecordText(const R& record) {
    return json::Dump(json::WriteRecord(record), 2);
  }

 private:
  template <json::Record R>
  static int CountRejectedFields(const json::Json& in, R& record);

  std::string fileName_;
};

// Counts the present values that ReadRecord will refuse (and so leave at their defaults).
template <json::Record R>
int Var::SaveData::CountRejectedFields(const json::Json& in, R& record) {
  int rejected = 0;
  record.VisitFields([&](std::string_view key, auto& field) {
    using Field = std::remove_cvref_t<decltype(field)>;
    auto it = in.find(key);
    if (it == in.end()) return;
    if constexpr (json::Record<Field>) {
      rejected += it->is_object() ? CountRejectedFields(*it, field) : 1;
    } else if constexpr (json::IsRecordVector<Field>::value) {
      if (!it->is_array()) {
        ++rejected;
        return;
      }
      for (const auto& element : *it) {
        typename Field::value_type probe{};
        rejected += element.is_object() ? CountRejectedFields(element, probe) : 1;
      }
    } else {
      rejected += json::Fits<Field>(*it) ? 0 : 1;
    }
  });
  return rejected;
}

template <json::Record R>
Var::SaveData::DataStatus Var::SaveData::ReadRecordText(std::string_view text, std::string_view what,
                                                        R& record) {
  json::Json document = json::Parse(text, what);
  if (document.is_discarded() || !document.is_object()) {
    if (!document.is_discarded())
      log::Error("{}: expected a JSON object, found {}", what, document.type_name());
    return DataStatus::Invalid;
  }
  int rejected = CountRejectedFields(document, record);
  json::ReadRecord(document, record, what);
  return rejected == 0 ? DataStatus::Valid : DataStatus::Repaired;
}

}  // namespace zeno
