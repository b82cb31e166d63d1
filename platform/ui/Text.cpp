/*
 * Turns a styled string into textured quads. PopulateMesh asks Mesh for the laid-out glyphs,
 * aligns the whole block in the rectangle and adds one quad for each glyph. Mesh first settles the
 * font size, which with best fit means a search in EffectiveFontSize, then compares a key of the
 * layout's inputs and calls the world's FontRasterizer only when one differs. Measuring and layout
 * both take their style from StyleFor, so they see the same settings.
 */
#include "platform/ui/Text.h"

#include <cmath>

#include "platform/engine/World.h"
#include "platform/ui/ChangedField.h"
#include "platform/ui/RectTransform.h"

namespace Engine {
namespace {

HorizontalAlign HorizontalOf(TextAnchor anchor) {
  switch (anchor) {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter:
      return HorizontalAlign::Center;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
      return HorizontalAlign::Right;
    default:
      return HorizontalAlign::Left;
  }
}

// Relies on TextAnchor listing its values row by row, three to a row: MiddleRight is 5, and 5 / 3
// is 1.
int VerticalOf(TextAnchor anchor) { return static_cast<int>(anchor) / 3; }  // 0 upper, 1 middle, 2 lower

FontRasterizer& Fonts() { return World::Current().Service<FontRasterizer>(); }

}  // namespace

void Text::SetText(std::string_view value) { SetChangedField(*this, _text, value); }
void Text::SetFont(std::string_view value) { SetChangedField(*this, _font, value); }
void Text::SetFontSize(int value) { SetChangedField(*this, _fontSize, value); }
void Text::SetFontStyle(FontStyle value) { SetChangedField(*this, _fontStyle, value); }
void Text::SetAlignment(TextAnchor value) { SetChangedField(*this, _alignment, value); }
void Text::SetHorizontalOverflow(TextOverflow value) { SetChangedField(*this, _horizontalOverflow, value); }
void Text::SetLineSpacing(float value) { SetChangedField(*this, _lineSpacing, value); }
void Text::SetSupportRichText(bool value) { SetChangedField(*this, _supportRichText, value); }

int Text::WrapWidth(const Rect& rect) const {
  if (_horizontalOverflow != TextOverflow::Wrap || rect.width < 1.f) return 0;
  return static_cast<int>(std::floor(rect.width));
}

TextStyle Text::StyleFor(int size, int wrapWidth) const {
  TextStyle style;
  style.font = _font;
  style.size = size;
  style.bold = _fontStyle == FontStyle::Bold;
  style.color = color;
  style.align = HorizontalOf(_alignment);
  style.lineSpacing = _lineSpacing;
  style.wrapWidth = wrapWidth;
  style.richText = _supportRichText;
  return style;
}

int Text::EffectiveFontSize(const Rect& rect) {
  if (!resizeTextForBestFit) return _fontSize;
  const Vector2 area{rect.width, rect.height};
  if (_fitSize > 0 && _fitText == _text && _fitArea == area) return _fitSize;
  // Largest size in [min, max] whose layout fits the rectangle; the minimum when none does.
  int low = std::max(1, resizeTextMinSize), high = std::max(low, resizeTextMaxSize), best = low;
  // Binary search, which relies on larger sizes taking more room. With 10 to 40 it tries 25 first,
  // then 33 if that fits or 17 if not.
  while (low <= high) {
    const int mid = (low + high) / 2;
    const Vector2 size = Fonts().Measure(_text, StyleFor(mid, WrapWidth(rect)));
    if (size.x <= rect.width + 0.5f && size.y <= rect.height + 0.5f) {
      best = mid;
      low = mid + 1;
    } else {
      high = mid - 1;
    }
  }
  _fitText = _text;
  _fitArea = area;
  _fitSize = best;
  return best;
}

Vector2 Text::PreferredSize() {
  const Rect rect = GetRectTransform().GetRect();
  return Fonts().Measure(_text, StyleFor(_fontSize, WrapWidth(rect)));
}

// Alpha is left out because PopulateMesh multiplies it in when it builds the quads. _hasKey keeps
// a fresh label from matching the key's default values.
bool Text::KeyMatches(int size, int wrapWidth) const {
  return _hasKey && _key.text == _text && _key.font == _font && _key.size == size &&
         _key.bold == (_fontStyle == FontStyle::Bold) && _key.r == color.r && _key.g == color.g && _key.b == color.b &&
         _key.align == static_cast<int>(HorizontalOf(_alignment)) && _key.wrapWidth == wrapWidth &&
         _key.lineSpacing == _lineSpacing && _key.rich == _supportRichText && _key.fontGeneration == Fonts().Generation();
}

const TextMesh& Text::Mesh(const Rect& rect) {
  const int size = EffectiveFontSize(rect);
  const int wrapWidth = WrapWidth(rect);
  // Compared field by field so a steady label costs no allocation per frame.
  if (KeyMatches(size, wrapWidth)) return _mesh;
  // Assigned field by field so the key's strings keep their storage.
  _key.text = _text;
  _key.font = _font;
  _key.size = size;
  _key.bold = _fontStyle == FontStyle::Bold;
  _key.r = color.r;
  _key.g = color.g;
  _key.b = color.b;
  _key.align = static_cast<int>(HorizontalOf(_alignment));
  _key.wrapWidth = wrapWidth;
  _key.lineSpacing = _lineSpacing;
  _key.rich = _supportRichText;
  // Read before Layout runs, so if the generation moves during the layout, the next call sees a
  // mismatch and lays the text out again.
  _key.fontGeneration = Fonts().Generation();
  _hasKey = true;
  // The key is already stored, so an empty label also matches on the next call.
  if (_text.empty()) {
    _mesh.glyphs.clear();
    _mesh.width = _mesh.height = 0;
  } else {
    Fonts().Layout(_text, StyleFor(size, wrapWidth), _mesh);
  }
  return _mesh;
}

void Text::PopulateMesh(std::vector<DrawQuad>& quads, const Rect& rect) {
  const TextMesh& mesh = Mesh(rect);
  if (mesh.glyphs.empty()) return;
  const float w = static_cast<float>(mesh.width), h = static_cast<float>(mesh.height);
  const HorizontalAlign horizontal = HorizontalOf(_alignment);
  const float x = horizontal == HorizontalAlign::Left     ? rect.x
                  : horizontal == HorizontalAlign::Center ? rect.x + (rect.width - w) * 0.5f
                                                          : rect.x + rect.width - w;
  const int vertical = VerticalOf(_alignment);
  const float top = rect.y + rect.height;
  // A block taller than the rectangle runs out below it for the upper anchors, above it for the
  // lower ones and both ways for the middle ones.
  const float y = vertical == 0 ? top - h : vertical == 1 ? rect.y + (rect.height - h) * 0.5f : rect.y;
  // Whole units keep glyphs on the pixel grid at scale 1.
  const float left = std::round(x), blockTop = std::round(y) + h;
  GlyphAtlas& atlas = Fonts().Atlas();
  for (const PlacedGlyph& glyph : mesh.glyphs) {
    // Glyph rectangles count down from the block's top while the label's y runs up: with blockTop
    // 100, a glyph at y 10 and 20 high has its lower edge at 70.
    const Rect area{left + static_cast<float>(glyph.rect.x),
                    blockTop - static_cast<float>(glyph.rect.y + glyph.rect.height),
                    static_cast<float>(glyph.rect.width), static_cast<float>(glyph.rect.height)};
    AddRectQuad(quads, area, Color{glyph.color.r, glyph.color.g, glyph.color.b, glyph.color.a * color.a},
                atlas.Page(glyph.page), glyph.uv);
  }
}

}  // namespace Engine
