// Crash-safe whole-file writes (AtomicFile) done on a worker thread, so a frame never waits for
// the disk. Newest bytes win: a file submitted again before its earlier bytes reached the disk is
// written once, with the newest bytes. A write may name a backup: what the file holds on disk
// when the write reaches it is kept under that name (AtomicFile::WriteKeepingBackup, two flushes
// per write), so merged writes keep the oldest bytes as the backup. A failed write is logged and
// kept until the next submission of that file or the next Flush, which tries it again once.
// Before its first write of a file (and of its backup) the writer removes the temporaries that
// killed writers of it left (AtomicFile::RemoveStaleTemporaries). Each file keeps its buffers and
// names, so once a file has been written, submitting and writing it again allocate nothing.
// Submit and Flush are called from one thread; the counters from any; the destructor flushes and
// joins the worker.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/store/AtomicFile.h"

namespace Engine {

class BackgroundFileWriter {
 public:
  struct FileWrite {
    std::filesystem::path path;
    std::string bytes;
    // Where the file's bytes on disk go before the new ones replace them (same folder).
    std::optional<std::filesystem::path> backupPath;
  };

  BackgroundFileWriter();
  ~BackgroundFileWriter();
  BackgroundFileWriter(const BackgroundFileWriter&) = delete;
  BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

  void Submit(const FileWrite& write) { Submit(write.path, write.bytes, write.backupPath); }
  // The bytes are copied into the file's own buffer (its capacity kept from the last time).
  void Submit(const std::filesystem::path& path, std::string_view bytes,
              const std::optional<std::filesystem::path>& backupPath);
  // Blocks until everything submitted is on disk or has failed (failed writes are tried once
  // more first). True when nothing is left unwritten.
  bool Flush();
  // Writes that reached the disk since construction (merged submissions count once).
  std::uint64_t CompletedWrites() const;
  // What the writes asked of the disk since construction (files, fsyncs, renames).
  AtomicFile::DiskOps DiskUse() const;

 private:
  // One per file ever submitted, kept for the next write of it.
  struct File {
    File(const std::filesystem::path& path, const std::optional<std::filesystem::path>& backupPath)
        : path(path), backupPath(backupPath), names(path, backupPath) {}
    const std::filesystem::path path;
    std::optional<std::filesystem::path> backupPath;  // as last submitted
    std::string bytes;                                // the newest submitted bytes
    bool queued = false;                              // bytes wait to be written
    bool failed = false;                              // their last try failed
    // The worker's own while it writes.
    std::string writing;
    AtomicFile::Names names;
    bool cleared = false;  // leftovers of killed writes removed
  };

  void Run();
  File* NextRunnable() const;

  mutable std::mutex _mutex;
  std::condition_variable _wake;
  std::condition_variable _idle;
  std::vector<std::unique_ptr<File>> _files;
  bool _busy = false;
  bool _stopping = false;
  std::uint64_t _completed = 0;
  AtomicFile::DiskOps _diskUse;
  std::thread _worker;  // last: starts once everything above exists
};

}  // namespace Engine
