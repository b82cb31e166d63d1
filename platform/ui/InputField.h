// A single-line text entry: takes focus when selected (pressed), takes typed text while focused
// (window text input, or the script through TextInput / UIScript::TypeInto), shows it in its
// text label with a blinking caret at the end, shows the placeholder graphic while empty, and
// drops what its character limit (0: none, counted in characters) or content type refuses.
// Content types: Standard (anything but control characters), Alphanumeric, IntegerNumber,
// DecimalNumber, EmailAddress (letters, digits, the address punctuation, one '@', no ".."),
// Password (shown as '*'). Losing focus or Submit ends the edit (OnEndEdit). Main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Handle.h"
#include "platform/engine/Signal.h"
#include "platform/ui/Selectable.h"

namespace Engine {

class Graphic;
class Image;
class Text;

enum class ContentType { Standard, Alphanumeric, IntegerNumber, DecimalNumber, EmailAddress, Password };

class InputField : public Selectable {
 public:
  Handle<Text> textComponent;
  Handle<Graphic> placeholder;
  int characterLimit = 0;
  ContentType contentType = ContentType::Standard;
  float caretBlinkRate = 0.85f;  // blinks per second, unscaled time
  float caretWidth = 3.f;
  Color caretColor{0.2f, 0.2f, 0.2f, 1.f};
  bool readOnly = false;

  const std::string& GetText() const { return _text; }
  // Sets the text as given, cut to the character limit (no content filtering: code knows best).
  void SetText(std::string_view value);
  bool IsFocused() const { return _focused; }
  void ActivateInputField();
  void DeactivateInputField();
  // Appends as typing would: each character passes the content type and the limit.
  void AppendTyped(std::string_view utf8);
  // Hears every text typed into any field (keys, a script's `type`) as given, before the
  // field's filter and limit: a play recorder listens here. Main thread only; empty to stop.
  using TypedObserver = std::function<void(const InputField& field, std::string_view utf8)>;
  static void SetTypedObserver(TypedObserver observer);
  void DeleteLastCharacter();

  Signal<const std::string&>& OnValueChanged() { return _onValueChanged; }
  Signal<const std::string&>& OnEndEdit() { return _onEndEdit; }

  std::uint32_t HandledEvents() const override;
  void OnUIEvent(UIEvent event, PointerEventData& data) override;

  // Whether the content type accepts this character after `current` (exposed for tests).
  static bool Accepts(ContentType type, std::string_view current, std::string_view character);

 protected:
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void Refresh();
  void PlaceCaret();

  std::string _text;
  bool _focused = false;
  double _focusTime = 0.0;
  Handle<Image> _caret;
  Signal<const std::string&> _onValueChanged;
  Signal<const std::string&> _onEndEdit;
};

}  // namespace Engine
