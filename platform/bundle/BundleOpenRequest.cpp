/*
 * Loads a bundle file through repeated Step() calls. The first call only opens the file and notes
 * its size, later ones append a chunk to _bytes, and the one that meets the end of the file hands
 * the buffer to AssetBundle for parsing. Failures also set _done, so callers check the error or
 * the taken bundle afterwards.
 */
#include "platform/bundle/BundleOpenRequest.h"

#include <algorithm>
#include <system_error>

namespace Engine {

// A chunk of 0 is raised to 1, since a zero-length read would never reach the end of the file.
BundleOpenRequest::BundleOpenRequest(std::filesystem::path path, std::size_t chunkBytes)
    : _path(std::move(path)), _chunkBytes(std::max<std::size_t>(chunkBytes, 1)) {}

float BundleOpenRequest::Progress() const {
  if (_done) return 1.f;
  if (_total == 0) return 0.f;
  return static_cast<float>(static_cast<double>(_bytes.size()) / static_cast<double>(_total));
}

bool BundleOpenRequest::Step() {
  if (_done) return true;
  if (!_started) {
    _started = true;
    std::error_code error;
    _total = std::filesystem::is_regular_file(_path, error) ? std::filesystem::file_size(_path, error) : 0;
    if (!error && std::filesystem::is_regular_file(_path, error)) _in.open(_path, std::ios::binary);
    if (error || !_in.is_open()) {
      _error = "cannot open bundle " + _path.string();
      _done = true;
      return true;
    }
    _bytes.reserve(static_cast<std::size_t>(_total));
    return false;
  }
  const std::size_t before = _bytes.size();
  _bytes.resize(before + _chunkBytes);
  _in.read(reinterpret_cast<char*>(_bytes.data() + before), static_cast<std::streamsize>(_chunkBytes));
  // Cuts the buffer back to what was really read, as the last chunk is usually short.
  _bytes.resize(before + static_cast<std::size_t>(_in.gcount()));
  if (_in.bad()) {
    _error = "cannot read bundle " + _path.string();
    _done = true;
    return true;
  }
  // End of file shows only when a read asks for more than is left: 512 KiB in 256 KiB chunks takes
  // two full reads and a third that gets 0 bytes.
  if (_in.eof()) Finish();
  return _done;
}

void BundleOpenRequest::Finish() {
  _in.close();
  _bundle = AssetBundle::FromBytes(std::move(_bytes), _path.string(), _error);
  _bytes = {};
  _done = true;
}

}  // namespace Engine
