#include "platform/store/BackgroundFileWriter.h"

#include "platform/log/Log.h"
#include "platform/store/AtomicFile.h"

#include <utility>

namespace Engine {

namespace {

// The write's backup first, so the previous bytes are safe before the file changes.
AtomicFile::WriteResult WriteWithBackup(const BackgroundFileWriter::FileWrite& write) {
  if (write.backupPath) {
    if (auto backup = AtomicFile::Write(*write.backupPath, write.backupBytes); !backup) {
      Log::Warning("backup " + write.backupPath->string() + " not written: " + backup.error);
    }
  }
  return AtomicFile::Write(write.path, write.bytes);
}

}  // namespace

BackgroundFileWriter::BackgroundFileWriter() : _worker([this] { Run(); }) {}

BackgroundFileWriter::~BackgroundFileWriter() {
  Flush();
  {
    std::lock_guard lock(_mutex);
    _stopping = true;
  }
  _wake.notify_all();
  _worker.join();
}

void BackgroundFileWriter::Submit(FileWrite write) {
  {
    std::lock_guard lock(_mutex);
    auto found = _pending.find(write.path);
    if (found == _pending.end()) {
      const std::filesystem::path path = write.path;
      _pending.emplace(path, Pending{std::move(write), false});
    } else {
      // The disk still holds what the older write's backup was taken from.
      if (found->second.write.backupPath) write.backupBytes = std::move(found->second.write.backupBytes);
      found->second = Pending{std::move(write), false};
    }
  }
  _wake.notify_one();
}

bool BackgroundFileWriter::Flush() {
  std::unique_lock lock(_mutex);
  bool retrying = false;
  for (auto& [path, pending] : _pending) {
    if (pending.failed) {
      pending.failed = false;
      retrying = true;
    }
  }
  if (retrying) _wake.notify_one();
  _idle.wait(lock, [this] { return !_busy && !HasRunnable(); });
  return _pending.empty();
}

std::uint64_t BackgroundFileWriter::CompletedWrites() const {
  std::lock_guard lock(_mutex);
  return _completed;
}

bool BackgroundFileWriter::HasRunnable() const {
  for (const auto& [path, pending] : _pending) {
    if (!pending.failed) return true;
  }
  return false;
}

void BackgroundFileWriter::Run() {
  std::unique_lock lock(_mutex);
  while (true) {
    _wake.wait(lock, [this] { return _stopping || HasRunnable(); });
    if (!HasRunnable()) return;  // stopping, and nothing left that could succeed
    auto next = _pending.begin();
    while (next->second.failed) ++next;
    FileWrite write = std::move(next->second.write);
    _pending.erase(next);
    _busy = true;
    lock.unlock();
    for (const auto* path : {&write.path, write.backupPath ? &*write.backupPath : nullptr}) {
      if (path != nullptr && _cleared.insert(*path).second) AtomicFile::RemoveStaleTemporaries(*path);
    }
    const AtomicFile::WriteResult result = WriteWithBackup(write);
    if (!result) Log::Error("file " + write.path.string() + " not written: " + result.error);
    lock.lock();
    _busy = false;
    if (result) {
      ++_completed;
    } else if (auto newer = _pending.find(write.path); newer != _pending.end()) {
      // The newer submission goes instead; the disk still holds what this one's backup held.
      if (write.backupPath) newer->second.write.backupBytes = std::move(write.backupBytes);
    } else {
      const std::filesystem::path path = write.path;
      _pending.emplace(path, Pending{std::move(write), true});  // kept for the next try
    }
    if (!HasRunnable()) _idle.notify_all();
  }
}

}  // namespace Engine
