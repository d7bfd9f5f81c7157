#pragma once
// What the pop-up host needs of a modal pop-up window. The pop-up itself is built from its layout
// by the widgets above this floor; the host reaches it through this face.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/AppEvents.h"
#include "engine/Geometry.h"

namespace ostrel {

class PopUp {
public:
  virtual ~PopUp() = default;

  // Called right after the pop-up is built: builds its buttons and reads whether it may be
  // cancelled and after how long it goes by itself.
  virtual void describe(const PopUpDescription& description) = 0;
  // Its own disappear timer, if it has one, is stopped and does nothing.
  virtual void clearTimers() = 0;
  virtual void setTitle(const std::string& text) = 0;
  virtual void setMessage(const std::string& text) = 0;
  virtual void setOnCancelCallback(std::function<void()> callback) = 0;
  virtual void setCancelable(bool cancelable) = 0;
  // Whether a tap outside its body, or the back key, may take it away.
  [[nodiscard]] virtual bool cancellable() const = 0;
  // Takes it away as a tap outside its body does: HIDE_POPUP, then its cancel callback.
  virtual void cancel() = 0;
  // Where the soft keyboard may come up by itself, the first text field gains focus.
  virtual void focusFirstInput() = 0;
  // The texts of its text fields, in order.
  [[nodiscard]] virtual std::vector<std::string> getInput() const = 0;
  virtual void setErrorText(const std::string& text) = 0;
  // Empties its text fields, a focused one showing its cursor, for a dialog that asks again.
  virtual void clearInput() {}
  // What the keyboard's done key does while one of its text fields has the keyboard. The fields hold
  // it, so it goes with the pop-up however that closes; a pop-up without fields has no done key.
  virtual void setDoneAction(std::function<void()> action) { (void)action; }
  // What must stay in sight above the soft keyboard while `field` is typed in, in screen pixels:
  // the field and the buttons that answer it. Nothing: the field alone.
  [[nodiscard]] virtual std::optional<Rect> keptAboveKeyboard(const Widget& field) const {
    (void)field;
    return std::nullopt;
  }
};

}  // namespace ostrel
