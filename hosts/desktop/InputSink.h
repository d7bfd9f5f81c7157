#pragma once
// What the desktop's input turns into: the client's touch, back-key and keyboard entries. The
// running program forwards them to the Client; tests record them.

#include <string_view>

#include "platform/Touch.h"

namespace ostrel::host {

class InputSink {
public:
  virtual ~InputSink() = default;
  virtual void touch(const TouchEvent& event) = 0;
  // True when the client consumed the key.
  virtual bool back() = 0;
  virtual void keyboardText(std::string_view text) = 0;
  virtual void keyboardDelete() = 0;
  virtual void keyboardDone() = 0;
  virtual void keyboardClosed() = 0;
};

}  // namespace ostrel::host
