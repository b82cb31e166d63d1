// Whole-file reads and crash-safe whole-file writes. Write puts the bytes in a temporary file in
// the same folder, flushes it to disk, renames it over the target and flushes the folder, so
// after a crash or kill the target holds either the old bytes or the new ones, never a mix.
// WriteKeepingBackup does the same and keeps the bytes the target held as a backup file, still
// with two flushes. A write killed half-way may leave its temporary file (".NAME.tmp-PID-N")
// beside the target, for RemoveStaleTemporaries to clear at the next start. Errors are returned
// as text, never thrown. Thread-safe (distinct files).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class AtomicFile {
 public:
  struct ReadResult {
    std::optional<std::string> bytes;
    std::string error;  // empty when bytes are there
    explicit operator bool() const { return bytes.has_value(); }
  };
  struct WriteResult {
    std::string error;  // empty on success
    bool Ok() const { return error.empty(); }
    explicit operator bool() const { return Ok(); }
  };

  // What writes asked of the disk, counted where a caller passes one (benchmarks, tests).
  struct DiskOps {
    std::uint64_t files = 0;    // whole-file writes that succeeded
    std::uint64_t fsyncs = 0;   // of files and of folders
    std::uint64_t renames = 0;  // renames and links
  };

  // The names a write of path (and of its backup, which must be in the same folder) uses, built
  // once: a file written again and again through one Names (the background writer's) allocates
  // nothing per write. Names of a path that is no file, or of a backup elsewhere, make every
  // write fail with the reason.
  class Names {
   public:
    Names(const std::filesystem::path& path, const std::optional<std::filesystem::path>& backup);
    bool HasBackup() const { return !_backup.empty(); }
    const std::string& Backup() const { return _backup; }

   private:
    friend class AtomicFile;
    // A fresh temporary name (".NAME.tmp-PID-N") for target or backup, in a reused buffer.
    const char* NextTemporary(bool forBackup);

    std::string _invalid;  // why no write can succeed; empty when they can
    std::string _target, _backup, _folder;
    std::string _temporaryPrefix, _backupTemporaryPrefix;  // up to "tmp-"
    std::string _temporary, _backupTemporary;
  };

  // Creates the missing folders on the way to path.
  static WriteResult Write(const std::filesystem::path& path, std::string_view bytes, DiskOps* ops = nullptr);
  // Replaces path's bytes as Write does and keeps what path held (if it existed) as backup, in
  // the same folder: the old file is hard-linked to the backup's name (renamed there where the
  // file system has no links), the new one renamed into place, then the folder flushed once. A
  // crash leaves path with the old bytes or the new ones (or, without links, at worst no path
  // and the old bytes in backup); backup holds what path held before, or the bytes before them.
  static WriteResult WriteKeepingBackup(const std::filesystem::path& path, std::string_view bytes,
                                        const std::filesystem::path& backup, DiskOps* ops = nullptr);
  // Write, or WriteKeepingBackup when names has a backup, with names built beforehand.
  static WriteResult Write(Names& names, std::string_view bytes, DiskOps* ops = nullptr);
  static ReadResult Read(const std::filesystem::path& path);
  // Removes the temporary files of interrupted writes of path: regular files in its folder named
  // exactly ".NAME.tmp-PID-N" whose process is gone (this process's and a live one's may still
  // be in use and stay). Returns how many were removed; a folder it cannot read removes none.
  static std::size_t RemoveStaleTemporaries(const std::filesystem::path& path);
};

}  // namespace Engine
