// Crash-safe whole-file writes (AtomicFile) done on a worker thread, so a frame never waits for
// the disk. Newest bytes win: a file submitted again before its earlier bytes reached the disk is
// written once, with the newest bytes. A write may carry a backup (the file's previous bytes,
// written to another path first); when writes are merged, the backup of the oldest one is kept,
// since that is what the disk still holds. A failed write is logged and kept until the next
// submission of that file or the next Flush, which tries it again once. Before its first write of
// a file (and of its backup) the writer removes the temporaries that killed writers of it left
// (AtomicFile::RemoveStaleTemporaries). Submit and Flush are
// called from one thread; the destructor flushes and joins the worker.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>

namespace Engine {

class BackgroundFileWriter {
 public:
  struct FileWrite {
    std::filesystem::path path;
    std::string bytes;
    std::optional<std::filesystem::path> backupPath;
    std::string backupBytes;
  };

  BackgroundFileWriter();
  ~BackgroundFileWriter();
  BackgroundFileWriter(const BackgroundFileWriter&) = delete;
  BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

  void Submit(FileWrite write);
  // Blocks until everything submitted is on disk or has failed (failed writes are tried once
  // more first). True when nothing is left unwritten.
  bool Flush();
  // Writes that reached the disk since construction (merged submissions count once).
  std::uint64_t CompletedWrites() const;

 private:
  struct Pending {
    FileWrite write;
    bool failed = false;
  };

  void Run();
  bool HasRunnable() const;

  mutable std::mutex _mutex;
  std::condition_variable _wake;
  std::condition_variable _idle;
  std::map<std::filesystem::path, Pending> _pending;
  bool _busy = false;
  bool _stopping = false;
  std::uint64_t _completed = 0;
  std::set<std::filesystem::path> _cleared;  // the worker's own: files whose leftovers are gone
  std::thread _worker;  // last: starts once everything above exists
};

}  // namespace Engine
