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
#include <string_view>

#include "platform/engine/Assets.h"
#include "platform/ui/FontRasterizer.h"
#include "platform/ui/Graphic.h"

namespace Engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class TextOverflow { Wrap, Overflow };
enum class FontStyle { Normal, Bold };

class Text : public Graphic {
 public:
  // Best fit changes only the size drawn, never the preferred size: plain fields.
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;

  // What the label shows and its preferred size depend on: a setter tells the object's walks
  // only when the value really changes (the text is copied into the label's own storage).
  const std::string& GetText() const { return _text; }
  void SetText(std::string_view value);
  const std::string& Font() const { return _font; }
  void SetFont(std::string_view value);
  int FontSize() const { return _fontSize; }
  void SetFontSize(int value);
  // Get-prefixed: the plain name is the enum's.
  FontStyle GetFontStyle() const { return _fontStyle; }
  void SetFontStyle(FontStyle value);
  TextAnchor Alignment() const { return _alignment; }
  void SetAlignment(TextAnchor value);
  TextOverflow HorizontalOverflow() const { return _horizontalOverflow; }
  void SetHorizontalOverflow(TextOverflow value);
  float LineSpacing() const { return _lineSpacing; }
  void SetLineSpacing(float value);
  bool SupportRichText() const { return _supportRichText; }
  void SetSupportRichText(bool value);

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

  std::string _text;
  std::string _font = "DejaVuSans";
  int _fontSize = 32;
  FontStyle _fontStyle = FontStyle::Normal;
  TextAnchor _alignment = TextAnchor::UpperLeft;
  TextOverflow _horizontalOverflow = TextOverflow::Wrap;
  float _lineSpacing = 1.f;
  bool _supportRichText = true;
  Key _key;
  TextMesh _mesh;
  bool _hasKey = false;
  // Best fit is searched again only when the text or the rectangle changes.
  std::string _fitText;
  Vector2 _fitArea{};
  int _fitSize = 0;
};

}  // namespace Engine
