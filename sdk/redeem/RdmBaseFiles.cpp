/*
 * Stores and loads whole files by name under one folder, which both methods resolve through
 * PathOf. Failures are not thrown to the caller; they go to the module's debug log.
 */
#include "sdk/redeem/RdmBase.h"

#include "platform/store/AtomicFile.h"
#include "platform/store/DataFolders.h"
#include "sdk/redeem/RdmSdk.h"

#include <stdexcept>
#include <system_error>

namespace RdmNS {
namespace {

// The configured folder wins when it is set. It is looked up on each call, so a changed setting
// applies from the next call on.
std::filesystem::path PathOf(const std::string& filename) {
  const std::filesystem::path& folder = RdmSdk::Settings().dataFolder;
  return (folder.empty() ? Engine::DataFolders::Persistent() : folder) / filename;
}

}  // namespace

void RdmBase::SaveFile(const std::string& filename, const std::string& data) {
  // Atomic: a crash leaves the old content or the new, never a torn file.
  const auto result = Engine::AtomicFile::Write(PathOf(filename), data);
  if (!result) LogException("save file to " + filename + "catch exception", std::runtime_error(result.error));
}

std::optional<std::string> RdmBase::LoadFile(const std::string& filename) {
  const std::filesystem::path path = PathOf(filename);
  std::error_code error;
  // The error_code overload keeps exists from throwing. A file that is not there is an ordinary
  // case and returns without a log line.
  if (!std::filesystem::exists(path, error)) return std::nullopt;
  auto result = Engine::AtomicFile::Read(path);
  if (!result) {
    LogException("read file with " + filename + "catch exception", std::runtime_error(result.error));
    return std::nullopt;
  }
  return std::move(result.bytes);
}

}  // namespace RdmNS
