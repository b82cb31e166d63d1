// Opens a bundle file a slice at a time, for loaders that run inside a routine and must not
// block a frame: each Step() reads at most chunkBytes, and the last one parses the table. A
// failed open is done too, with Error() set. Main thread only (or one thread at a time).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/bundle/AssetBundle.h"

namespace Engine {

class BundleOpenRequest {
 public:
  static constexpr std::size_t DefaultChunkBytes = 256 * 1024;

  explicit BundleOpenRequest(std::filesystem::path path, std::size_t chunkBytes = DefaultChunkBytes);

  // One slice of work; true once the request is done (opened or failed). Steps after that do
  // nothing.
  bool Step();
  bool IsDone() const { return _done; }
  // 0..1, by bytes read.
  float Progress() const;
  const std::string& Error() const { return _error; }
  // The opened bundle, once, after the request is done; nothing when it failed.
  std::optional<AssetBundle> TakeBundle() { return std::exchange(_bundle, std::nullopt); }

 private:
  void Finish();

  std::filesystem::path _path;
  std::size_t _chunkBytes;
  std::ifstream _in;
  std::uintmax_t _total = 0;
  std::vector<std::uint8_t> _bytes;
  std::optional<AssetBundle> _bundle;
  std::string _error;
  bool _started = false;
  bool _done = false;
};

}  // namespace Engine
