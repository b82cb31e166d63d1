// The "built-in resources" of the form framework: loose files in a resources folder of the
// read-only data (DataFolders::ReadOnly() / "Resources" unless SetRoot says otherwise), looked up
// by a path without suffix. Templates and materials are "<path>.json", textures "<path>.png",
// texts the first of "<path>.json", "<path>.txt", "<path>.bytes" that exists. A missing file
// gives none silently (callers word the error); a damaged one gives none and a logged error.
// Main thread only.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/engine/Assets.h"

namespace Qorvin::CommonUI {

class BuiltInResources {
 public:
  static std::filesystem::path Root();
  // An empty path goes back to the default under the read-only data folder.
  static void SetRoot(std::filesystem::path folder);

  static std::shared_ptr<const Engine::Asset> Load(std::string_view path, Engine::AssetType type);
  template <class T>
  static std::shared_ptr<const T> LoadAs(std::string_view path) {
    return std::dynamic_pointer_cast<const T>(Load(path, T::StaticType));
  }

 private:
  inline static std::filesystem::path _root;
};

}  // namespace Qorvin::CommonUI
