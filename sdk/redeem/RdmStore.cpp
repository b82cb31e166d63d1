/*
 * Keeps typed values under prefixed keys and maintains a text index of what was written, since
 * GetAll() finds its keys through that index alone. Each setter stores the value first and then
 * passes the full key and a type code to Record, which appends an entry if it is new. The Add
 * methods read, add and go back through the setters, so they are indexed too. The whole class
 * shares one replaceable store, and no setter calls Save(); the caller does.
 */
#include "sdk/redeem/RdmStore.h"

#include "sdk/redeem/EnginePrefs.h"
#include "sdk/redeem/RdmBase.h"

#include <charconv>

namespace RdmNS {
namespace {

// These numbers are written into the stored index, so renumbering them would make GetAll() misread
// entries saved earlier.
enum TypeCode { IntCode = 1, StringCode = 2, FloatCode = 3 };

std::shared_ptr<RdmPrefs>& CurrentPrefs() {
  static std::shared_ptr<RdmPrefs> prefs;
  return prefs;
}

std::string FullKey(const std::string& name) { return RdmStore::keyPrefix + name; }

// Whole entries only: "RDM_cash_amount_USD#3," must not count as recorded because
// "RDM_rand_cash_amount_USD#3," is.
bool HoldsEntry(const std::string& index, const std::string& entry) {
  // An entry starts either at the very beginning or right after the comma that ends the previous
  // one; the two tests cover those two places.
  return index.rfind(entry, 0) == 0 || index.find("," + entry) != std::string::npos;
}

// The type is part of the entry, so a key written as an integer and later as a float gets two
// entries and GetAll() lists it twice, each time read as that entry's type.
void Record(const std::string& fullKey, TypeCode code) {
  RdmBase::Log("add key " + fullKey);
  const std::string entry = fullKey + "#" + std::to_string(code) + ",";
  RdmPrefs& prefs = RdmStore::Prefs();
  std::string index = prefs.GetString(RdmStore::ALL_KEYS, "");
  if (HoldsEntry(index, entry)) return;
  index += entry;
  RdmBase::Log(std::string("save ") + RdmStore::ALL_KEYS + " " + index);
  // Written straight to the store: going through SetString would record the index as an entry of
  // itself.
  prefs.SetString(RdmStore::ALL_KEYS, index);
}

}  // namespace

void RdmStore::SetPrefs(std::shared_ptr<RdmPrefs> prefs) { CurrentPrefs() = std::move(prefs); }

RdmPrefs& RdmStore::Prefs() {
  auto& prefs = CurrentPrefs();
  // The default store is created at first use, and again on the first access after
  // SetPrefs(nullptr).
  if (!prefs) prefs = std::make_shared<EnginePrefs>();
  return *prefs;
}

std::int32_t RdmStore::GetInt(const std::string& name, std::int32_t defaultValue) {
  return Prefs().GetInt(FullKey(name), defaultValue);
}

float RdmStore::GetFloat(const std::string& name, float defaultValue) {
  return Prefs().GetFloat(FullKey(name), defaultValue);
}

std::string RdmStore::GetString(const std::string& name, const std::string& defaultValue) {
  return Prefs().GetString(FullKey(name), defaultValue);
}

void RdmStore::SetInt(const std::string& name, std::int32_t value) {
  Prefs().SetInt(FullKey(name), value);
  Record(FullKey(name), IntCode);
}

void RdmStore::SetFloat(const std::string& name, float value) {
  Prefs().SetFloat(FullKey(name), value);
  Record(FullKey(name), FloatCode);
}

void RdmStore::SetString(const std::string& name, const std::string& value) {
  Prefs().SetString(FullKey(name), value);
  Record(FullKey(name), StringCode);
}

void RdmStore::AddInt(const std::string& name, std::int32_t value) {
  // Wraps like the 32-bit counter it is instead of overflowing.
  SetInt(name, static_cast<std::int32_t>(static_cast<std::uint32_t>(GetInt(name, 0)) + static_cast<std::uint32_t>(value)));
}

void RdmStore::AddFloat(const std::string& name, float value) { SetFloat(name, GetFloat(name, 0) + value); }

void RdmStore::Save() { Prefs().Save(); }

std::vector<std::pair<std::string, std::string>> RdmStore::GetAll() {
  std::vector<std::pair<std::string, std::string>> all;
  const RdmPrefs& prefs = Prefs();
  const std::string index = prefs.GetString(ALL_KEYS, "");
  std::size_t start = 0;
  while (start < index.size()) {
    std::size_t end = index.find(',', start);
    // A last entry without its comma is still read; start then lands past the end and the loop
    // stops.
    if (end == std::string::npos) end = index.size();
    const std::string entry = index.substr(start, end - start);
    start = end + 1;
    // The last '#' separates the type, so a name that itself contains '#' stays whole: "RDM_a#b#1"
    // is key "RDM_a#b", type 1.
    const auto hash = entry.rfind('#');
    if (entry.empty() || hash == std::string::npos) continue;
    const std::string key = entry.substr(0, hash);
    if (key.empty()) continue;
    int code = 0;
    const char* first = entry.data() + hash + 1;
    const char* last = entry.data() + entry.size();
    // The type must be digits to the end, so "1x" is skipped. An empty type, as in "RDM_a#", gets
    // through with code still 0 and is dropped by the default case below.
    if (std::from_chars(first, last, code).ptr != last) continue;
    switch (code) {
      case IntCode: all.emplace_back(key, std::to_string(prefs.GetInt(key, 0))); break;
      case StringCode: all.emplace_back(key, prefs.GetString(key, "")); break;
      case FloatCode: all.emplace_back(key, RdmBase::FloatToStirng(prefs.GetFloat(key, 0))); break;
      default: break;
    }
  }
  return all;
}

}  // namespace RdmNS
