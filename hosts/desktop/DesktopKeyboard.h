#pragma once
// The soft keyboard on a desktop: the real keyboard, whose typing SDL delivers only while text
// input is started, which is while the client shows its keyboard. Like a device keyboard it keeps
// the text it holds, so that it can report a key press the way the brand's keyboard does.

#include <string>

#include "platform/SoftKeyboard.h"

namespace ostrel {

class DesktopKeyboard : public SoftKeyboard {
public:
  // How the brand's keyboard reports a key press to the application.
  enum class Reports {
    WholeText,  // Android: the keyboard's whole text after the press
    Edit,       // iOS: the edit alone, the typed character
  };
  [[nodiscard]] static Reports reportsOf(std::string_view osBrand);

  explicit DesktopKeyboard(Reports reports) : reports_(reports) {}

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
  Reports reports_;
  bool visible_ = false;
  std::string text_;
};

}  // namespace ostrel
