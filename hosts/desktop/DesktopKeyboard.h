#pragma once
// The soft keyboard on a desktop: the real keyboard, whose typing SDL delivers only while text
// input is started, which is while the client shows its keyboard. A real keyboard has every key, so
// the field's input type makes no difference here.

#include "hosts/common/TypingKeyboard.h"

namespace ostrel::host {

class DesktopKeyboard final : public host::TypingKeyboard {
public:
  using TypingKeyboard::TypingKeyboard;

private:
  void shown(bool wasVisible) override;
  void hidden(bool wasVisible) override;
};

}  // namespace ostrel::host
