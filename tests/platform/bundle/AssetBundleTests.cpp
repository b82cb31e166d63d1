/*
 * Checks that asset bundles come back as they were written and that broken ones are refused with a
 * reason. BundleWriter packs named entries into bytes or a file, AssetBundle opens them and
 * decodes an entry on request, and BundleOpenRequest does the opening in small steps. Most tests
 * start from the same four-entry bundle and either read it back or damage a copy of it. Failure
 * shows as an empty result with text in the error string. Checksums guard header, table and data
 * separately, so the tests aim damage at each layer and also put bad payloads behind valid
 * checksums to reach the decoders.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/bundle/AssetBundle.h"
#include "platform/bundle/BundleOpenRequest.h"
#include "platform/bundle/BundleWriter.h"
#include "platform/bundle/Crc32.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// Copies the characters without a terminating zero, so checksums and sizes cover exactly the
// visible text.
std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// The process id in the folder name keeps test programs running at the same time from overwriting
// each other's files. The folder is created on each call, which does nothing when it is already
// there.
fs::path TempFile(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / ("noteswipe-bundle-tests-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  return dir / name;
}

// A 3 x 2 PNG made with SDL_image, so the decoder sees real encoder output.
std::vector<std::uint8_t> SmallPng() {
  // RGBA32 means the bytes lie in memory as red, green, blue, alpha on every machine, which lets
  // the colours be copied byte by byte.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
  auto* p = static_cast<std::uint8_t*>(surface->pixels);
  const std::uint8_t colours[6][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255},
                                      {10, 20, 30, 40}, {255, 255, 255, 0}, {0, 0, 0, 255}};
  for (int y = 0; y < 2; ++y) {
    // Rows are stepped by the pitch because SDL may pad them beyond 3 x 4 = 12 bytes. Pixel (0, 1)
    // takes entry 1 * 3 + 0 = 3, the half-transparent colour the round trip looks for.
    for (int x = 0; x < 3; ++x) std::copy(colours[y * 3 + x], colours[y * 3 + x] + 4, p + y * surface->pitch + x * 4);
  }
  const fs::path path = TempFile("small.png");
  IMG_SavePNG(surface, path.string().c_str());
  SDL_FreeSurface(surface);
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const char* TemplateJson = R"({"root": {"name": "WaveMoney", "components": [], "children": []}})";

// One entry of each kind; Add returns an empty string on success. Other tests rely on these names
// and contents, such as the 3 x 2 picture named 1 and the two lines of notes.
BundleWriter FourKinds() {
  BundleWriter writer;
  EXPECT_EQ(writer.Add("WaveMoney", BundleAssetKind::Template, Bytes(TemplateJson)), "");
  EXPECT_EQ(writer.Add("1", BundleAssetKind::Texture, SmallPng()), "");
  EXPECT_EQ(writer.Add("ImageGrey", BundleAssetKind::Material, Bytes(R"({"kind": "Grey", "color": "#80808080"})")), "");
  EXPECT_EQ(writer.Add("notes", BundleAssetKind::Text, Bytes("line one\nline two")), "");
  return writer;
}


}  // namespace

TEST(Crc32, MatchesTheStandardCheckValue) {
  // The published CRC-32 check value for these nine digits. A wrong polynomial, bit order or final
  // inversion would change it.
  EXPECT_EQ(Crc32(Bytes("123456789")), 0xCBF43926u);
  EXPECT_EQ(Crc32(Bytes("")), 0u);
}

TEST(AssetBundle, RoundTripsAllFourKindsAndOutlivesUnload) {
  const fs::path path = TempFile("four.bundle");
  ASSERT_EQ(FourKinds().Write(path), "");
  std::string error;
  auto bundle = AssetBundle::Open(path, error);
  ASSERT_TRUE(bundle) << error;
  EXPECT_EQ(bundle->Entries().size(), 4u);

  // Asked for in lower case although it was added as WaveMoney. The name inside the template keeps
  // its capitals, since only the entry name is folded.
  const auto tmpl = bundle->LoadAs<TemplateAsset>("wavemoney", error);
  ASSERT_TRUE(tmpl) << error;
  EXPECT_EQ(tmpl->Data().root.name, "WaveMoney");

  const auto texture = bundle->LoadAs<Texture>("1", error);
  ASSERT_TRUE(texture) << error;
  EXPECT_EQ(texture->Width(), 3);
  EXPECT_EQ(texture->Height(), 2);
  // Pixel (1, 0) is the second of the first row, which proves that rows and columns are not
  // swapped. The next check has alpha 40 and expects its colour unchanged, not multiplied by
  // alpha.
  EXPECT_EQ(texture->PixelAt(1, 0), Color::FromRgba8(0, 255, 0));
  EXPECT_EQ(texture->PixelAt(0, 1), Color::FromRgba8(10, 20, 30, 40));

  // names are looked up in lower case, as the path rules make them
  const auto material = bundle->LoadAs<Material>("IMAGEGREY", error);
  ASSERT_TRUE(material) << error;
  EXPECT_EQ(material->Kind(), MaterialKind::Grey);
  // Each pair of hex digits in #80808080 is 128, alpha included.
  EXPECT_EQ(material->GetColor(), Color::FromRgba8(128, 128, 128, 128));

  const auto text = bundle->LoadAs<TextAsset>("notes", error);
  ASSERT_TRUE(text) << error;
  EXPECT_EQ(text->Text(), "line one\nline two");

  bundle->Unload();
  EXPECT_FALSE(bundle->IsLoaded());
  // After Unload the bundle object can still be asked, but it must answer with nothing and say
  // why.
  EXPECT_FALSE(bundle->Load("notes", AssetType::Text, error));
  EXPECT_NE(error.find("unloaded"), std::string::npos);
  // what was loaded stays usable
  EXPECT_EQ(texture->PixelAt(2, 0), Color::FromRgba8(0, 0, 255));
  EXPECT_EQ(text->Text(), "line one\nline two");
}

TEST(AssetBundle, MissingNameOrOtherKindGivesNothingWithAReason) {
  std::string error;
  auto bundle = AssetBundle::FromBytes(FourKinds().Bytes(), "memory", error);
  ASSERT_TRUE(bundle) << error;
  EXPECT_FALSE(bundle->Load("nothing", AssetType::Text, error));
  EXPECT_NE(error.find("no text named \"nothing\""), std::string::npos) << error;
  // The entry named 1 exists, but as a texture. Lookup goes by name and kind together, so this is
  // reported as a missing template.
  EXPECT_FALSE(bundle->Load("1", AssetType::Template, error));
  EXPECT_NE(error.find("no template named \"1\""), std::string::npos) << error;
}

TEST(AssetBundle, WriterIsDeterministicAndRefusesDuplicates) {
  BundleWriter a;
  a.Add("b", BundleAssetKind::Text, Bytes("2"));
  a.Add("a", BundleAssetKind::Text, Bytes("1"));
  BundleWriter b;
  // The same entries in the other order and with a capital letter. Equal bytes mean that neither
  // the order of adding nor the case of a name reaches the output.
  b.Add("A", BundleAssetKind::Text, Bytes("1"));
  b.Add("b", BundleAssetKind::Text, Bytes("2"));
  EXPECT_EQ(a.Bytes(), b.Bytes());
  // B and b are one name after folding, so within the same kind this is a duplicate. The next line
  // shows that another kind may use the name again.
  EXPECT_NE(b.Add("B", BundleAssetKind::Text, Bytes("3")), "");
  EXPECT_EQ(b.Add("B", BundleAssetKind::Material, Bytes("{}")), "");
  EXPECT_NE(b.Add("", BundleAssetKind::Text, Bytes("")), "");
}

TEST(AssetBundle, DamageIsReportedNeverCrashes) {
  const std::vector<std::uint8_t> good = FourKinds().Bytes();
  std::string error;
  // Takes its bytes by value, so the intact original stays available for the next case, and clears
  // the error so that no old message can satisfy a check.
  const auto open = [&](std::vector<std::uint8_t> bytes) {
    error.clear();
    return AssetBundle::FromBytes(std::move(bytes), "damaged", error);
  };
  // every truncation is refused at open, or at the latest when the entry is loaded
  for (std::size_t size = 0; size < good.size(); size += 7) {
    auto bundle = open({good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size)});
    EXPECT_FALSE(bundle) << "truncated to " << size;
    EXPECT_FALSE(error.empty());
  }
  struct Case {
    const char* what;
    std::size_t offset;
    const char* message;
  };
  const std::size_t lastByte = good.size() - 1;
  // The magic has a message of its own, so it is judged before the header checksum. Offsets 4 and
  // 8 are covered by that checksum, which is why a damaged version is reported as a checksum
  // error.
  const Case cases[] = {
      {"magic", 0, "not an asset bundle"},
      {"version", 4, "header checksum"},
      {"entry count", 8, "header checksum"},
      {"table", 30, "entry table checksum"},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> bytes = good;
    // XOR with a value other than zero always changes the byte, whatever it held before.
    bytes[c.offset] ^= 0x5A;
    EXPECT_FALSE(open(bytes)) << c.what;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
  }
  // a flipped data byte opens (the table is intact) but that entry fails its checksum
  std::vector<std::uint8_t> bytes = good;
  // The last byte of the file belongs to the data of the last entry, so the test looks at
  // Entries().back() and expects its name in the message.
  bytes[lastByte] ^= 0x01;
  auto bundle = open(bytes);
  ASSERT_TRUE(bundle) << error;
  const std::string lastName = bundle->Entries().back().name;
  EXPECT_TRUE(bundle->RawBytes(bundle->Entries().back(), error).empty());
  EXPECT_NE(error.find("checksum mismatch in \"" + lastName + "\""), std::string::npos) << error;
  // a missing file, and a folder where the file should be
  EXPECT_FALSE(AssetBundle::Open(TempFile("does-not-exist"), error));
  EXPECT_NE(error.find("cannot open"), std::string::npos);
  // The parent of the path made from an empty name is the temporary folder itself, which exists
  // but is not a readable file.
  EXPECT_FALSE(AssetBundle::Open(TempFile("").parent_path(), error));
  EXPECT_NE(error.find("cannot open"), std::string::npos);
}

TEST(AssetBundle, BadPayloadsOfEachKindAreErrors) {
  BundleWriter writer;
  writer.Add("tex", BundleAssetKind::Texture, Bytes("not a png"));
  std::vector<std::uint8_t> cutPng = SmallPng();
  // Half of the file keeps the PNG signature and header, so the decoder starts normally and runs
  // out of data later.
  cutPng.resize(cutPng.size() / 2);
  writer.Add("cut", BundleAssetKind::Texture, cutPng);
  writer.Add("tmpl", BundleAssetKind::Template, Bytes("{\"name\": "));
  writer.Add("mat", BundleAssetKind::Material, Bytes(R"({"kind": "Shiny"})"));
  writer.Add("col", BundleAssetKind::Material, Bytes(R"({"color": "red"})"));
  // a PNG header claiming 100000 x 100000 pixels
  std::vector<std::uint8_t> huge = SmallPng();
  // A PNG has 8 signature bytes, then 4 for the chunk length and 4 for its type, so the width
  // begins at 16 and the height at 20. Both are big-endian: 0x000186A0 = 100000.
  for (const std::size_t at : {16u, 20u}) {
    huge[at] = 0x00;
    huge[at + 1] = 0x01;
    huge[at + 2] = 0x86;
    huge[at + 3] = 0xA0;
  }
  writer.Add("huge", BundleAssetKind::Texture, huge);
  std::string error;
  auto bundle = AssetBundle::FromBytes(writer.Bytes(), "bad", error);
  // Opening succeeds because the writer computed checksums over the bad payloads as they are.
  // Contents are judged only when an entry is loaded.
  ASSERT_TRUE(bundle) << error;
  const std::pair<const char*, AssetType> cases[] = {{"tex", AssetType::Texture},
                                                     {"cut", AssetType::Texture},
                                                     {"tmpl", AssetType::Template},
                                                     {"mat", AssetType::Material},
                                                     {"col", AssetType::Material},
                                                     {"huge", AssetType::Texture}};
  for (const auto& [name, type] : cases) {
    error.clear();
    EXPECT_FALSE(bundle->Load(name, type, error)) << name;
    // The message has to name the entry, so that a fault can be traced within a bundle of many.
    EXPECT_NE(error.find(name), std::string::npos) << name << ": " << error;
  }
  EXPECT_FALSE(bundle->Load("huge", AssetType::Texture, error));
  // The claimed 100000 pixels must be stopped by the limit on the side length, not by a failed
  // attempt to decode them.
  EXPECT_NE(error.find("more than 8192 on a side"), std::string::npos) << error;
}

TEST(BundleOpenRequest, OpensStepByStepLikeTheImmediateOpen) {
  const fs::path path = TempFile("stepwise.bundle");
  ASSERT_EQ(FourKinds().Write(path), "");
  // Reads 64 bytes at a time, which is small enough that even this little file takes many steps.
  BundleOpenRequest request(path, 64);
  int steps = 0;
  float lastProgress = 0.f;
  while (!request.Step()) {
    ++steps;
    EXPECT_GE(request.Progress(), lastProgress);
    lastProgress = request.Progress();
    // Ends the test if the request never finishes; without this limit the loop would hang.
    ASSERT_LT(steps, 10000);
  }
  // Step must have returned false at least once per full block. For a file of 1000 bytes, 1000 /
  // 64 = 15, so 15 or more are needed. The final call, which returns true, is not counted.
  EXPECT_GT(steps, static_cast<int>(fs::file_size(path) / 64) - 1);
  EXPECT_TRUE(request.IsDone());
  EXPECT_EQ(request.Error(), "");
  auto bundle = request.TakeBundle();
  ASSERT_TRUE(bundle);
  std::string error;
  EXPECT_TRUE(bundle->LoadAs<TextAsset>("notes", error)) << error;
  // The bundle is handed over once; a second call gives nothing.
  EXPECT_FALSE(request.TakeBundle());

  BundleOpenRequest missing(TempFile("missing.bundle"));
  // A request that fails must also report itself as done, otherwise this loop would not end. The
  // reason is then in Error().
  while (!missing.Step()) {
  }
  EXPECT_NE(missing.Error().find("cannot open"), std::string::npos);
  EXPECT_FALSE(missing.TakeBundle());
}

// Random damage of every kind (flipped bytes, cuts, junk appended) is reported or, where the
// damage misses every checked byte, loads: never a crash (the sanitizer build watches this).
TEST(AssetBundle, RandomDamageNeverCrashes) {
  const std::vector<std::uint8_t> good = FourKinds().Bytes();
  // A fixed seed gives the same rounds on each run, so a failing round can be repeated.
  std::mt19937 random(20261222);
  int opened = 0;
  for (int round = 0; round < 1500; ++round) {
    std::vector<std::uint8_t> bytes = good;
    const int flips = 1 + static_cast<int>(random() % 4);
    // The mask is between 1 and 255, never 0, so each flip changes its byte. Two flips may still
    // land on the same byte.
    for (int i = 0; i < flips; ++i) bytes[random() % bytes.size()] ^= static_cast<std::uint8_t>(1 + random() % 255);
    // Every third round is cut to a random shorter length, possibly zero, and every seventh gets 1
    // to 64 junk bytes. Rounds divisible by 21 get both, cut first.
    if (round % 3 == 0) bytes.resize(random() % bytes.size());
    if (round % 7 == 0) bytes.insert(bytes.end(), 1 + random() % 64, static_cast<std::uint8_t>(random()));
    std::string error;
    auto bundle = AssetBundle::FromBytes(std::move(bytes), "random", error);
    if (!bundle) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    ++opened;
    for (const BundleEntry& entry : bundle->Entries()) {
      // Each entry is asked for as all four types, though it is stored as one, so refused lookups
      // are exercised along with the decoders.
      for (const AssetType type : {AssetType::Template, AssetType::Texture, AssetType::Material, AssetType::Text}) {
        std::string loadError;
        const auto asset = bundle->Load(entry.name, type, loadError);
        EXPECT_TRUE(asset || !loadError.empty());
      }
    }
  }
  // damage to entry data alone leaves the table intact, so some rounds open
  EXPECT_GT(opened, 0);

  // Damaged payloads behind valid checksums reach the decoders themselves.
  const std::vector<std::pair<BundleAssetKind, std::vector<std::uint8_t>>> payloads = {
      {BundleAssetKind::Texture, SmallPng()},
      {BundleAssetKind::Template, Bytes(TemplateJson)},
      {BundleAssetKind::Material, Bytes(R"({"kind": "Grey", "color": "#80808080"})")}};
  // 300 rounds over three payloads give 100 for each kind. Every fifth round is also cut, and as 5
  // and 3 share no factor, the 60 cuts fall evenly, 20 on each kind.
  for (int round = 0; round < 300; ++round) {
    const auto& [kind, payload] = payloads[static_cast<std::size_t>(round) % payloads.size()];
    std::vector<std::uint8_t> bytes = payload;
    bytes[random() % bytes.size()] ^= static_cast<std::uint8_t>(1 + random() % 255);
    if (round % 5 == 0) bytes.resize(random() % bytes.size());
    BundleWriter writer;
    // The damage is done before the writer sees the bytes, so the checksum matches them and
    // opening must succeed.
    writer.Add("x", kind, bytes);
    std::string error;
    auto bundle = AssetBundle::FromBytes(writer.Bytes(), "payload", error);
    ASSERT_TRUE(bundle) << error;
    // Material can be the last choice without a test because the payload list holds only these
    // three kinds.
    const AssetType type = kind == BundleAssetKind::Texture    ? AssetType::Texture
                           : kind == BundleAssetKind::Template ? AssetType::Template
                                                               : AssetType::Material;
    const auto asset = bundle->Load("x", type, error);
    EXPECT_TRUE(asset || !error.empty());
  }
}
