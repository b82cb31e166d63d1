// Pictures of the headless game for tests: an offscreen backend of 540 x 960 (attach it before the
// game starts, so every layout is made for that screen), copies of drawn frames, the screen box
// of a scene object, and colour measures: mean colours, differences and the contrast ratio of two
// colours by their relative luminance (sRGB, 1:1 to 21:1). Main thread only.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/ui/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace GameTests {

struct Rgb {
  double r = 0, g = 0, b = 0;
};

// Pixels [x0, x1) x [y0, y1), origin top left.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  int Width() const { return x1 - x0; }
  int Height() const { return y1 - y0; }
  // The middle part: `fraction` of the width and height around the centre.
  PixelBox Middle(double fraction) const {
    const int dx = static_cast<int>(Width() * (1.0 - fraction) / 2),
              dy = static_cast<int>(Height() * (1.0 - fraction) / 2);
    return {x0 + dx, y0 + dy, x1 - dx, y1 - dy};
  }
};

inline double Distance(Rgb a, Rgb b) {
  return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

// Relative luminance of an sRGB colour with channels 0..255.
inline double Luminance(Rgb c) {
  const auto linear = [](double channel) {
    const double v = channel / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

inline double Contrast(Rgb a, Rgb b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// One drawn frame, copied out of the backend.
class Frame {
 public:
  Frame() = default;
  explicit Frame(SDL_Surface& surface)
      : _width(surface.w), _height(surface.h), _rgb(static_cast<std::size_t>(_width * _height * 3)) {
    SDL_LockSurface(&surface);
    for (int y = 0; y < _height; ++y) {
      const auto* row = static_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch;
      for (int x = 0; x < _width; ++x) {
        for (int c = 0; c < 3; ++c) _rgb[static_cast<std::size_t>((y * _width + x) * 3 + c)] = row[x * 4 + c];
      }
    }
    SDL_UnlockSurface(&surface);
  }

  int Width() const { return _width; }
  int Height() const { return _height; }
  Rgb At(int x, int y) const {
    const auto* p = &_rgb[static_cast<std::size_t>((y * _width + x) * 3)];
    return {static_cast<double>(p[0]), static_cast<double>(p[1]), static_cast<double>(p[2])};
  }
  Rgb Mean(PixelBox box) const {
    Rgb sum;
    int count = 0;
    ForEach(box, [&](int x, int y) {
      const Rgb c = At(x, y);
      sum.r += c.r;
      sum.g += c.g;
      sum.b += c.b;
      ++count;
    });
    return count == 0 ? Rgb{} : Rgb{sum.r / count, sum.g / count, sum.b / count};
  }
  // Mean colour distance between the two frames over the box.
  double MeanDifference(const Frame& other, PixelBox box) const {
    double sum = 0;
    int count = 0;
    ForEach(box, [&](int x, int y) {
      sum += Distance(At(x, y), other.At(x, y));
      ++count;
    });
    return count == 0 ? 0.0 : sum / count;
  }
  template <typename F>
  int Count(PixelBox box, F&& test) const {
    int count = 0;
    ForEach(box, [&](int x, int y) { count += test(At(x, y)) ? 1 : 0; });
    return count;
  }
  template <typename F>
  void ForEach(PixelBox box, F&& visit) const {
    for (int y = std::max(box.y0, 0); y < std::min(box.y1, _height); ++y) {
      for (int x = std::max(box.x0, 0); x < std::min(box.x1, _width); ++x) visit(x, y);
    }
  }

 private:
  int _width = 0;
  int _height = 0;
  std::vector<std::uint8_t> _rgb;
};

// The pixels that differ between a frame with some drawing and one without it (by at least half
// the largest difference, so antialiased edges are left out): what that drawing put on screen.
struct Difference {
  Rgb with;     // mean colour of those pixels with the drawing
  Rgb without;  // and without it
  int pixels = 0;
};

inline Difference Compare(const Frame& with, const Frame& without, PixelBox box) {
  double largest = 0;
  with.ForEach(box, [&](int x, int y) { largest = std::max(largest, Distance(with.At(x, y), without.At(x, y))); });
  Difference result;
  if (largest < 8) return result;
  with.ForEach(box, [&](int x, int y) {
    if (Distance(with.At(x, y), without.At(x, y)) < largest * 0.5) return;
    const Rgb a = with.At(x, y), b = without.At(x, y);
    result.with = {result.with.r + a.r, result.with.g + a.g, result.with.b + a.b};
    result.without = {result.without.r + b.r, result.without.g + b.g, result.without.b + b.b};
    ++result.pixels;
  });
  const double n = std::max(result.pixels, 1);
  result.with = {result.with.r / n, result.with.g / n, result.with.b / n};
  result.without = {result.without.r / n, result.without.g / n, result.without.b / n};
  return result;
}

class Shots {
 public:
  static constexpr int ScreenWidth = 540;
  static constexpr int ScreenHeight = 960;

  Shots() : _backend(std::make_shared<Engine::OffscreenBackend>(Engine::PixelSize{ScreenWidth, ScreenHeight})) {
    EXPECT_TRUE(_backend->IsReady()) << _backend->Error();
    Engine::UISystem::Get().AttachBackend(_backend);
  }

  // Draws the world as it stands, without running a frame, and copies the picture.
  Frame Draw() const {
    Engine::UISystem::Get().RenderNow();
    return Frame(*_backend->Surface());
  }
  // Writes the last drawn picture to <build>/screenshots/<name>, for looking at it.
  void Save(const std::string& name) const {
    const auto folder = std::filesystem::path(NOTESWIPE_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    EXPECT_EQ(_backend->Screenshot((folder / name).string()), "") << name;
  }

  // Where the object's rectangle lands on screen.
  static PixelBox BoxOf(const Engine::GameObject& object) {
    const auto* rect = object.GetComponent<Engine::RectTransform>();
    if (rect == nullptr) return {};
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const Engine::Vector2 corner : rect->GetWorldCorners()) {
      const Engine::Vector2 screen = Engine::Camera::WorldToScreen(corner);
      x0 = std::min(x0, static_cast<double>(screen.x));
      y0 = std::min(y0, static_cast<double>(screen.y));
      x1 = std::max(x1, static_cast<double>(screen.x));
      y1 = std::max(y1, static_cast<double>(screen.y));
    }
    return {static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)), static_cast<int>(std::lround(x1)),
            static_cast<int>(std::lround(y1))};
  }
  // By path; its first name may be any object's (a form sits deep in the form canvas).
  static PixelBox BoxOf(std::string_view path) {
    const Engine::GameObject* object = Engine::GameObject::Find(path);
    if (const std::size_t slash = path.find('/'); object == nullptr && slash != std::string_view::npos) {
      if (const Engine::GameObject* first = Engine::GameObject::Find(path.substr(0, slash))) {
        object = first->FindChild(path.substr(slash + 1));
      }
    }
    EXPECT_NE(object, nullptr) << path;
    return object != nullptr ? BoxOf(*object) : PixelBox{};
  }

 private:
  std::shared_ptr<Engine::OffscreenBackend> _backend;
};

}  // namespace GameTests
