#pragma once
// The soft keyboard on a desktop: the real keyboard, whose typing SDL delivers only while text
// input is started, which is while the client shows its keyboard.

#include <string>

#include "platform/SoftKeyboard.h"

namespace ostrel {

class DesktopKeyboard : public SoftKeyboard {
public:
  void show(std::string_view text) override;
  void hide() override;
  void setText(std::string_view text) override;

  [[nodiscard]] bool visible() const { return visible_; }
  // The text the client last gave the keyboard.
  [[nodiscard]] const std::string& text() const { return text_; }

private:
  bool visible_ = false;
  std::string text_;
};

}  // namespace ostrel
