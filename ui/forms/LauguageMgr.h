// Texts by id, read once from the built-in resource "LauguageJSONConfig" (a key/value file, see
// ConfigManagerByJson) when the singleton is first made. That first Instance() throws
// JsonAnlysisException when the file is missing or malformed (and tries again on the next call).
// Main thread only.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "framework/core/Singleton.h"

namespace Qorvin::CommonUI {

class LauguageMgr : public Singleton<LauguageMgr> {
 public:
  // The text of the id; empty (none) for an empty id or one without a non-empty text, the latter
  // logged as information.
  std::string FromIdGetText(std::string_view lauguageID) const;

 private:
  friend class Singleton<LauguageMgr>;
  LauguageMgr();

  std::map<std::string, std::string, std::less<>> _DicLauguageCache;
};

}  // namespace Qorvin::CommonUI
