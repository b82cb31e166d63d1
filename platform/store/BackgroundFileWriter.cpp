#include "platform/store/BackgroundFileWriter.h"

#include "platform/log/Log.h"
#include "platform/store/AtomicFile.h"

#include <utility>

namespace Engine {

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

void BackgroundFileWriter::Submit(const std::filesystem::path& path, std::string_view bytes,
                                  const std::optional<std::filesystem::path>& backupPath) {
  {
    std::lock_guard lock(_mutex);
    File* file = nullptr;
    for (const auto& known : _files) {
      if (known->path == path) file = known.get();
    }
    if (file == nullptr) file = _files.emplace_back(std::make_unique<File>(path, backupPath)).get();
    // With room to spare when it grows: the two buffers take turns, and a text a little longer
    // than the last (a number gaining a digit) then fits both without a new allocation.
    if (file->bytes.capacity() < bytes.size()) file->bytes.reserve(bytes.size() + bytes.size() / 4);
    file->bytes.assign(bytes);
    if (file->backupPath != backupPath) file->backupPath = backupPath;
    file->queued = true;
    file->failed = false;
  }
  _wake.notify_one();
}

bool BackgroundFileWriter::Flush() {
  std::unique_lock lock(_mutex);
  bool retrying = false;
  for (const auto& file : _files) {
    if (file->queued && file->failed) {
      file->failed = false;
      retrying = true;
    }
  }
  if (retrying) _wake.notify_one();
  _idle.wait(lock, [this] { return !_busy && NextRunnable() == nullptr; });
  for (const auto& file : _files) {
    if (file->queued) return false;
  }
  return true;
}

std::uint64_t BackgroundFileWriter::CompletedWrites() const {
  std::lock_guard lock(_mutex);
  return _completed;
}

AtomicFile::DiskOps BackgroundFileWriter::DiskUse() const {
  std::lock_guard lock(_mutex);
  return _diskUse;
}

BackgroundFileWriter::File* BackgroundFileWriter::NextRunnable() const {
  for (const auto& file : _files) {
    if (file->queued && !file->failed) return file.get();
  }
  return nullptr;
}

void BackgroundFileWriter::Run() {
  std::unique_lock lock(_mutex);
  while (true) {
    _wake.wait(lock, [this] { return _stopping || NextRunnable() != nullptr; });
    File* file = NextRunnable();
    if (file == nullptr) return;  // stopping, and nothing left that could succeed
    // The submitted bytes become the worker's; the next submission reuses the other buffer.
    std::swap(file->bytes, file->writing);
    file->queued = false;
    const bool backupChanged = file->names.HasBackup() != file->backupPath.has_value() ||
                               (file->backupPath && file->names.Backup() != file->backupPath->native());
    if (backupChanged) file->names = AtomicFile::Names(file->path, file->backupPath);
    _busy = true;
    lock.unlock();
    if (!file->cleared) {
      AtomicFile::RemoveStaleTemporaries(file->path);
      if (file->backupPath) AtomicFile::RemoveStaleTemporaries(*file->backupPath);
      file->cleared = true;
    }
    AtomicFile::DiskOps used;
    const AtomicFile::WriteResult result = AtomicFile::Write(file->names, file->writing, &used);
    if (!result) Log::Error("file " + file->path.string() + " not written: " + result.error);
    lock.lock();
    _busy = false;
    _diskUse.files += used.files;
    _diskUse.fsyncs += used.fsyncs;
    _diskUse.renames += used.renames;
    if (result) {
      ++_completed;
    } else if (!file->queued) {
      // Kept for the next try; a newer submission of the file, if there is one, goes instead.
      std::swap(file->bytes, file->writing);
      file->queued = true;
      file->failed = true;
    }
    if (NextRunnable() == nullptr) _idle.notify_all();
  }
}

}  // namespace Engine
