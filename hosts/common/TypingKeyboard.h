#pragma once
// What a device keyboard holds while the user types: whether it shows, the text typed so far, and
// how its brand reports a key press to the application. Each host's keyboard adds what showing and
// hiding mean there.

#include <string>
#include <string_view>

#include "platform/SoftKeyboard.h"

namespace ostrel::host {

class TypingKeyboard : public SoftKeyboard {
public:
  // How the brand's keyboard reports a key press to the application.
  enum class Reports {
    WholeText,  // Android: the keyboard's whole text after the press
    Edit,       // iOS: the edit alone, the typed character
  };
  [[nodiscard]] static Reports reportsOf(std::string_view osBrand);

  explicit TypingKeyboard(Reports reports) : reports_(reports) {}

  void show(std::string_view text, std::string_view inputType) final;
  void hide() final;
  void setText(std::string_view text) final;

  [[nodiscard]] bool visible() const { return visible_; }
  [[nodiscard]] const std::string& text() const { return text_; }
  // The input type it last showed for.
  [[nodiscard]] const std::string& inputType() const { return inputType_; }
  // The user typing one character: what the keyboard then reports to the application.
  [[nodiscard]] std::string press(std::string_view character);
  // The user pressing the delete key.
  void eraseLast();

protected:
  // Called after the state has changed; `wasVisible` is the visibility before.
  virtual void shown(bool /*wasVisible*/) {}
  virtual void hidden(bool /*wasVisible*/) {}
  virtual void textSet() {}

private:
  Reports reports_;
  bool visible_ = false;
  std::string text_;
  std::string inputType_;
};

}  // namespace ostrel::host
