#pragma once
// The soft keyboard without a screen: it remembers whether it is shown and what text it holds, the way
// a device keyboard does, and records its calls (without their text, which may be a password).

#include <string>
#include <string_view>

#include "hosts/headless/CallLog.h"
#include "platform/SoftKeyboard.h"

namespace ostrel::host {

class RecordingKeyboard final : public SoftKeyboard {
public:
  // How the brand's keyboard reports a key press to the application.
  enum class Reports {
    WholeText,  // Android: the keyboard's whole text after the press
    Edit,       // iOS: the edit alone, the typed character
  };

  RecordingKeyboard(CallLog& log, Reports reports) : log_(log), reports_(reports) {}

  void show(std::string_view text) override;
  void hide() override;
  void setText(std::string_view text) override;

  [[nodiscard]] bool visible() const { return visible_; }
  [[nodiscard]] const std::string& text() const { return text_; }
  // The user typing one character: what the keyboard then reports to the application.
  [[nodiscard]] std::string press(std::string_view character);
  // The user pressing the delete key.
  void eraseLast();

private:
  CallLog& log_;
  Reports reports_;
  bool visible_ = false;
  std::string text_;
};

}  // namespace ostrel::host
