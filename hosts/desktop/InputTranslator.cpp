#include "hosts/desktop/InputTranslator.h"

#include <algorithm>

#include "helpers/Utf8.h"

namespace ostrel::host {

namespace {

// The touch that the velocity follows: the first finger, or the mouse.
constexpr int kPrimaryIndex = 0;

}  // namespace

InputTranslator::InputTranslator(InputSink& sink, VelocityTracker& velocity, DesktopKeyboard& keyboard,
                                 WindowSize window)
    : sink_(sink), velocity_(velocity), keyboard_(keyboard), window_(window) {}

bool InputTranslator::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      mouseButton(event.button, TouchPhase::Down);
      return true;
    case SDL_MOUSEBUTTONUP:
      mouseButton(event.button, TouchPhase::Up);
      return true;
    case SDL_MOUSEMOTION:
      mouseMotion(event.motion);
      return true;
    case SDL_FINGERDOWN:
      finger(event.tfinger, TouchPhase::Down);
      return true;
    case SDL_FINGERMOTION:
      finger(event.tfinger, TouchPhase::Move);
      return true;
    case SDL_FINGERUP:
      finger(event.tfinger, TouchPhase::Up);
      return true;
    case SDL_TEXTINPUT:
      text(event.text.text);
      return true;
    case SDL_KEYDOWN:
      key(event.key);
      return true;
    default:
      return false;
  }
}

void InputTranslator::mouseButton(const SDL_MouseButtonEvent& event, TouchPhase phase) {
  // Touches come as finger events too; their mouse copies would double every tap.
  if (event.which == SDL_TOUCH_MOUSEID || event.button != SDL_BUTTON_LEFT) return;
  if (phase == TouchPhase::Up && !mouseDown_) return;
  mouseDown_ = phase == TouchPhase::Down;
  const int taps = event.clicks > 0 ? event.clicks : 1;
  deliver({phase, kPrimaryIndex, static_cast<float>(event.x), static_cast<float>(event.y), taps}, event.timestamp);
}

void InputTranslator::mouseMotion(const SDL_MouseMotionEvent& event) {
  // A mouse that hovers is no finger on the glass.
  if (event.which == SDL_TOUCH_MOUSEID || !mouseDown_) return;
  deliver({TouchPhase::Move, kPrimaryIndex, static_cast<float>(event.x), static_cast<float>(event.y), 1},
          event.timestamp);
}

void InputTranslator::finger(const SDL_TouchFingerEvent& event, TouchPhase phase) {
  int index = 0;
  if (phase == TouchPhase::Down) {
    index = assignFinger(event.fingerId);
  } else {
    const auto known = fingers_.find(event.fingerId);
    if (known == fingers_.end()) return;
    index = known->second;
    if (phase == TouchPhase::Up) fingers_.erase(known);
  }
  // SDL gives finger positions as fractions of the window.
  const float x = event.x * static_cast<float>(window_.width);
  const float y = event.y * static_cast<float>(window_.height);
  int taps = 1;
  if (index == kPrimaryIndex && phase == TouchPhase::Down) taps = fingerTaps_.down(event.timestamp, x, y);
  if (index == kPrimaryIndex && phase == TouchPhase::Up) taps = fingerTaps_.count();
  deliver({phase, index, x, y, taps}, event.timestamp);
}

int InputTranslator::assignFinger(SDL_FingerID id) {
  // The lowest free index, so that a lone finger is always touch 0.
  int index = 0;
  const auto taken = [&](int candidate) {
    return std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& entry) { return entry.second == candidate; });
  };
  while (taken(index)) ++index;
  fingers_[id] = index;
  return index;
}

void InputTranslator::deliver(const TouchEvent& touch, std::uint32_t timeMs) {
  // The velocity is settled before the release reaches the client, whose drag end asks for it.
  if (touch.index == kPrimaryIndex) {
    if (touch.phase == TouchPhase::Down) velocity_.start(timeMs, touch.x, touch.y);
    if (touch.phase == TouchPhase::Move) velocity_.move(timeMs, touch.x, touch.y);
    if (touch.phase == TouchPhase::Up) velocity_.end(timeMs, touch.x, touch.y);
  }
  sink_.touch(touch);
}

void InputTranslator::text(const char* typed) {
  if (!keyboard_.visible()) return;
  // SDL may hand over several characters at once (a compose sequence, an input method); a device
  // keyboard reports each press.
  const std::string_view all(typed);
  for (std::size_t pos = 0; pos < all.size();) {
    const std::size_t length = utf8::decode(all, pos).length;
    sink_.keyboardText(keyboard_.press(all.substr(pos, length)));
    pos += length;
  }
}

void InputTranslator::key(const SDL_KeyboardEvent& event) {
  const SDL_Keycode code = event.keysym.sym;
  if (code == SDLK_ESCAPE || code == SDLK_AC_BACK) {
    if (event.repeat) return;
    const bool keyboardWasUp = keyboard_.visible();
    // An unconsumed back key closes nothing: a desktop window has no platform screen to go back to.
    sink_.back();
    // On a phone the back key also puts the keyboard away, which the keyboard then reports.
    if (keyboardWasUp && keyboard_.visible()) sink_.keyboardClosed();
    return;
  }
  if (!keyboard_.visible()) return;
  if (code == SDLK_BACKSPACE) {
    keyboard_.eraseLast();
    sink_.keyboardDelete();
  }
  if ((code == SDLK_RETURN || code == SDLK_KP_ENTER) && !event.repeat) sink_.keyboardDone();
}

}  // namespace ostrel::host
