#include "save/save_data.h"

#include <map>
#include <system_error>

#include "platform/log/log.h"
#include "platform/storage/storage.h"

namespace zeno {
namespace {

namespace fs = std::filesystem;

// Files to move aside before their next write, by full path, with the reason for the new name. Kept
// outside the records because loading and resetting replace the record objects.
std::map<std::string, std::string>& PendingKeepAside() {
  static std::map<std::string, std::string> pending;
  return pending;
}

bool Exists(const fs::path& path) {
  std::error_code error;
  return fs::exists(fs::symlink_status(path, error));
}

}  // namespace

fs::path Var::SaveData::SavePath() const {
  return storage::DataPath(fileName_);
}

Var::SaveData::LoadStatus Var::SaveData::LoadFile() {
  fs::path path = SavePath();
  if (!Exists(path)) return LoadStatus::Missing;
  std::optional<std::string> text = storage::ReadFile(path);
  DataStatus status = text ? ApplyDataString(*text) : DataStatus::Invalid;
  switch (status) {
    case DataStatus::Valid:
      return LoadStatus::Valid;
    case DataStatus::Repaired:
      log::Error("The save file in {} had values of the wrong type; they were reset to their defaults",
                 path.string());
      KeepAsideBeforeNextWrite("corrupt");
      return LoadStatus::Repaired;
    case DataStatus::Invalid:
      RecoverFromBrokenFile();
      return LoadStatus::Invalid;
  }
  return LoadStatus::Invalid;
}

void Var::SaveData::RecoverFromBrokenFile() {
  fs::path path = SavePath();
  log::Error("{}", "The save file in " + path.string() + " was invalid!");
  if (Exists(path)) KeepAsideBeforeNextWrite("corrupt");
  ResetRecordOnly();
}

bool Var::SaveData::WriteText(std::string_view text) const {
  fs::path path = SavePath();
  auto& pending = PendingKeepAside();
  auto it = pending.find(path.string());
  if (it != pending.end()) {
    if (Exists(path) && !storage::KeepAside(path, it->second)) {
      log::Error("not writing {}: the file it would replace could not be kept aside", path.string());
      return false;
    }
    pending.erase(it);
  } else if (storage::FileHolds(path, text)) {
    // Nothing changed since the last save: the file already holds this version, and rewriting it
    // would only wait on the disk again.
    return true;
  }
  return storage::WriteFileAtomic(path, text);
}

void Var::SaveData::KeepAsideBeforeNextWrite(std::string_view reason) const {
  // The first reason wins: a file found damaged stays "corrupt" even if it is also of a newer version.
  PendingKeepAside().emplace(SavePath().string(), std::string(reason));
}

bool Var::SaveData::IsKeepAsidePending() const {
  return PendingKeepAside().contains(SavePath().string());
}

}  // namespace zeno
