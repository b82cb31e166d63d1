/*
 * Tests the art generator from its drawing primitives up to its command line. The ArtOutput suite
 * generates the catalogue once into two folders and then again into the first, and its tests only
 * read the result: which pictures exist, whether both folders match byte for byte, and what the
 * pixels of the notes look like. The canvas and command tests stand alone and need no generated
 * files.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "platform/bundle/AssetDecoder.h"
#include "tools/art/ArtCatalog.h"
#include "tools/art/ArtCommand.h"
#include "tools/art/Canvas.h"
#include "tools/art/Shapes.h"

namespace fs = std::filesystem;
using namespace Tools::Art;

namespace {

// A file that can't be opened gives an empty vector, not an error.
std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Returns null after recording the decoder's message, so callers assert on the result before using
// it.
std::shared_ptr<const Engine::Texture> LoadPng(const fs::path& path) {
  std::string error;
  auto texture = Engine::DecodePngTexture(path.filename().string(), ReadBytes(path), error);
  EXPECT_TRUE(texture) << path << ": " << error;
  return texture;
}

// Shared by its tests through static members, because drawing the whole catalogue for each test
// would repeat the same work. Tests must leave the folders unchanged.
class ArtOutput : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // One folder per process: ctest runs each test of the suite in its own process, in parallel.
    root = fs::temp_directory_path() / ("noteswipe-art-tests-" + std::to_string(::getpid()));
    // Removes what an earlier process with the same id may have left, since old files would
    // distort both the existence checks and the count of rewritten ones.
    fs::remove_all(root);
    std::size_t produced = 0, written = 0;
    ASSERT_EQ(GenerateArt(root / "a", "", produced, written), "");
    ASSERT_EQ(GenerateArt(root / "b", "", produced, written), "");
    // A second run over the same folder changes nothing.
    ASSERT_EQ(GenerateArt(root / "a", "", produced, rewritten), "");
  }
  static void TearDownTestSuite() { fs::remove_all(root); }

  static inline fs::path root;
  // How many files the repeated run into folder a wrote. Only that third call fills it, and the
  // determinism test expects 0.
  static inline std::size_t rewritten = 0;
};

}  // namespace

TEST(Canvas, EdgesAreAntiAliasedAndColoursComposite) {
  Canvas canvas(20, 20);
  // A shape is a function giving the signed distance to its edge, negative inside. This one is a
  // circle of radius 6.3 around the centre.
  canvas.Fill(canvas.Bounds(), [](float x, float y) { return Sdf::Circle(x, y, 10.f, 10.f, 6.3f); }, Rgba::Hex(0xFF0000));
  // x - 10 is negative left of the middle, so this covers the left half of the canvas with blue at
  // half opacity.
  canvas.Fill(canvas.Bounds(), [](float x, float) { return x - 10.f; }, Rgba::Hex(0x0000FF, 0.5f));
  const auto pixels = canvas.ToRgba8();
  // Four bytes per pixel, row by row: red of pixel (12, 10) is at (10 * 20 + 12) * 4 = 848.
  const auto at = [&](int x, int y, int c) { return static_cast<int>(pixels[(y * 20 + x) * 4 + c]); };
  EXPECT_EQ(at(12, 10, 0), 255);  // inside, right half: pure red
  EXPECT_EQ(at(12, 10, 3), 255);
  EXPECT_EQ(at(19, 0, 3), 0);     // outside both: transparent
  // left half: half blue over red
  EXPECT_NEAR(at(8, 10, 0), 128, 1);
  // Half of 255 is 127.5, so either rounding is accepted.
  EXPECT_NEAR(at(8, 10, 2), 128, 1);
  // the circle's rim is partly covered, neither empty nor full
  const int rim = at(10, 3, 3);
  // The circle's top lies at 10 - 6.3 = 3.7, inside pixel row 3, so that pixel is covered in part.
  EXPECT_GT(rim, 40);
  EXPECT_LT(rim, 230);
}

TEST_F(ArtOutput, EveryPictureTheGameAsksForExists) {
  // Spelled out here and not taken from ArtCatalog, so a picture dropped from the catalogue is
  // noticed. The list comes to 43 files.
  std::set<std::string> expected;
  for (int n = 1; n <= 3; ++n) expected.insert("Textures/GameBg/" + std::to_string(n) + ".png");
  for (const std::string skin : {"1", "2", "3", "4", "5", "6", "7", "Gold", "Cow", "Star"}) {
    expected.insert("Textures/Money/" + skin + ".png");
    expected.insert("Textures/WaveEff/" + skin + ".png");
  }
  expected.insert("Textures/WaveEff/PP.png");
  for (int n = 1; n <= 9; ++n) expected.insert("Textures/MoneyString/" + std::to_string(n) + ".png");
  for (const std::string currency : {"USD", "Amazon", "GIFT"}) {
    for (const std::string piece : {"GiftBag_", "GiftBagBack_", "GiftBagTitle_"}) {
      expected.insert("Textures/Reward/" + piece + currency + ".png");
    }
  }
  expected.insert("Textures/UI/VideoIcon.png");
  for (const std::string& file : expected) {
    ASSERT_TRUE(fs::exists(root / "a" / file)) << file;
    const auto texture = LoadPng(root / "a" / file);
    ASSERT_TRUE(texture);
    EXPECT_GE(texture->Width(), 64) << file;
  }
  EXPECT_TRUE(fs::exists(root / "a/Materials/ImageGrey.json"));
  std::string error;
  // Decodes a literal, not the generated file: this pins the kind name "Grey" to its enum value.
  const auto grey = Engine::DecodeMaterial("imagegrey", "{\"kind\": \"Grey\"}", error);
  ASSERT_TRUE(grey);
  EXPECT_EQ(grey->Kind(), Engine::MaterialKind::Grey);
}

TEST_F(ArtOutput, GenerationIsDeterministicAndIdleRerunsWriteNothing) {
  // Walks the catalogue itself, so a newly added piece is compared without a change here.
  for (const ArtPiece& piece : ArtCatalog()) {
    EXPECT_EQ(ReadBytes(root / "a" / piece.file), ReadBytes(root / "b" / piece.file)) << piece.file;
  }
  EXPECT_EQ(rewritten, 0u);
}

TEST_F(ArtOutput, NotesAreOpaquePaperWithTransparentMarginsAndDistinctStageColours) {
  std::set<std::uint32_t> borderColours;
  for (int n = 1; n <= 7; ++n) {
    const auto note = LoadPng(root / "a/Textures/Money" / (std::to_string(n) + ".png"));
    ASSERT_TRUE(note);
    // The paper's centre must be fully opaque, while the corner pixel belongs to the margin and
    // must be almost clear.
    EXPECT_EQ(note->PixelAt(note->Width() / 2, note->Height() / 2).a, 1.f) << n;
    EXPECT_LT(note->PixelAt(1, 1).a, 0.05f) << n;
    // the outer frame's colour, a few pixels in from the left edge at mid height
    const Engine::Color frame = note->PixelAt(20, note->Height() / 2);
    // Packs the colour into 4 bits per channel, so slight differences in shade mostly vanish. Red
    // 1, green 0.5 and blue 0 become 15, 7 and 0, giving 0xF70.
    const auto key = (static_cast<std::uint32_t>(frame.r * 15) << 8) | (static_cast<std::uint32_t>(frame.g * 15) << 4) |
                     static_cast<std::uint32_t>(frame.b * 15);
    borderColours.insert(key);
  }
  // A set keeps equal keys once, so seven entries mean that no two stages share a frame colour.
  EXPECT_EQ(borderColours.size(), 7u);
}

TEST(ArtCommand, RejectsABadCommandLine) {
  // No argument and two arguments are both usage errors with exit code 2, while --list succeeds.
  EXPECT_EQ(Tools::RunArtCommand({}), 2);
  EXPECT_EQ(Tools::RunArtCommand({"a", "b"}), 2);
  EXPECT_EQ(Tools::RunArtCommand({"--list"}), 0);
}
