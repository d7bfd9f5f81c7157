#pragma once
// Routes the recognised gestures to the widgets. The modal window, when there is one, is asked
// first; then the windows of the input list from the top (the last) down. A widget that takes an
// event holds the capture and is offered the rest of its gesture first, until a tap, a release or a
// drag end ends it.
//
// The client owns one manager and makes it current; windows and the window stack reach it through
// `current()`.

#include <memory>
#include <optional>
#include <vector>

#include "platform/Touch.h"
#include "ui/input/GestureRecognizer.h"
#include "ui/input/GestureSink.h"

namespace ostrel {

class Widget;
class Window;

class InputMgr final : private GestureSink {
public:
  InputMgr();
  ~InputMgr() override;
  InputMgr(const InputMgr&) = delete;
  InputMgr& operator=(const InputMgr&) = delete;

  [[nodiscard]] static InputMgr* current();
  static void setCurrent(InputMgr* manager);

  // The platform's touch callback.
  void processEvent(const TouchEvent& raw) { recognizer_.processEvent(raw); }
  // A finger is on the screen: the gesture it makes has not ended yet.
  [[nodiscard]] bool touching() const { return recognizer_.touching(); }

  // Makes the window the top of the input list; a window already listed moves there, so that no
  // window is ever listed twice. The modal window is never listed: it is asked first already.
  void addWindow(const std::shared_ptr<Window>& window);
  // Takes the window out of the list, or out of the modal place; false when it is in neither.
  bool removeWindow(const Window* window);
  // In the order they are asked last: the list bottom first, then the modal window.
  [[nodiscard]] std::vector<std::shared_ptr<Window>> getWindows() const;

  // The window asked before the whole list, whatever is added to the list after it: the pop-up.
  // It leaves the list if it was listed; null clears the place.
  void setModalWindow(const std::shared_ptr<Window>& window);
  [[nodiscard]] std::shared_ptr<Window> modalWindow() const { return modal_.lock(); }

  // Empties the input list and forgets the gesture and the capture.
  void clear();

  [[nodiscard]] std::shared_ptr<Widget> capturedWidget() const { return captured_.lock(); }
  [[nodiscard]] Direction direction() const { return recognizer_.direction(); }

private:
  TouchAnswer deliver(const GestureEvent& event) override;
  // The captured widget's turn; none when the windows are to be asked.
  std::optional<TouchAnswer> offerCaptured(const GestureEvent& event);
  TouchAnswer offerWindows(const GestureEvent& event);
  // One window's turn; true when the event goes no further.
  bool offerWindow(const std::shared_ptr<Window>& window, const GestureEvent& event, TouchAnswer& last);
  void capture(const std::shared_ptr<Widget>& widget, TouchKind kind);
  void release();

  GestureRecognizer recognizer_;
  std::vector<std::weak_ptr<Window>> windows_;
  std::weak_ptr<Window> modal_;
  std::weak_ptr<Widget> captured_;
  TouchKind captureKind_ = TouchKind::Down;
};

}  // namespace ostrel
