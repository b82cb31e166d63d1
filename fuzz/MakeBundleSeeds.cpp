// Writes seed bundles for fuzz_asset_bundle from files of the checkout: for each given JSON file
// a small bundle holding it as a template beside a material, a text and a 4x4 picture, and one
// manifest bundle naming them. Small bundles keep the fuzzer fast.
// Usage: fuzz_make_bundle_seeds OUTPUT_FOLDER FILE.json...
#include "platform/bundle/BundleManifest.h"
#include "platform/bundle/BundleWriter.h"
#include "platform/render/PngWriter.h"

#include <SDL2/SDL.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// A file that cannot be opened gives an empty vector, with no error of its own.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The picture takes a detour through a temporary file in folder, because the PNG writer takes a
// path. On failure error is set and the result may be empty.
std::vector<std::uint8_t> SmallPng(const std::filesystem::path& folder, std::string& error) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    error = SDL_GetError();
    return {};
  }
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 40, 90, 255));
  const std::filesystem::path path = folder / "dot.png.tmp";
  error = Engine::WritePng(surface, path.string());
  SDL_FreeSurface(surface);
  auto bytes = ReadFile(path);
  std::filesystem::remove(path);
  return bytes;
}

// Returns true when there is no error. Callers combine it with &=, which does not short-circuit,
// so one failed step neither stops the later ones nor hides their messages.
bool Report(const std::string& error) {
  if (!error.empty()) std::cerr << "fuzz_make_bundle_seeds: " << error << "\n";
  return error.empty();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: fuzz_make_bundle_seeds OUTPUT_FOLDER FILE.json...\n";
    return 2;
  }
  const std::filesystem::path out = argv[1];
  // Must come before SmallPng, which writes its temporary file into this folder.
  std::filesystem::create_directories(out);
  std::string error;
  const auto png = SmallPng(out, error);
  bool ok = Report(error);
  Engine::BundleManifest manifest;
  for (int i = 2; i < argc; ++i) {
    const std::filesystem::path file = argv[i];
    Engine::BundleWriter bundle;
    // The entry keeps the case of the file's stem while the bundle's name is lowered: Note.json
    // becomes entry Note in note.bundle.
    ok &= Report(bundle.Add(file.stem().string(), Engine::BundleAssetKind::Template, ReadFile(file)));
    ok &= Report(
        bundle.Add("grey", Engine::BundleAssetKind::Material, Bytes(R"({"kind": "Grey", "color": "#808080FF"})")));
    ok &= Report(bundle.Add("readme", Engine::BundleAssetKind::Text, Bytes("plain text")));
    // Without a picture the bundle is still written, just with three entries.
    if (!png.empty()) ok &= Report(bundle.Add("dot", Engine::BundleAssetKind::Texture, png));
    const std::string name = Engine::ToLowerAscii(file.stem().string());
    ok &= Report(bundle.Write(out / (name + ".bundle")));
    // Every seed depends on shared, which gets a manifest entry below but no bundle file, so the
    // manifest has dependencies to walk.
    manifest.Add(name, {"shared"});
  }
  manifest.Add("shared", {});
  Engine::BundleWriter manifestBundle;
  // Added after the loop, since the JSON must already name every bundle; with no JSON files given
  // it lists shared alone.
  ok &= Report(manifestBundle.Add(Engine::BundleFormat::ManifestAssetName, Engine::BundleAssetKind::Text,
                                  Bytes(manifest.ToJson())));
  ok &= Report(manifestBundle.Write(out / "android.bundle"));
  return ok ? 0 : 1;
}
