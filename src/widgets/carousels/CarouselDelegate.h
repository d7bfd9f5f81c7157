#pragma once
// What a carousel tells the screen that owns it: drags, moves, settled selections and the focus
// slides, and the one question it asks, whether it may leave its focused state. It also asks the
// delegate for the entry widget of each data position. Every operation does nothing by default, so
// a delegate overrides only what it needs.

#include <memory>

namespace ostrel {

class CarouselBase;
class CarouselItem;

class CarouselDelegate {
public:
  virtual ~CarouselDelegate() = default;

  virtual void carouselDidStartDrag(CarouselBase& /*sender*/) {}
  // A fling begins, before the carousel moves on to where it comes to rest.
  virtual void carouselDidEndDrag(CarouselBase& /*sender*/) {}
  // The selection has settled on `index`.
  virtual void carouselItemIndexChanged(CarouselBase& /*sender*/, int /*index*/) {}
  // The selection has started to move to `index`.
  virtual void carouselWillMoveToIndex(CarouselBase& /*sender*/, int /*index*/) {}
  // Asked before a focused carousel changes to another state. By default the answer is the
  // delegate's kind: a screen that keeps its focused carousels collapsed until it says otherwise,
  // or one that lets them go freely.
  virtual bool carouselCanExitState(CarouselBase& /*sender*/, int /*state*/) { return leavesFocusFreely_; }
  // A new entry for data position `index` (from 1); null for none.
  virtual std::shared_ptr<CarouselItem> getItemForIndex(CarouselBase& /*sender*/, int /*index*/) { return nullptr; }
  // The slide into or out of the collapsed focused mode has ended.
  virtual void carouselDidEnterFocusedState(CarouselBase& /*sender*/, int /*state*/) {}
  virtual void carouselDidExitFocusedState(CarouselBase& /*sender*/, int /*state*/) {}

protected:
  enum class FocusExit { Vetoed, Free };
  explicit CarouselDelegate(FocusExit focusExit = FocusExit::Vetoed)
      : leavesFocusFreely_(focusExit == FocusExit::Free) {}

private:
  bool leavesFocusFreely_;
};

using CarouselDelegatePtr = std::shared_ptr<CarouselDelegate>;

}  // namespace ostrel
