// The log store's JSON-lines file: one record per line, appended. A batch's lines are written
// together under one lock and flushed before the post is answered, so batches never interleave
// and an accepted batch is in the file. Thread-safe.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

namespace Services {

class RecordFile {
 public:
  // Empty path: nothing is written. Throws StartError when the file cannot be opened.
  explicit RecordFile(const std::filesystem::path& file);

  // False when the write failed (the post is then answered with an error).
  bool Append(const std::vector<nlohmann::ordered_json>& records);
  const std::filesystem::path& Path() const { return _path; }

 private:
  struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  const std::filesystem::path _path;
  std::mutex _mutex;
  std::unique_ptr<std::FILE, Closer> _file;
};

}  // namespace Services
