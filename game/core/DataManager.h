// Owns the player record and its file "playerInfo.txt" in the persistent data folder.
// SavePlayerInfo changes the in-memory record at once; the file is written at most once per
// frame, at the end of the frame in which the record changed (and by Flush at pause and quit),
// through the atomic whole-file write, so a crash never leaves a torn file. The file written
// before the current one is kept as "playerInfo.txt.bak": a damaged or unreadable file falls back
// to it, and only with neither to the defaults, with a warning. Main thread only.
#pragma once

#include "framework/core/Singleton.h"
#include "game/core/PlayerInfo.h"
#include "platform/engine/Signal.h"

#include <cstdint>
#include <filesystem>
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
  // Writes a pending change now (pause, quit). True when nothing was pending or the write worked.
  bool Flush();

  bool HasPendingWrite() const { return _pending; }
  // With at once on, every save writes the file before it returns (the old behaviour, for
  // comparison in benchmarks); off (the default) writes at the end of the frame.
  void SetWriteAtOnce(bool atOnce) { _writeAtOnce = atOnce; }
  LoadSource LastLoadSource() const { return _lastLoadSource; }
  const std::filesystem::path& PlayerInfoPath() const { return _playerInfoPath; }
  // Files written since start (record and backup count once together): for benchmarks and tests.
  std::uint64_t FileWrites() const { return _fileWrites; }

 private:
  friend class Qorvin::Singleton<DataManager>;
  DataManager();

  void ScheduleWrite();
  bool WriteNow();

  std::filesystem::path _playerInfoPath;
  std::string _lastWritten;  // the text the record file holds, to become the next backup
  bool _pending = false;
  bool _writeAtOnce = false;
  LoadSource _lastLoadSource = LoadSource::Defaults;
  std::uint64_t _fileWrites = 0;
  Engine::Connection _endOfFrame;
};
