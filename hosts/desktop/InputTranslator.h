#pragma once
// Turns SDL's mouse, touch and keyboard events into the client's input: the left mouse button and
// every real finger become touches, typing and the editing keys feed the soft keyboard the way the
// reported brand's keyboard does, and Escape is the back key.

#include <SDL.h>

#include <map>
#include <string>

#include "hosts/desktop/DesktopKeyboard.h"
#include "hosts/desktop/DesktopOptions.h"
#include "hosts/desktop/InputSink.h"
#include "hosts/desktop/TapCounter.h"
#include "hosts/desktop/VelocityTracker.h"

namespace ostrel::host {

class InputTranslator {
public:
  InputTranslator(InputSink& sink, VelocityTracker& velocity, DesktopKeyboard& keyboard, WindowSize window);

  // True when the event was input and went to the sink (or was dropped as the sink's business).
  bool handle(const SDL_Event& event);

private:
  void mouseButton(const SDL_MouseButtonEvent& event, TouchPhase phase);
  void mouseMotion(const SDL_MouseMotionEvent& event);
  void finger(const SDL_TouchFingerEvent& event, TouchPhase phase);
  void text(const char* typed);
  void key(const SDL_KeyboardEvent& event);
  void deliver(const TouchEvent& touch, std::uint32_t timeMs);
  int assignFinger(SDL_FingerID id);

  InputSink& sink_;
  VelocityTracker& velocity_;
  DesktopKeyboard& keyboard_;
  WindowSize window_;
  bool mouseDown_ = false;
  std::map<SDL_FingerID, int> fingers_;  // finger id -> touch index, while it is down
  TapCounter fingerTaps_;
};

}  // namespace ostrel::host
