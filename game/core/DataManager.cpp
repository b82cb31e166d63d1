#include "game/core/DataManager.h"

#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/BackgroundFileWriter.h"
#include "platform/store/DamagedFile.h"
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

// An unreadable record file is kept beside the fresh one instead of being written over.
void MoveAside(const std::filesystem::path& file, const std::string& what, const std::string& why) {
  if (const auto moved = Engine::MoveAsideDamaged(file)) {
    Engine::Log::Warning(what + " " + file.string() + " is unreadable (" + why + "); moved aside to " +
                         moved.path.string());
  } else {
    Engine::Log::Error(what + " " + file.string() + " is unreadable (" + why + ") and " + moved.error);
  }
}

}  // namespace

DataManager::DataManager() : _playerInfoPath(Engine::DataFolders::Persistent() / FileName) {}

void DataManager::LoadPlayerInfo() {
  // The data folder can change between runs in one process (tests, tools): follow it.
  // What is on its way to the previous folder's file lands first.
  if (_writer) _writer->Flush();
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
    MoveAside(_playerInfoPath, "player file", why);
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
      Flush();
      return;
    }
    MoveAside(BackupOf(_playerInfoPath), "player backup", backupWhy);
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
  Flush();
}

void DataManager::SavePlayerInfo(const PlayerInfo& info) {
  playerInfo = info;
  ScheduleWrite();
}

void DataManager::ScheduleWrite() {
  _pending = true;
  Engine::World* world = Engine::World::TryCurrent();
  if (_writeAtOnce || world == nullptr) {
    Flush();
    return;
  }
  if (_endOfFrame.Connected()) return;
  _endOfFrame = world->AddFrameHook(Engine::FramePhase::EndOfFrame, [this] {
    WriteNow();
    _endOfFrame.Disconnect();
  });
}

bool DataManager::Flush() {
  _endOfFrame.Disconnect();
  WriteNow();
  return !_writer || _writer->Flush();
}

void DataManager::WriteNow() {
  if (!_pending) return;
  std::string text = Engine::Json::ToJsonText(playerInfo);
  if (text == _lastWritten) {
    _pending = false;
    return;
  }
  ++_fileWrites;
  Engine::BackgroundFileWriter::FileWrite write{_playerInfoPath, text, std::nullopt, {}};
  if (!_lastWritten.empty()) {
    write.backupPath = BackupOf(_playerInfoPath);
    write.backupBytes = std::move(_lastWritten);
  }
  _pending = false;
  _lastWritten = std::move(text);
  // The disk's pace is the writer's: a frame hands the record over and goes on.
  Writer().Submit(std::move(write));
}

Engine::BackgroundFileWriter& DataManager::Writer() {
  if (!_writer) _writer = std::make_unique<Engine::BackgroundFileWriter>();
  return *_writer;
}
