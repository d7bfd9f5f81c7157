#pragma once
// The soft keyboard without a screen: a typing keyboard that records its calls (without their text,
// which may be a password, but with the input type it is shown for) and covers the lower half of the screen, as a
// device's keyboard about does in landscape.

#include "hosts/common/TypingKeyboard.h"
#include "hosts/headless/CallLog.h"

namespace ostrel::host {

class RecordingKeyboard final : public TypingKeyboard {
public:
  static constexpr double kShareOfScreen = 0.5;

  // Without the screen's height it does not say how tall it is.
  RecordingKeyboard(CallLog& log, Reports reports, int screenHeight = 0)
      : TypingKeyboard(reports), log_(log), height_(kShareOfScreen * screenHeight) {}

  [[nodiscard]] double height() const override { return height_; }

private:
  void shown(bool) override { log_.add("showKeyboard", inputType()); }
  void hidden(bool) override { log_.add("hideKeyboard"); }
  void textSet() override { log_.add("setKeyboardText"); }

  CallLog& log_;
  double height_;
};

}  // namespace ostrel::host
