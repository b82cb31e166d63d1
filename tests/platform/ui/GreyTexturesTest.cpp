/*
 * Checks that a grey copy of a texture is made lazily. A source that counts its decodes backs one
 * texture, ready-made bytes with the same pixels back another, and both must give the same grey.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/GreyTextures.h"

using namespace Engine;

namespace {

class CountingSource final : public PixelSource {
 public:
  // Two RGBA pixels, matching the 2 x 1 size given to the textures.
  std::vector<std::uint8_t> Decode(std::string&) const override {
    ++decodes;
    return {200, 100, 40, 255, 0, 0, 255, 40};
  }
  // Mutable because Decode is const.
  mutable std::atomic<int> decodes{0};
};

}  // namespace

TEST(GreyTextures, GreyOfADecodableTextureDecodesOnlyWhenItsPixelsAreWanted) {
  const auto source = std::make_shared<CountingSource>();
  const auto bundled = std::make_shared<const Texture>("pic", 2, 1, source);
  const auto made =
      std::make_shared<const Texture>("made", 2, 1, std::vector<std::uint8_t>{200, 100, 40, 255, 0, 0, 255, 40});
  GreyTextures greys;
  const auto grey = greys.GreyOf(bundled);
  ASSERT_TRUE(grey);
  // A repeated request returns the same object.
  EXPECT_EQ(greys.GreyOf(bundled), grey);
  EXPECT_EQ(source->decodes, 0);
  EXPECT_FALSE(bundled->HoldsPixels());
  EXPECT_FALSE(grey->HoldsPixels());
  EXPECT_EQ(grey->Width(), 2);
  EXPECT_EQ(grey->Height(), 1);

  // 0.299 * 200 + 0.587 * 100 + 0.114 * 40 = 123.06; 0.114 * 255 = 29.07; alpha kept
  const std::vector<std::uint8_t> expected = {123, 123, 123, 255, 29, 29, 29, 40};
  EXPECT_EQ(grey->Pixels(), expected);
  EXPECT_EQ(source->decodes, 1);
  EXPECT_FALSE(bundled->HoldsPixels());
  // the same grey either way a texture was made
  EXPECT_EQ(greys.GreyOf(made)->Pixels(), expected);
  EXPECT_TRUE(grey->ReleasePixels());
  // Released pixels are produced again on demand.
  EXPECT_EQ(grey->Pixels(), expected);
}
