#include "game/core/DataManager.h"

#include "game/core/PlayerInfoText.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/BackgroundFileWriter.h"
#include "platform/store/DamagedFile.h"
#include "platform/store/DataFolders.h"

#include <limits>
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

DataManager::DataManager()
    : _playerInfoPath(Engine::DataFolders::Persistent() / FileName),
      _backupPath(BackupOf(_playerInfoPath)),
      _lastHandOver(-std::numeric_limits<double>::infinity()) {}

void DataManager::LoadPlayerInfo() {
  // The data folder can change between runs in one process (tests, tools): follow it.
  // What is on its way to the previous folder's file lands first.
  if (_writer) _writer->Flush();
  _playerInfoPath = Engine::DataFolders::Persistent() / FileName;
  _backupPath = BackupOf(_playerInfoPath);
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
  // One hook per world, kept while it lives: a save costs no more than the flag above.
  if (_endOfFrame.Connected() && _hookWorld == world) return;
  _hookWorld = world;
  _lastHandOver = -std::numeric_limits<double>::infinity();  // another world, another clock
  _endOfFrame = world->AddFrameHook(Engine::FramePhase::EndOfFrame, [this] { OnEndOfFrame(); });
}

void DataManager::OnEndOfFrame() {
  if (!_pending) return;
  const double now = Engine::Time::UnscaledTime();
  if (now - _lastHandOver < WriteInterval) return;
  // Only these hand-overs start an interval; a load's or a flush's write does not.
  if (WriteNow()) _lastHandOver = now;
}

bool DataManager::Flush() {
  WriteNow();
  return !_writer || _writer->Flush();
}

Engine::AtomicFile::DiskOps DataManager::DiskUse() const {
  return _writer ? _writer->DiskUse() : Engine::AtomicFile::DiskOps{};
}

bool DataManager::WriteNow() {
  if (!_pending) return false;
  _pending = false;
  WritePlayerInfoText(playerInfo, _text);
  if (_text == _lastWritten) return false;
  ++_fileWrites;
  if (_lastWritten.capacity() < _text.capacity()) _lastWritten.reserve(_text.capacity());
  _lastWritten.assign(_text);
  // The disk's pace is the writer's: a frame hands the record over and goes on. What the file
  // holds when the write reaches it becomes the backup.
  Writer().Submit(_playerInfoPath, _text, _backupPath);
  return true;
}

Engine::BackgroundFileWriter& DataManager::Writer() {
  if (!_writer) _writer = std::make_unique<Engine::BackgroundFileWriter>();
  return *_writer;
}
