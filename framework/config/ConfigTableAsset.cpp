// The asset side of ConfigTableText: a table's text comes from the asset module.
#include "framework/assets/AssetManager.h"
#include "framework/assets/AssetsConfigs.h"
#include "framework/config/ConfigTableText.h"
#include "framework/core/FrameworkEntry.h"
#include "framework/core/QorvinException.h"
#include "platform/engine/Assets.h"

namespace Qorvin {

std::string ConfigTableText::Load(const std::string& recordName) {
  const std::string path = AssetsConfigs::GetConfigPath(recordName);
  const auto text =
      FrameworkEntry::Instance().GetManager<AssetManager>().LoadAsset<Engine::TextAsset>(path);
  if (!text) {
    throw QorvinException("Config table '" + recordName + "': no text asset at '" + path + "'.");
  }
  return text->Text();
}

}  // namespace Qorvin
