/*
 * Edits one UTF-8 string and mirrors it into a label with a caret after the last character. Typed
 * text arrives in OnUIEvent with UpdateSelected, passes the filter and limit in AppendTyped and
 * ends in SetText, which alone assigns the text and signals the change; deletion ends there too.
 * Focus gates the typed events, and the late update redraws label, placeholder and caret from the
 * current state.
 */
#include "platform/ui/InputField.h"

#include <cmath>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/ui/FontRasterizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInput.h"

namespace Engine {
namespace {

// Reads the sequence length from the lead byte's high bits: 0xC3 >> 5 is 0x6, so two bytes; 0xE2
// >> 4 is 0xE, so three.
std::size_t Utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;  // a stray continuation byte counts alone, so nothing loops forever
}

// Counts code points, so a letter followed by a combining accent counts as two. A sequence cut off
// at the end still counts as one, because the index just steps past the size.
std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); i += Utf8Length(static_cast<unsigned char>(text[i]))) ++count;
  return count;
}

bool IsAsciiAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

}  // namespace

// Judges the character only as an addition at the end of `current`: '-' passes for numbers only
// while `current` is empty, and a second '.' is refused in "1.5". Characters of several bytes pass
// only for Standard and Password.
bool InputField::Accepts(ContentType type, std::string_view current, std::string_view character) {
  if (character.empty()) return false;
  const char c = character.front();
  const bool ascii = character.size() == 1;
  if (ascii && static_cast<unsigned char>(c) < 0x20) return false;
  switch (type) {
    case ContentType::Standard:
    case ContentType::Password:
      return !(ascii && c == 0x7f);
    case ContentType::Alphanumeric:
      return ascii && IsAsciiAlnum(c);
    case ContentType::IntegerNumber:
      return ascii && ((c >= '0' && c <= '9') || (c == '-' && current.empty()));
    case ContentType::DecimalNumber:
      return ascii && ((c >= '0' && c <= '9') || (c == '-' && current.empty()) ||
                       (c == '.' && current.find('.') == std::string_view::npos));
    case ContentType::EmailAddress: {
      if (!ascii) return false;
      if (IsAsciiAlnum(c)) return true;
      if (c == '@') return current.find('@') == std::string_view::npos;
      if (c == '.') return current.empty() || current.back() != '.';
      static constexpr std::string_view Punctuation = "!#$%&'*+-/=?^_`{|}~";
      return Punctuation.find(c) != std::string_view::npos;
    }
  }
  return false;
}

// Builds the result in a separate string, so `value` may be a view into _text, as
// DeleteLastCharacter passes. An unchanged result returns before the signal, and listeners run
// after the label already shows the new text.
void InputField::SetText(std::string_view value) {
  std::string cut;
  std::size_t count = 0;
  for (std::size_t i = 0; i < value.size();) {
    const std::size_t length = std::min(Utf8Length(static_cast<unsigned char>(value[i])), value.size() - i);
    if (characterLimit > 0 && count >= static_cast<std::size_t>(characterLimit)) break;
    cut.append(value.substr(i, length));
    ++count;
    i += length;
  }
  if (cut == _text) return;
  _text = std::move(cut);
  Refresh();
  _onValueChanged.Emit(_text);
}

namespace {

// One slot serves all fields, so setting an observer replaces the previous one.
InputField::TypedObserver& TypedObserverSlot() {
  static InputField::TypedObserver observer;
  return observer;
}

}  // namespace

void InputField::SetTypedObserver(TypedObserver observer) { TypedObserverSlot() = std::move(observer); }

