/*
 * Fills a table of texts by id in the constructor and answers lookups from it; nothing here
 * changes the table afterwards.
 */
#include "ui/forms/LauguageMgr.h"

#include "framework/core/Type.h"
#include "platform/log/Log.h"
#include "ui/forms/ConfigManagerByJson.h"

namespace Qorvin::CommonUI {

LauguageMgr::LauguageMgr() {
  ConfigManagerByJson config("LauguageJSONConfig");
  for (const auto& [id, text] : config.AppSetting()) _DicLauguageCache.emplace(id, text);
}

std::string LauguageMgr::FromIdGetText(std::string_view lauguageID) const {
  if (lauguageID.empty()) return {};
  if (!_DicLauguageCache.empty()) {
    const auto found = _DicLauguageCache.find(lauguageID);
    // An id whose stored text is empty falls through to the log line below, just like an unknown
    // id.
    if (found != _DicLauguageCache.end() && !found->second.empty()) return found->second;
  }
  Engine::Log::Info(Type::Of<LauguageMgr>().FullName() +
                    "/ShowText()/ Query is Null!  Parameter lauguageID: " + std::string(lauguageID));
  return {};
}

}  // namespace Qorvin::CommonUI
