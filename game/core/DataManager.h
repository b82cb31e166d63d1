// Owns the player record and its file "playerInfo.txt" in the persistent data folder.
// SavePlayerInfo changes the in-memory record at once; at the end of the frame in which the record
// changed it is handed to a background writer (at most once per frame), which writes it with the
// atomic whole-file write, so a crash never leaves a torn file and a frame never waits for the
// disk. Flush (pause, quit, focus lost) returns once the record is on disk; loading and a save
// without a world write at once. The file written before the current one is kept as
// "playerInfo.txt.bak": a damaged or unreadable file falls back to it, and only with neither to
// the defaults, with a warning; an unreadable file or backup is moved aside as
// "NAME.damaged-<UTC time>" before anything is written over it. Main thread only (the writer's thread touches only the files).
#pragma once

#include "framework/core/Singleton.h"
#include "game/core/PlayerInfo.h"
#include "platform/engine/Signal.h"
#include "platform/store/BackgroundFileWriter.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

class DataManager : public Qorvin::Singleton<DataManager> {
 public:
  static constexpr const char* FileName = "playerInfo.txt";
  static constexpr const char* BackupSuffix = ".bak";

  // Where the record came from at the last load.
  enum class LoadSource { File, Backup, Defaults, NewInstall };

  PlayerInfo playerInfo;

  PlayerInfo GetPlayerInfo() const { return playerInfo; }

  // Reads the file of the current persistent data folder (see the header comment for damage);
  // a new install gets the defaults, written to the file at once.
  void LoadPlayerInfo();
  void SavePlayerInfo(const PlayerInfo& info);
  // Writes a pending change now and waits for the disk (pause, quit). True when nothing was left
  // unwritten; a failed write is logged and tried again by the next save or Flush.
  bool Flush();

  bool HasPendingWrite() const { return _pending; }
  // With at once on, every save writes the file before it returns (for comparison in
  // benchmarks); off (the default) hands the record over at the end of the frame.
  void SetWriteAtOnce(bool atOnce) { _writeAtOnce = atOnce; }
  LoadSource LastLoadSource() const { return _lastLoadSource; }
  const std::filesystem::path& PlayerInfoPath() const { return _playerInfoPath; }
  // Records handed to the file since start (record and backup count once together; the writer
  // may merge some): for benchmarks and tests.
  std::uint64_t FileWrites() const { return _fileWrites; }

 private:
  friend class Qorvin::Singleton<DataManager>;
  DataManager();

  void ScheduleWrite();
  void WriteNow();
  Engine::BackgroundFileWriter& Writer();

  std::filesystem::path _playerInfoPath;
  std::string _lastWritten;  // the text the record file holds, to become the next backup
  bool _pending = false;
  bool _writeAtOnce = false;
  LoadSource _lastLoadSource = LoadSource::Defaults;
  std::uint64_t _fileWrites = 0;
  Engine::Connection _endOfFrame;
  std::unique_ptr<Engine::BackgroundFileWriter> _writer;  // made at the first write
};
