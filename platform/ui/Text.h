// A text label: UTF-8 text in a DejaVu font at a size (canvas units), colour, nine-way alignment
// in its rectangle, wrapping at the rectangle's width or free overflow, line spacing, an optional
// best fit that shrinks the size until the text fits, and the rich-text subset of RichText.h.
// The label is laid out again only when what it shows changes (text, font, size, style, colour,
// alignment, wrap width, spacing): a layout is a list of glyph quads over the shared glyph
// atlas, so a change rewrites quads and rasterises only glyphs never drawn before at that font
// and size; alpha fades reuse the layout. Text that does not fit vertically overflows the
// rectangle. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Assets.h"
#include "platform/ui/FontRasterizer.h"
#include "platform/ui/Graphic.h"

namespace Engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class TextOverflow { Wrap, Overflow };
enum class FontStyle { Normal, Bold };

class Text : public Graphic {
 public:
  std::string text;
  std::string font = "DejaVuSans";
  int fontSize = 32;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  TextOverflow horizontalOverflow = TextOverflow::Wrap;
  float lineSpacing = 1.f;
  bool supportRichText = true;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;

  const std::string& GetText() const { return text; }
  void SetText(std::string value) { text = std::move(value); }

  // The size the text wants at its font size (wrapped at the current width when wrapping).
  Vector2 PreferredSize();
  // The size actually drawn (differs from fontSize with best fit).
  int EffectiveFontSize(const Rect& rect);
  // The laid-out text for this rectangle, made or reused; no glyphs for empty text.
  const TextMesh& Mesh(const Rect& rect);

  void PopulateMesh(std::vector<DrawQuad>& quads, const Rect& rect) override;

 private:
  struct Key {
    std::string text;
    std::string font;
    int size = 0;
    bool bold = false;
    float r = 0.f, g = 0.f, b = 0.f;
    int align = 0;
    int wrapWidth = 0;
    float lineSpacing = 1.f;
    bool rich = true;
    std::uint64_t fontGeneration = 0;
  };
  TextStyle StyleFor(int size, int wrapWidth) const;
  bool KeyMatches(int size, int wrapWidth) const;
  int WrapWidth(const Rect& rect) const;

  Key _key;
  TextMesh _mesh;
  bool _hasKey = false;
  // Best fit is searched again only when the text or the rectangle changes.
  std::string _fitText;
  Vector2 _fitArea{};
  int _fitSize = 0;
};

}  // namespace Engine
