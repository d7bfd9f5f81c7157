#pragma once
// Which screens exist and which one is shown. Screens are windows on a stack, the last one on top;
// exactly one is active, and changing it cross-fades from the old to the new. Above the active window
// lie the overlay windows (the top bar first, then side bars, the remote-control bar, the loading
// overlay), drawn over it and offered touches before it. The stack keeps the layer list and the input
// list in step with both.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ui/Window.h"

namespace ostrel {

// What a window change is given: an existing window, or the class to build with layout options over
// its layout file's. The call stores the window it used back, so that the next call reuses it.
struct WindowContext {
  WindowPtr window;
  std::optional<std::string> windowCls;
  nlohmann::json options = nlohmann::json::object();
};

// What changeWindow did. A refused change (a transition still runs) changed nothing and may be
// asked again; a failed one had no window to show.
struct WindowChange {
  enum class Status { Shown, Refused, Failed };
  Status status = Status::Failed;
  WindowPtr window;

  [[nodiscard]] bool shown() const { return status == Status::Shown; }
  [[nodiscard]] bool refused() const { return status == Status::Refused; }
  explicit operator bool() const { return shown(); }
};

class WindowStack {
public:
  WindowStack();
  ~WindowStack();
  WindowStack(const WindowStack&) = delete;
  WindowStack& operator=(const WindowStack&) = delete;

  // Makes the context's window the active one; unless `back`, it goes on the stack (once).
  WindowChange changeWindow(WindowContext& context, bool back = false);
  // Takes the window off the stack and activates the one below it; null when it is not on the stack.
  // The window is not destroyed: its owner decides. It works during a cross-fade too.
  WindowPtr removeWindow(const WindowPtr& window);
  [[nodiscard]] WindowPtr getActiveWindow() const { return active_; }
  [[nodiscard]] const std::vector<WindowPtr>& windows() const { return windows_; }

  // Shows the context's window above the active one; unless `back`, it goes on the overlay list
  // (once). Null when there is no window to show.
  WindowPtr addOverlayWindow(WindowContext& context, bool back = false);
  // Takes the newest overlay away, never the first (the top bar).
  void popOverlayWindow();
  // Takes this overlay away wherever it stands; false when it is not listed.
  bool removeOverlayWindow(const Window* window);
  // Puts every listed overlay back on top of the input list, newest last.
  void updateOverlayWindows();
  [[nodiscard]] const std::vector<WindowPtr>& getOverlayWindows() const { return overlays_; }

  // Destroys every window and overlay, newest first, and forgets them.
  void clear();

  // Told of the window that stops being the active one, after the change.
  void setOnLeft(std::function<void(const WindowPtr& left)> onLeft) { onLeft_ = std::move(onLeft); }

private:
  void crossFade(const WindowPtr& from, const WindowPtr& to);

  std::vector<WindowPtr> windows_;
  std::vector<WindowPtr> overlays_;
  WindowPtr active_;
  std::function<void(const WindowPtr&)> onLeft_;
};

}  // namespace ostrel
