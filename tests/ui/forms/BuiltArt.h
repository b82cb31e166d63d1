// Screenshot support: a loose-file asset folder (Editor load mode) whose Textures/ are the art the
// data build drew (<build>/gen-art), an offscreen backend, and pixel reads. Asset references
// resolve through the asset module (Qorvin::AssetManagerProvider).
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <SDL.h>

#include "framework/assets/AssetManagerProvider.h"
#include "framework/core/FrameworkEntry.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/ui/UISystem.h"

namespace ShotSupport {

namespace fs = std::filesystem;

// Makes root a loose asset folder with the built art; the caller adds templates under Prefabs/.
inline void LinkBuiltArt(const fs::path& root) {
  const fs::path art = fs::path(NOTESWIPE_BINARY_DIR) / "gen-art/Textures";
  ASSERT_TRUE(fs::exists(art / "UI/PanelLight.png")) << "the data build draws the art first: " << art;
  fs::create_directories(root);
  fs::create_directory_symlink(art, root / "Textures");
}

inline std::shared_ptr<Engine::OffscreenBackend> AttachOffscreen() {
  auto backend = std::make_shared<Engine::OffscreenBackend>(Engine::PixelSize{540, 960});
  EXPECT_TRUE(backend->IsReady()) << backend->Error();
  Engine::UISystem::Get().AttachBackend(backend);
  return backend;
}

// Red, green, blue of the last drawn picture at (x, y).
inline std::array<int, 3> PixelAt(Engine::OffscreenBackend& backend, int x, int y) {
  SDL_Surface* surface = backend.Surface();
  SDL_LockSurface(surface);
  const auto* p = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
  const std::array<int, 3> rgb{p[0], p[1], p[2]};
  SDL_UnlockSurface(surface);
  return rgb;
}

inline fs::path ShotPath(const std::string& name) {
  const fs::path folder = fs::path(NOTESWIPE_BINARY_DIR) / "screenshots";
  fs::create_directories(folder);
  return folder / name;
}

}  // namespace ShotSupport
