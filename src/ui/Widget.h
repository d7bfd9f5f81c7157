#pragma once
// The base of every visual element: one root visual, an ordered list of children, four layout
// values resolved against the parent when the widget hangs under a window, a draw priority that
// grows with depth, a state, and a render and an input context of its own.
//
// Widgets are made with `create<T>(options)`, which constructs the object and then runs the virtual
// `initialize`, so that a window can lay itself out through overridable operations while it is
// built. Children are owned by their parent; the parent is known weakly. `destroy()` releases what
// the widget holds and drops its callbacks; it is harmless twice, and the last owner frees.

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Align.h"
#include "engine/Deck.h"
#include "engine/Prop.h"
#include "engine/Quad.h"
#include "engine/Texture.h"
#include "helpers/Lifetime.h"
#include "helpers/Record.h"
#include "ui/LayoutValue.h"
#include "ui/RenderCtx.h"
#include "ui/input/GestureEvent.h"
#include "ui/input/InputCtx.h"
#include "ui/input/TouchAnswer.h"

namespace ostrel {

class Widget;
using WidgetPtr = std::shared_ptr<Widget>;
using WidgetWeak = std::weak_ptr<Widget>;

enum WidgetState : int {
  ACTIVE_STATE = 1,
  INACTIVE_STATE = 2,
  FOCUSED_STATE = 3,
};

class Widget : public std::enable_shared_from_this<Widget> {
public:
  // Builds a T and runs its `initialize(options)`.
  template <class T>
  static std::shared_ptr<T> create(const Record& options = {}) {
    std::shared_ptr<T> widget(new T());
    widget->initialize(options);
    return widget;
  }

  virtual ~Widget();
  Widget(const Widget&) = delete;
  Widget& operator=(const Widget&) = delete;

  // The class name that layout files use for this widget's class.
  [[nodiscard]] virtual std::string_view className() const { return "Widget"; }

  // Construction: the root visual and both contexts from the options; lays nothing out.
  virtual void initialize(const Record& options);
  // Resolves width, height and the offsets against the parent, then aligns.
  virtual void calculateDimensions();
  // Sizes and places the root visual and sets its priority.
  virtual void applyDimensions();
  // Lays out this widget and its subtree when it hangs under a window.
  virtual void updateDimensions();
  // Makes this widget the parent's last child. A non-zero x or y replaces the layout offset. With
  // links given, only those attributes of the root visual follow the parent's, with no location link.
  virtual void attachTo(Widget& parent, std::optional<double> x = std::nullopt, std::optional<double> y = std::nullopt,
                        std::optional<std::vector<Link>> attrLinks = std::nullopt);
  // Takes the widget out of its parent; its layout values stay.
  virtual void detach();
  // The priority for a child that steps by `step`; none when this widget has no priority.
  [[nodiscard]] virtual std::optional<int> getPriorityForChild(std::optional<int> step) const;
  virtual void setState(int state);
  // Shows a picture (a cover, a logo, an icon) on the root visual in place of the background, in its
  // own shape: whole and centred in the widget, or, where the layout's `fit` is "cover", filling it
  // with the overflow cut off. A widget whose pictures are frames made for any shape, a panel behind
  // a list entry, has the `fit` "stretch". Null shows the background's absence: nothing.
  void showPicture(TexturePtr picture);
  virtual void onActiveState() {}
  virtual void onInactiveState() {}
  virtual void onFocusedState() {}
  // Destroys the subtree and releases what the widget holds. Stays in the parent's children.
  virtual void destroy();

  // Offers a gesture to the widget's handler for its kind; none when it has no such handler.
  std::optional<TouchAnswer> handleTouch(const GestureEvent& event);

  [[nodiscard]] const RenderCtxPtr& getRenderCtx() const { return renderCtx_; }
  [[nodiscard]] InputCtx& getInputCtx() { return inputCtx_; }
  [[nodiscard]] const InputCtx& getInputCtx() const { return inputCtx_; }

  [[nodiscard]] const std::vector<WidgetPtr>& children() const { return children_; }
  [[nodiscard]] WidgetPtr parent() const { return parent_.lock(); }
  [[nodiscard]] const PropPtr& rootProp() const { return rootProp_; }
  [[nodiscard]] const std::shared_ptr<Deck>& deck() const { return deck_; }

