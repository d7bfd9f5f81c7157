/*
 * Animates the colour, scale or location of a widget's root visual, and changes windows by pairing
 * two such animations with adding and removing render layers. One shared state says whether a
 * window change may start: a flag set by hand, plus the registered transitions that still run.
 * fadeOutFadeIn and moveIn ask it first, do nothing while it holds, and then register animations
 * of their own, whose stop listeners take the old window's layer away. The single-widget effects
 * neither ask nor register; a caller that wants one to block passes the result to holdWhile.
 */
#include "ui/Effects.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Engine.h"
#include "ui/RenderMgr.h"

namespace ostrel {
namespace {

// Float colours land just under a half (0.95f is 0.9499...); this keeps halves rounding upward.
constexpr double kRoundingSlack = 1e-4;
// Levels are compared with this margin because tenths such as 0.3 have no exact binary form.
constexpr double kLevelTolerance = 1e-6;
constexpr Color kTransparent{0, 0, 0, 0};
constexpr Color kFullColour{1, 1, 1, 1};

// Holds weak pointers throughout, so that this process-wide state keeps no animation or window
// alive; an expired pointer simply counts as not running.
struct State {
  bool flag = false;
  // Transitions that hold the flag while they run.
  std::vector<std::weak_ptr<Animation>> blocking;
  // The cross-fade that runs, if any.
  std::weak_ptr<Animation> fadingOut;
  std::weak_ptr<Animation> fadingIn;
  std::weak_ptr<Window> incoming;
};

State& state() {
  static State s;
  return s;
}

bool running(const std::weak_ptr<Animation>& animation) {
  const auto strong = animation.lock();
  return strong && strong->running();
}

// Entries that have ended are dropped before each addition, so the list does not grow with every
// transition of a long run.
void block(const AnimationPtr& animation) {
  if (!animation) return;
  auto& blocking = state().blocking;
  std::erase_if(blocking, [](const std::weak_ptr<Animation>& a) { return !running(a); });
  blocking.push_back(animation);
}

// The alpha to one decimal, halves upward.
double roundedAlpha(const Widget& widget) {
  // An alpha of 0.84 gives floor(8.4 + 0.5 + 0.0001) = 8 and so 0.8, while 0.95 gives
  // floor(10.0001) = 10 and so 1.0.
  return std::floor(widget.rootProp()->color().a * 10 + 0.5 + kRoundingSlack) / 10;
}

bool usable(const WidgetPtr& widget) { return widget && widget->rootProp(); }

void showLayer(const Window& window) {
  if (auto* renderMgr = RenderMgr::current()) renderMgr->addRenderCtx(*window.getRenderCtx());
}

void hideLayer(const Window& window) {
  if (auto* renderMgr = RenderMgr::current()) renderMgr->removeRenderCtx(*window.getRenderCtx());
}

Vec2 ownOffset(const Widget& widget) {
  return {static_cast<float>(widget.offsetX.value_or(0)), static_cast<float>(widget.offsetY.value_or(0))};
}

float screenWidth() {
  const auto* engine = Engine::current();
  return engine ? engine->viewport().width() : 0;
}

struct Slide {
  Vec2 newStart;
  Vec2 oldEnd;
};

// Start of the new window and end of the old one; the axis that does not slide keeps the new
// window's own offset. With a viewport and both windows 1280 wide and offsets of 0, LEFT takes the
// new window from x = 1280 to 0 and sends the old one to -1280. Unset sizes count as 0, and an
// unknown direction gives nothing, which makes moveIn return before it has changed anything.
std::optional<Slide> slideFor(int direction, const Window& newWindow, const Window* oldWindow) {
  const Vec2 own = ownOffset(newWindow);
  const auto newWidth = static_cast<float>(newWindow.width.value_or(0));
  const auto newHeight = static_cast<float>(newWindow.height.value_or(0));
  const auto oldWidth = static_cast<float>(oldWindow ? oldWindow->width.value_or(0) : 0);
  const auto oldHeight = static_cast<float>(oldWindow ? oldWindow->height.value_or(0) : 0);
  switch (direction) {
    case Effects::UP:
      return Slide{{own.x, newHeight}, {own.x, -oldHeight}};
    case Effects::DOWN:
      return Slide{{own.x, -newHeight}, {own.x, oldHeight}};
    case Effects::LEFT:
      return Slide{{screenWidth(), own.y}, {-oldWidth, own.y}};
    case Effects::RIGHT:
      return Slide{{-newWidth, own.y}, {screenWidth(), own.y}};
    default:
      return std::nullopt;
  }
}

}  // namespace

// Clearing the flag also releases the registered transitions: they run on, but no longer block a
// window change.
void Effects::setAnimating(bool value) {
  auto& s = state();
  s.flag = value;
  if (!value) s.blocking.clear();
}

// Each registered transition is asked afresh, so one that has ended stops counting even while it
// is still in the list.
bool Effects::animating() {
  const auto& s = state();
  return s.flag || std::any_of(s.blocking.begin(), s.blocking.end(), running);
}

void Effects::holdWhile(const AnimationPtr& animation) { block(animation); }

void Effects::reset() { state() = State{}; }

// Alpha goes to the level itself, while red, green and blue are multiplied by it: {1, 1, 1, 1} at
// level 0.5 ends at {0.5, 0.5, 0.5, 0.5}. An alpha of 0.97 rounds to 1.0, so a fade to level 1
// gives null. Callers must handle that null, as no stop listener will run for them.
AnimationPtr Effects::fadeOut(const WidgetPtr& widget, double alphaLevel, Seconds time) {
  if (!usable(widget)) return nullptr;
  if (std::abs(roundedAlpha(*widget) - alphaLevel) < kLevelTolerance) return nullptr;
  const auto level = static_cast<float>(alphaLevel);
  const Color now = widget->rootProp()->color();
  return Animation::color(widget->lifetime(), widget->rootProp(), {now.r * level, now.g * level, now.b * level, level},
                          time);
}

AnimationPtr Effects::fadeIn(const WidgetPtr& widget, double alphaLevel, Seconds time) {
  if (!usable(widget)) return nullptr;
  // Read before the colour is cleared, since afterwards it would be 0 whatever the widget showed.
  // A widget at 1.0 asked for level 0.8 therefore ends transparent with no animation.
  const double before = roundedAlpha(*widget);
  widget->rootProp()->setColor(kTransparent);
  if (before > alphaLevel + kLevelTolerance) return nullptr;
  const auto level = static_cast<float>(alphaLevel);
  return Animation::color(widget->lifetime(), widget->rootProp(), {level, level, level, level}, time);
}

void Effects::fadeOutFadeIn(const WindowPtr& oldWindow, const WindowPtr& newWindow,
                            const std::function<void()>& raiseOverlays) {
  if (animating() || !usable(newWindow)) return;
  auto& s = state();
  if (oldWindow) {
    auto fade = fadeOut(oldWindow, 0, kCrossFadeTime);
    if (fade) {
      // The listener holds the window weakly, so a pending fade does not prolong its life.
      fade->onStop([old = std::weak_ptr<Window>(oldWindow)] {
        if (const auto window = old.lock()) hideLayer(*window);
      });
      // Only the outgoing fade is registered; the incoming one takes the same kCrossFadeTime.
      // Without an old window this change does not hold the flag.
      block(fade);
    } else {
      // No fade means that the old window is already transparent or has no root visual, so no
      // listener will come to remove its layer.
      hideLayer(*oldWindow);
    }
    s.fadingOut = fade;
  }
  showLayer(*newWindow);
  // Runs after the new layer has been added, so that the overlays end above the new window.
  if (raiseOverlays) raiseOverlays();
  s.fadingIn = fadeIn(newWindow, 1, kCrossFadeTime);
  s.incoming = newWindow;
  newWindow->rootProp()->updateWorld();
}

void Effects::interruptCrossFade() {
  auto& s = state();
  if (const auto out = s.fadingOut.lock()) out->cancel();
  // Only a fade still under way is forced to full colour; after a finished one the window may have
  // been recoloured since, and that colour must stay.
  if (const auto in = s.fadingIn.lock(); in && in->running()) {
    in->cancel();
    if (const auto window = s.incoming.lock(); usable(window)) window->rootProp()->setColor(kFullColour);
  }
  s.fadingOut.reset();
  s.fadingIn.reset();
  s.incoming.reset();
}

AnimationPtr Effects::scale(const WidgetPtr& widget, float scaleX, float scaleY, Seconds time, Ease easeType) {
  if (!usable(widget)) return nullptr;
  const Vec2 now = widget->rootProp()->scale();
  if (now.x == scaleX && now.y == scaleY) return nullptr;
  return Animation::scale(widget->lifetime(), widget->rootProp(), {scaleX, scaleY}, time, easeType);
}

// The factor applies to the present colour, so dims add up: 0.5 twice takes a channel from 1 to
// 0.25. Without a value the factor is 1 and the animation runs towards the colour already there.
AnimationPtr Effects::dim(const WidgetPtr& widget, std::optional<float> dimValue, Seconds time, Ease easeType) {
  if (!usable(widget)) return nullptr;
  const float factor = dimValue.value_or(1);
  const Color now = widget->rootProp()->color();
  return Animation::color(widget->lifetime(), widget->rootProp(),
                          {now.r * factor, now.g * factor, now.b * factor, now.a}, time, easeType);
}

AnimationPtr Effects::changeColor(const WidgetPtr& widget, Color targetColor, Seconds time, Ease easeType) {
  if (!usable(widget)) return nullptr;
  return Animation::color(widget->lifetime(), widget->rootProp(), targetColor, time, easeType);
}

std::pair<AnimationPtr, AnimationPtr> Effects::swap(const WidgetPtr& oldWidget, const WidgetPtr& newWidget,
                                                    Seconds time, Ease easeType) {
  if (!usable(oldWidget) || !usable(newWidget)) return {};
  // Both places are read before either animation is created, so each target is where the other
  // widget stood at the call.
  const Vec2 oldPlace = oldWidget->rootProp()->worldLocation();
  const Vec2 newPlace = newWidget->rootProp()->worldLocation();
  return {Animation::location(oldWidget->lifetime(), oldWidget->rootProp(), newPlace, time, easeType),
          Animation::location(newWidget->lifetime(), newWidget->rootProp(), oldPlace, time, easeType)};
}

void Effects::moveIn(const WindowPtr& oldWindow, const WindowPtr& newWindow, int fromDirection, Seconds time,
                     Ease easeType) {
  if (animating() || !usable(newWindow)) return;
  const auto slide = slideFor(fromDirection, *newWindow, oldWindow.get());
  if (!slide) return;
  // The start place is set before the layer is shown, so the window does not appear first at its
  // resting place.
  newWindow->rootProp()->setLocation(slide->newStart);
  showLayer(*newWindow);
  const std::weak_ptr<Window> weakNew = newWindow;
  auto incoming =
      Animation::location(newWindow->lifetime(), newWindow->rootProp(), ownOffset(*newWindow), time, easeType);
  // The offset is read again at the stop rather than captured at the start, so a window whose
  // offset changed during the slide still lands in its proper place.
  incoming->onStop([weakNew] {
    if (const auto window = weakNew.lock(); usable(window)) window->rootProp()->setLocation(ownOffset(*window));
  });
  block(incoming);
  if (!usable(oldWindow)) return;
  auto outgoing = Animation::location(oldWindow->lifetime(), oldWindow->rootProp(), slide->oldEnd, time, easeType);
  // The old window is put back at its own offset as its layer leaves, ready to be shown again
  // later; otherwise it would stay at the far end of the slide. Either window may be gone by then,
  // which the weak pointers and usable() allow for.
  outgoing->onStop([weakNew, weakOld = std::weak_ptr<Window>(oldWindow)] {
    for (const auto& window : {weakOld.lock(), weakNew.lock()}) {
      if (usable(window)) window->rootProp()->setLocation(ownOffset(*window));
    }
    if (const auto old = weakOld.lock()) hideLayer(*old);
  });
  block(outgoing);
}

}  // namespace ostrel
