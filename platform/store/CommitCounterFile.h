// The preferences' commit count, kept in a tiny file beside the database ("prefs.db.commits"),
// so that a write-ahead log which lost commits can be told from one that never had them: SQLite
// itself opens a cut log without a word. The count is rewritten in place after every commit
// without a flush of its own, so after a power cut it may lag the database (read as no loss),
// never lead it. Read and Write report problems by their result; main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace Engine {

class CommitCounterFile {
 public:
  // Text of the file: the count in 20 decimal digits and a line feed, always this long, so an
  // in-place rewrite never leaves a longer old tail.
  static constexpr std::size_t Size = 21;

  // The count in file, or nullopt when it is missing or not one of ours.
  static std::optional<std::uint64_t> Read(const std::filesystem::path& file);

  CommitCounterFile() = default;
  CommitCounterFile(const CommitCounterFile&) = delete;
  CommitCounterFile& operator=(const CommitCounterFile&) = delete;
  ~CommitCounterFile();

  // Opens (or creates) the file to be written; false when it cannot be.
  bool Open(const std::filesystem::path& file);
  // False when not open or the write failed.
  bool Write(std::uint64_t count);

 private:
  int _fd = -1;
  bool _sized = false;
};

}  // namespace Engine
