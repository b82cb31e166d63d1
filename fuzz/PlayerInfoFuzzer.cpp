// The player record reader on any text: a record is read or refused with an error text; a record
// read writes back as text that reads as the same record.
#include "game/core/PlayerInfo.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto read = Engine::Json::FromJsonText<PlayerInfo>(text);
  if (!read.value) {
    if (read.error.empty()) std::abort();
    return 0;
  }
  const auto reread = Engine::Json::FromJsonText<PlayerInfo>(Engine::Json::ToJsonText(*read.value));
  if (!reread.value || !(*reread.value == *read.value)) std::abort();
  return 0;
}
