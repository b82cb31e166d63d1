// Where the asset module reads from: loose source files (development) or asset bundles (the game).
#pragma once

namespace Qorvin {

enum class AssetLoadMode { Editor = 0, AssetBundler = 1 };

}  // namespace Qorvin