  // Layout values as given, and the laid-out geometry in pixels (none until laid out in a window).
  LayoutValue widthDefault = 0.0;
  LayoutValue heightDefault = 0.0;
  LayoutValue offsetXDefault = 0.0;
  LayoutValue offsetYDefault = 0.0;
  std::optional<double> width;
  std::optional<double> height;
  std::optional<double> offsetX;
  std::optional<double> offsetY;
  // Where the laid-out widget lies on the screen now, moves of its parents included.
  [[nodiscard]] Rect screenRect() const;
  AlignX alignX = AlignX::Left;
  AlignY alignY = AlignY::Top;
  std::optional<int> priorityStep;
  std::optional<int> priority;

  // Where a click raised with this widget as sender is routed: a controller class and its action.
  std::optional<std::string> controller;
  std::optional<std::string> action;

  [[nodiscard]] int state() const { return state_; }
  [[nodiscard]] bool isAttached() const { return attached_; }
  [[nodiscard]] bool isWindow() const { return isWindow_; }
  [[nodiscard]] bool destroyed() const { return destroyed_; }
  [[nodiscard]] const std::string& defaultTextureName() const { return defaultTextureName_; }
  [[nodiscard]] const TexturePtr& defaultTexture() const { return defaultTexture_; }
  [[nodiscard]] const std::vector<Link>& attrLinks() const { return attrLinks_; }

  // A field of this widget by the name a ratio uses ("width", "height", "offsetX", "offsetY").
  [[nodiscard]] virtual std::optional<double> layoutField(std::string_view name) const;

  // Children that a layout file exposes to this widget under a name.
  virtual void expose(const std::string& name, const WidgetPtr& child);
  [[nodiscard]] WidgetPtr exposed(std::string_view name) const;
  template <class T>
  [[nodiscard]] std::shared_ptr<T> exposed(std::string_view name) const {
    return std::dynamic_pointer_cast<T>(exposed(name));
  }

  // Ends with destroy: timers, animations and callbacks tied to it stop.
  [[nodiscard]] const Lifetime& lifetime() const { return lifetime_; }

  // Widgets alive in this process, for the client's statistics.
  [[nodiscard]] static std::size_t liveCount();

protected:
  Widget();

  // Touch handlers: none means the widget has no handler for that kind.
  virtual std::optional<TouchAnswer> onTouchDown(const GestureEvent&) { return std::nullopt; }
  virtual std::optional<TouchAnswer> onTouchMove(const GestureEvent&) { return std::nullopt; }
  virtual std::optional<TouchAnswer> onTouchUp(const GestureEvent&) { return std::nullopt; }
  virtual std::optional<TouchAnswer> onTouchCancel(const GestureEvent&) { return std::nullopt; }
  virtual std::optional<TouchAnswer> onTouchTap(const GestureEvent&) { return std::nullopt; }
  virtual std::optional<TouchAnswer> onTouchDragStart(const GestureEvent&) { return std::nullopt; }
  virtual std::optional<TouchAnswer> onTouchDrag(const GestureEvent&) { return std::nullopt; }
  virtual std::optional<TouchAnswer> onTouchDragEnd(const GestureEvent&) { return std::nullopt; }
  virtual std::optional<TouchAnswer> onTouchEnd(const GestureEvent&) { return std::nullopt; }
  virtual std::optional<TouchAnswer> onTouchLongHold(const GestureEvent&) { return std::nullopt; }

  // Reference lengths for this widget's layout values: the parent's size, else the screen's.
  [[nodiscard]] double referenceWidth() const;
  [[nodiscard]] double referenceHeight() const;
  // Resolves one of the widget's own layout values against a reference length.
  [[nodiscard]] LayoutValue resolve(const LayoutValue& value, double max) const;

  // A ready deck that the class shares among its widgets; null makes a quad of the widget's own.
  [[nodiscard]] virtual std::shared_ptr<Deck> defaultDeck() const { return nullptr; }
  // Replaces the background image; the old one's reference is given back.
  void setBackground(const std::string& path);
  void markWindow() { isWindow_ = attached_ = true; }
  void setAttached(bool attached) { attached_ = attached; }

private:
  void linkToParent(const Widget& parent);
  void unlinkFromParent();
  void clearGeometry();

  std::vector<WidgetPtr> children_;
  WidgetWeak parent_;
  std::map<std::string, WidgetPtr, std::less<>> exposed_;
  RenderCtxPtr renderCtx_;
  InputCtx inputCtx_;
  std::shared_ptr<Deck> deck_;
  PropPtr rootProp_;
  std::string defaultTextureName_;
  TexturePtr defaultTexture_;
  Quad::Fit picturesFit_ = Quad::Fit::Contain;  // the layout's `fit`
  std::vector<Link> attrLinks_;
  int state_ = ACTIVE_STATE;
  bool attached_ = false;
  bool isWindow_ = false;
  bool destroyed_ = false;
  Lifetime lifetime_;
};

}  // namespace ostrel
