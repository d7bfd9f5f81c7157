#pragma once
// The soft keyboard without a screen: a typing keyboard that records its calls (without their text,
// which may be a password).

#include "hosts/common/TypingKeyboard.h"
#include "hosts/headless/CallLog.h"

namespace ostrel::host {

class RecordingKeyboard final : public TypingKeyboard {
public:
  RecordingKeyboard(CallLog& log, Reports reports) : TypingKeyboard(reports), log_(log) {}

private:
  void shown(bool) override { log_.add("showKeyboard"); }
  void hidden(bool) override { log_.add("hideKeyboard"); }
  void textSet() override { log_.add("setKeyboardText"); }

  CallLog& log_;
};

}  // namespace ostrel::host
