// The SDK JSON reader on any bytes: no crash, no hang, bounded depth; whatever it reads, the
// writer's text reads back as a value again, and from then on reading and writing are stable.
// (One round may change a text: -0.0 is written "-0", which reads as the integer 0.)
#include "sdk/json/Json.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const RdmNS::JsonValue value = RdmNS::Json::Deserialize(text);
  const std::string written = RdmNS::Json::Serialize(value);
  const RdmNS::JsonValue reread = RdmNS::Json::Deserialize(written);
  if (reread.IsNull() != value.IsNull()) std::abort();
  const std::string rewritten = RdmNS::Json::Serialize(reread);
  if (RdmNS::Json::Serialize(RdmNS::Json::Deserialize(rewritten)) != rewritten) std::abort();
  return 0;
}
