/*
 * Runs each gesture through two stages: offerCaptured asks the widget holding the capture, and
 * offerWindows asks the windows when that stage gives no answer. offerWindow sets the capture from
 * the taker a window's chain returns. captureKind_ keeps the kind the holder last took, which
 * decides who sees an event it declines. Windows and holder are weak references, so a dead one
 * counts as absent.
 */
#include "ui/input/InputMgr.h"

#include <algorithm>

#include "ui/Widget.h"
#include "ui/Window.h"

namespace ostrel {
namespace {

InputMgr* currentManager = nullptr;

}  // namespace

InputMgr::InputMgr() : recognizer_(*this) {}

InputMgr::~InputMgr() {
  // A manager that has already been replaced must not clear its successor.
  if (currentManager == this) currentManager = nullptr;
}

InputMgr* InputMgr::current() { return currentManager; }

void InputMgr::setCurrent(InputMgr* manager) { currentManager = manager; }

void InputMgr::addWindow(const std::shared_ptr<Window>& window) {
  if (!window || window == modal_.lock()) return;
  removeWindow(window.get());
  windows_.push_back(window);
}

bool InputMgr::removeWindow(const Window* window) {
  // Without the null test, a null window would equal an empty modal place and be reported as
  // removed.
  if (window && window == modal_.lock().get()) {
    modal_.reset();
    return true;
  }
  std::erase_if(windows_, [](const std::weak_ptr<Window>& w) { return w.expired(); });
  const auto it = std::find_if(windows_.begin(), windows_.end(),
                               [&](const std::weak_ptr<Window>& w) { return w.lock().get() == window; });
  if (!window || it == windows_.end()) return false;
  windows_.erase(it);
  return true;
}

std::vector<std::shared_ptr<Window>> InputMgr::getWindows() const {
  std::vector<std::shared_ptr<Window>> out;
  for (const auto& window : windows_) {
    if (auto strong = window.lock()) out.push_back(std::move(strong));
  }
  if (auto modal = modal_.lock()) out.push_back(std::move(modal));
  return out;
}

void InputMgr::setModalWindow(const std::shared_ptr<Window>& window) {
  // A listed window has to leave the list first, or it would be asked twice for one event.
  if (window) removeWindow(window.get());
  modal_ = window;
}

void InputMgr::clear() {
  windows_.clear();
  modal_.reset();
  release();
  // The recogniser keeps its set of fingers that are down, so touching() can still be true after
  // this.
  recognizer_.clear();
}

TouchAnswer InputMgr::deliver(const GestureEvent& event) {
  // An empty optional sends the event on to the windows, while a Decline held in it stops the
  // event here.
  if (auto answer = offerCaptured(event)) return *answer;
  const auto answer = offerWindows(event);
  // A tap taken in offerWindow has just captured its taker; the gesture is over, so the capture
  // goes again.
  if (endsGesture(event.kind) && answer != TouchAnswer::Swallow) release();
  return answer;
}

std::optional<TouchAnswer> InputMgr::offerCaptured(const GestureEvent& event) {
  const auto holder = captured_.lock();
  if (!holder) {
    release();
    return std::nullopt;
  }
  const bool ending = endsGesture(event.kind);
  const auto answer = holder->handleTouch(event);
  if (!answer) {
    if (ending) {
      release();
      return std::nullopt;
    }
    return TouchAnswer::Decline;  // the holder has the gesture; nobody else sees this event
  }
  switch (*answer) {
    case TouchAnswer::Swallow:
      return TouchAnswer::Swallow;
    case TouchAnswer::Take:
      if (ending) {
        release();
      } else {
        captureKind_ = event.kind;
      }
      return TouchAnswer::Take;
    case TouchAnswer::Decline:
      // A holder that took Drag and declines the next Drag keeps it from the windows. One that
      // took Down and declines DragStart lets them see it, so a scroller can take over the
      // capture.
      if (event.kind == captureKind_) return TouchAnswer::Decline;
      return std::nullopt;
  }
  return std::nullopt;
}

TouchAnswer InputMgr::offerWindows(const GestureEvent& event) {
  auto last = TouchAnswer::Decline;
  if (offerWindow(modal_.lock(), event, last)) return last;
  // By position from the top, reading the list again at each step: handlers may change it.
  for (auto i = windows_.size(); i > 0; --i) {
    if (i > windows_.size()) continue;
    if (offerWindow(windows_[i - 1].lock(), event, last)) return last;
  }
  return last;
}

// The window is held for the length of its turn, so that a handler may close it.
bool InputMgr::offerWindow(const std::shared_ptr<Window>& window, const GestureEvent& event, TouchAnswer& last) {
  // Covers both an empty modal place and a listed window that has died; the search moves on.
  if (!window) return false;
  const auto result = window->inputChain().handleChainInput(event);
  last = result.answer;
  if (result.answer == TouchAnswer::Swallow) return true;
  if (result.answer != TouchAnswer::Take) return false;
  // The taker is missing when the chain's Take answered an End sent in place of this event.
  if (result.taker) {
    capture(result.taker, event.kind);
    return true;
  }
  release();  // a subtree took the end of its touch; the windows below see the event unless this one keeps it
  if (window->afterEndTaken(event) != TouchAnswer::Swallow) return false;
  last = TouchAnswer::Swallow;
  return true;
}

void InputMgr::capture(const std::shared_ptr<Widget>& widget, TouchKind kind) {
  captured_ = widget;
  captureKind_ = kind;
}

void InputMgr::release() {
  captured_.reset();
  captureKind_ = TouchKind::Down;
}

}  // namespace ostrel
