#pragma once
// The animated transitions of the interface, worked on a widget's root visual (its colour, location
// or scale, which its whole tree follows), and the one animating flag that blocks window changes
// while a transition runs. Only class-level functions; every animation is tied to the lifetime of
// the widget it moves, so a widget destroyed mid-way is left alone.
//
// The flag is set by setAnimating, and also holds while a window cross-fade or a sliding change
// runs: a transition whose window goes away mid-way cannot leave it set for good.

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "engine/Animation.h"
#include "engine/Easing.h"
#include "engine/Geometry.h"
#include "engine/Seconds.h"
#include "ui/Widget.h"
#include "ui/Window.h"

namespace ostrel {

class Effects {
public:
  // Sides a window slides in from.
  enum MoveDirection : int { RIGHT = 1, LEFT = -1, UP = 2, DOWN = -2 };

  static constexpr Seconds kDefaultTime{1.0};
  static constexpr Ease kDefaultEase = Ease::Smooth;
  static constexpr Seconds kCrossFadeTime{0.5};

  Effects() = delete;

  static void setAnimating(bool value);
  [[nodiscard]] static bool animating();
  // The flag holds while this transition runs; one whose widget goes mid-way stops holding it.
  static void holdWhile(const AnimationPtr& animation);
  // Forgets the flag and every transition: a new client starts from nothing.
  static void reset();

  // Animates the root visual's colour down to `alphaLevel` (its red, green and blue scaled alike);
  // none when its alpha, to one decimal, is already there.
  static AnimationPtr fadeOut(const WidgetPtr& widget, double alphaLevel, Seconds time = kDefaultTime);
  // Makes the widget transparent at once and, when its alpha was at most `alphaLevel`, animates it
  // up to that level; otherwise none, and the widget stays transparent.
  static AnimationPtr fadeIn(const WidgetPtr& widget, double alphaLevel, Seconds time = kDefaultTime);

  // The window change: the new window's layer enters the list below the overlays and fades in
  // while the old one fades out and then leaves the list. `raiseOverlays` puts the overlay windows
  // back on top of the input list. Nothing at all happens while the flag is set.
  static void fadeOutFadeIn(const WindowPtr& oldWindow, const WindowPtr& newWindow,
                            const std::function<void()>& raiseOverlays);
  // Halts a running cross-fade without calling its listeners: the incoming window is put at full
  // colour, the outgoing one keeps its layer where its fade stands. For a change that cannot wait.
  static void interruptCrossFade();

  static AnimationPtr scale(const WidgetPtr& widget, float scaleX, float scaleY, Seconds time = kDefaultTime,
                            Ease easeType = kDefaultEase);
  // Red, green and blue times `dimValue`, alpha unchanged.
  static AnimationPtr dim(const WidgetPtr& widget, std::optional<float> dimValue, Seconds time = kDefaultTime,
                          Ease easeType = kDefaultEase);
  static AnimationPtr changeColor(const WidgetPtr& widget, Color targetColor, Seconds time = kDefaultTime,
                                  Ease easeType = kDefaultEase);
  // Each moves to where the other stands now; two nulls unless both are given.
  static std::pair<AnimationPtr, AnimationPtr> swap(const WidgetPtr& oldWidget, const WidgetPtr& newWidget,
                                                    Seconds time = kDefaultTime, Ease easeType = kDefaultEase);
  static void move(const WidgetPtr&, Vec2, Seconds = kDefaultTime, Ease = kDefaultEase) {}
  // The sliding change: the new window comes in from `fromDirection` while the old one leaves on
  // the opposite side and then leaves the layer list. The overlays keep their places.
  static void moveIn(const WindowPtr& oldWindow, const WindowPtr& newWindow, int fromDirection,
                     Seconds time = kDefaultTime, Ease easeType = kDefaultEase);
};

}  // namespace ostrel
