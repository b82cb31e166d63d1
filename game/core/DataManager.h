// Owns the player record and its file "playerInfo.txt" in the persistent data folder.
// SavePlayerInfo changes the in-memory record at once and marks it changed; at the end of a frame
// the changed record is handed to a background writer, at most once per WriteInterval seconds of
// play while it keeps changing (the first change after a quiet interval goes at once), so a
// crash loses at most that interval of play. Flush (pause, focus lost, quit) hands it over at
// once and returns when it is on disk; loading and a save without a world write at once. Each
// write is atomic and keeps what the file held as "playerInfo.txt.bak" (two fsyncs a write): a
// damaged or unreadable file falls back to it, and only with neither to the defaults, with a
// warning; an unreadable file or backup is moved aside as "NAME.damaged-<UTC time>" before
// anything is written over it. Main thread only (the writer's thread touches only the files).
#pragma once

#include "framework/core/Singleton.h"
#include "game/core/PlayerInfo.h"
#include "platform/engine/Signal.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/BackgroundFileWriter.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace Engine {
class World;
}

class DataManager : public Qorvin::Singleton<DataManager> {
 public:
  static constexpr const char* FileName = "playerInfo.txt";
  static constexpr const char* BackupSuffix = ".bak";
  // Seconds of play (unscaled) between two hand-overs of a record that keeps changing.
  static constexpr double WriteInterval = 1.0;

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
  // benchmarks); off (the default) hands the record over as described above.
  void SetWriteAtOnce(bool atOnce) { _writeAtOnce = atOnce; }
  LoadSource LastLoadSource() const { return _lastLoadSource; }
  const std::filesystem::path& PlayerInfoPath() const { return _playerInfoPath; }
  // Records handed to the file since start (the writer may merge some): for benchmarks and tests.
  std::uint64_t FileWrites() const { return _fileWrites; }
  // What the record's writes asked of the disk since start (files, fsyncs, renames).
  Engine::AtomicFile::DiskOps DiskUse() const;

 private:
  friend class Qorvin::Singleton<DataManager>;
  DataManager();

  void ScheduleWrite();
  void OnEndOfFrame();
  // Hands the changed record over; false when there was nothing new to write.
  bool WriteNow();
  Engine::BackgroundFileWriter& Writer();

  std::filesystem::path _playerInfoPath;
  std::optional<std::filesystem::path> _backupPath;  // always set; optional as the writer takes it
  std::string _text;         // reused for each hand-over's text
  std::string _lastWritten;  // the text last handed over
  bool _pending = false;
  bool _writeAtOnce = false;
  LoadSource _lastLoadSource = LoadSource::Defaults;
  std::uint64_t _fileWrites = 0;
  double _lastHandOver;  // unscaled time of _hookWorld at its last end-of-frame hand-over
  const Engine::World* _hookWorld = nullptr;
  Engine::Connection _endOfFrame;
  std::unique_ptr<Engine::BackgroundFileWriter> _writer;  // made at the first write
};
