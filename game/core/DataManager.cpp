#include "game/core/DataManager.h"

#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/DataFolders.h"

#include <optional>

namespace {

std::filesystem::path BackupOf(const std::filesystem::path& file) {
  return file.string() + DataManager::BackupSuffix;
}

// The record in the file, or nullopt with why not.
std::optional<PlayerInfo> ReadRecord(const std::filesystem::path& file, std::string& text, std::string& why) {
  auto read = Engine::AtomicFile::Read(file);
  if (!read) {
    why = read.error;
    return std::nullopt;
  }
  auto mapped = Engine::Json::FromJsonText<PlayerInfo>(*read.bytes);
  if (!mapped) {
    why = mapped.error;
    return std::nullopt;
  }
  text = std::move(*read.bytes);
  return *mapped.value;
}

}  // namespace

DataManager::DataManager() : _playerInfoPath(Engine::DataFolders::Persistent() / FileName) {}

void DataManager::LoadPlayerInfo() {
  // The data folder can change between runs in one process (tests, tools): follow it.
  _playerInfoPath = Engine::DataFolders::Persistent() / FileName;
  _pending = false;
  _endOfFrame.Disconnect();

  std::error_code ignored;
  const bool haveFile = std::filesystem::exists(_playerInfoPath, ignored);
  const bool haveBackup = std::filesystem::exists(BackupOf(_playerInfoPath), ignored);
  std::string text;
  std::string why;
  if (haveFile) {
    if (auto record = ReadRecord(_playerInfoPath, text, why)) {
      playerInfo = *record;
      _lastWritten = std::move(text);
      _lastLoadSource = LoadSource::File;
      return;
    }
    Engine::Log::Warning("player file " + _playerInfoPath.string() + " is unreadable (" + why + ")");
  }
  if (haveBackup) {
    std::string backupWhy;
    if (auto record = ReadRecord(BackupOf(_playerInfoPath), text, backupWhy)) {
      Engine::Log::Warning("player record restored from its backup " + BackupOf(_playerInfoPath).string());
      playerInfo = *record;
      _lastLoadSource = LoadSource::Backup;
      // Rewrite the main file from the backup so the damaged one does not linger; the backup
      // itself stays as it is until the next good write.
      _lastWritten.clear();
      _pending = true;
      WriteNow();
      return;
    }
    Engine::Log::Warning("player backup " + BackupOf(_playerInfoPath).string() + " is unreadable (" + backupWhy + ")");
  }
  playerInfo.InitInfo();
  _lastWritten.clear();
  if (haveFile || haveBackup) {
    Engine::Log::Warning("player record starts over from the defaults");
    _lastLoadSource = LoadSource::Defaults;
  } else {
    _lastLoadSource = LoadSource::NewInstall;
  }
  _pending = true;
  WriteNow();
}

void DataManager::SavePlayerInfo(const PlayerInfo& info) {
  playerInfo = info;
  ScheduleWrite();
}

void DataManager::ScheduleWrite() {
  _pending = true;
  if (_writeAtOnce) {
    Flush();
    return;
  }
  if (_endOfFrame.Connected()) return;
  Engine::World* world = Engine::World::TryCurrent();
  if (world == nullptr) {
    WriteNow();
    return;
  }
  _endOfFrame = world->AddFrameHook(Engine::FramePhase::EndOfFrame, [this] {
    WriteNow();
    _endOfFrame.Disconnect();
  });
}

bool DataManager::Flush() {
  _endOfFrame.Disconnect();
  return WriteNow();
}

bool DataManager::WriteNow() {
  if (!_pending) return true;
  const std::string text = Engine::Json::ToJsonText(playerInfo);
  if (text == _lastWritten) {
    _pending = false;
    return true;
  }
  ++_fileWrites;
  if (!_lastWritten.empty()) {
    if (auto backup = Engine::AtomicFile::Write(BackupOf(_playerInfoPath), _lastWritten); !backup) {
      Engine::Log::Warning("player backup not written: " + backup.error);
    }
  }
  if (auto written = Engine::AtomicFile::Write(_playerInfoPath, text); !written) {
    // The record stays pending in memory; the next change or Flush tries again.
    Engine::Log::Error("player file not written: " + written.error);
    return false;
  }
  _lastWritten = text;
  _pending = false;
  return true;
}