// A refused character is skipped and the rest go on, so "1a2" typed into an empty IntegerNumber
// field gives "12"; reaching the limit stops the loop. The single SetText at the end means at most
// one change signal from here per call.
void InputField::AppendTyped(std::string_view utf8) {
  if (readOnly) return;
  if (const TypedObserver& observer = TypedObserverSlot()) observer(*this, utf8);
  std::string next = _text;
  std::size_t count = CharacterCount(next);
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t length = std::min(Utf8Length(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
    const std::string_view character = utf8.substr(i, length);
    i += length;
    if (characterLimit > 0 && count >= static_cast<std::size_t>(characterLimit)) break;
    if (!Accepts(contentType, next, character)) continue;
    next.append(character);
    ++count;
  }
  SetText(next);
}

// Steps back over continuation bytes (10xxxxxx) to the lead byte, so a whole character goes: for
// the bytes 61 C3 A9, start moves from 2 to 1 and only 61 stays.
void InputField::DeleteLastCharacter() {
  if (readOnly || _text.empty()) return;
  std::size_t start = _text.size() - 1;
  while (start > 0 && (static_cast<unsigned char>(_text[start]) & 0xC0) == 0x80) --start;
  SetText(std::string_view(_text).substr(0, start));
}

void InputField::ActivateInputField() {
  if (_focused || !IsInteractable()) return;
  _focused = true;
  // Blinking is timed from here, so the caret starts in its visible half.
  _focusTime = Time::UnscaledTime();
  TextInput::SetPlatformTextEntry(true);
  Refresh();
}

// The flag is cleared before the signal, so a listener sees the field unfocused and a nested call
// returns at once: one end-of-edit signal per focus.
void InputField::DeactivateInputField() {
  if (!_focused) return;
  _focused = false;
  TextInput::SetPlatformTextEntry(false);
  Refresh();
  _onEndEdit.Emit(_text);
}

std::uint32_t InputField::HandledEvents() const {
  return Selectable::HandledEvents() | UIEvent::PointerClick | UIEvent::UpdateSelected;
}

void InputField::OnUIEvent(UIEvent event, PointerEventData& data) {
  switch (event) {
    case UIEvent::Select:
      ActivateInputField();
      break;
    case UIEvent::Deselect:
      DeactivateInputField();
      break;
    case UIEvent::PointerClick:
      // After a submit the field is still selected, so pressing it again sends no new Select; the
      // click is what restores focus. On a first press Select has already focused it and this does
      // nothing.
      ActivateInputField();
      break;
    case UIEvent::UpdateSelected:
      if (!_focused) break;
      for (const TextInputEvent& typed : TextInput::Current().Take()) {
        if (typed.kind == TextInputEvent::Kind::Text) AppendTyped(typed.text);
        else if (typed.kind == TextInputEvent::Kind::Backspace) DeleteLastCharacter();
        else DeactivateInputField();
        // An event that ends the edit also ends the batch: text after a submit in the same batch
        // is not added.
        if (!_focused) break;
      }
      break;
    default:
      break;
  }
  Selectable::OnUIEvent(event, data);
}

void InputField::OnDisable() {
  DeactivateInputField();
  // The caret hangs under the label, not directly under this field, so it is hidden explicitly.
  if (Image* caret = _caret.Get()) caret->GetGameObject().SetActive(false);
  Selectable::OnDisable();
}

void InputField::Refresh() {
  if (Text* label = textComponent.Get()) {
    label->SetText(contentType == ContentType::Password ? std::string(CharacterCount(_text), '*') : _text);
    label->SetSupportRichText(false);
  }
  if (Graphic* hint = placeholder.Get()) hint->SetEnabled(_text.empty() && !_focused);
}

void InputField::PlaceCaret() {
  Text* label = textComponent.Get();
  if (label == nullptr || (!_caret && !_focused)) return;
  // Created on first focus, and again on a later one if the caret object has been destroyed
  // meanwhile.
  if (!_caret) {
    GameObject& object = GameObject::Create("Caret", &label->GetGameObject());
    Image& caret = object.AddComponent<Image>();
    caret.SetRaycastTarget(false);
    _caret = &caret;
  }
  Image& caret = *_caret.Get();
  // With the default rate of 0.85 a cycle lasts about 1.18 s, the first half of it visible; a rate
  // of zero or less keeps the caret on.
  const bool blinkOn = caretBlinkRate <= 0.f ||
                       std::fmod((Time::UnscaledTime() - _focusTime) * caretBlinkRate, 1.0) < 0.5;
  caret.GetGameObject().SetActive(_focused && blinkOn);
  if (!_focused) return;
  caret.color = caretColor;
  const Rect rect = label->GetRectTransform().GetRect();
  // A label that fits its text by shrinking draws smaller than its font size.
  const int drawnSize = label->EffectiveFontSize(rect);
  TextStyle style;
  style.font = label->Font();
  style.size = drawnSize;
  style.bold = label->GetFontStyle() == FontStyle::Bold;
  style.richText = false;
  // Measures the label's text rather than _text, so a password's caret follows the asterisks.
  const float width = World::Current().Service<FontRasterizer>().Measure(label->GetText(), style).x;
  const int column = static_cast<int>(label->Alignment()) % 3;
  const float start = column == 0 ? rect.x : column == 1 ? rect.x + (rect.width - width) * 0.5f : rect.x + rect.width - width;
  RectTransform& caretRect = caret.GetRectTransform();
  caretRect.SetAnchorMin(Vector2{0.5f, 0.5f});
  caretRect.SetAnchorMax(Vector2{0.5f, 0.5f});
  caretRect.SetPivot(Vector2{0.f, 0.5f});
  caretRect.SetSizeDelta(Vector2{caretWidth, static_cast<float>(drawnSize)});
  // The anchors sit at the label's centre, so the offset is taken from there. With rect.x -100,
  // width 200 and centred text 50 wide, start is -25 and the caret lands at 25.
  caretRect.SetAnchoredPosition(Vector2{start + width - rect.Center().x, 0.f});
}

void InputField::LateUpdate() {
  Selectable::LateUpdate();
  // Must come before PlaceCaret, which measures the label's text. Running every frame also picks
  // up changes to public fields such as contentType.
  Refresh();
  PlaceCaret();
}

}  // namespace Engine
