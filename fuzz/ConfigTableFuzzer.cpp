// The configuration-table reader on any text: a table is read or refused with QorvinException,
// nothing else escapes, and the refusal names the table; the records handed on map onto a small
// record class as a table of them would (two names may give one id, "1" and "01": the table
// refuses that itself).
#include "framework/config/ConfigTableText.h"
#include "framework/core/QorvinException.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace FuzzRecords {

// The shape of the tables the tests read: {"1": {"id": 1, "name": "note", "price": 5}, ...}.
struct NoteRecord {
  int id = 0;
  std::string name;
  int price = 0;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(NoteRecord, id, name, price)

}  // namespace FuzzRecords

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const nlohmann::json shape = FuzzRecords::NoteRecord{};
    Qorvin::ConfigTableText::Read(text, "NoteRecord", [&](int id, const nlohmann::json& record) {
      // As the table does: numbers out of an integer member's range are refused before mapping.
      Qorvin::ConfigTableText::CheckIntegerRanges(record, shape, "NoteRecord", id);
      try {
        record.get<FuzzRecords::NoteRecord>();
      } catch (const nlohmann::json::exception&) {
        // A record of another shape: the table refuses it with its own error.
      }
    });
  } catch (const Qorvin::QorvinException& error) {
    if (std::string_view(error.what()).find("NoteRecord") == std::string_view::npos) std::abort();
  }
  return 0;
}
