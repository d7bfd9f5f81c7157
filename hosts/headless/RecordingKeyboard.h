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
  explicit RecordingKeyboard(CallLog& log) : log_(log) {}

  void show(std::string_view text) override;
  void hide() override;
  void setText(std::string_view text) override;

  [[nodiscard]] bool visible() const { return visible_; }
  [[nodiscard]] const std::string& text() const { return text_; }
  // What the user's own key presses did to the keyboard's text.
  void append(std::string_view characters) { text_ += characters; }
  void eraseLast();

private:
  CallLog& log_;
  bool visible_ = false;
  std::string text_;
};

}  // namespace ostrel::host
