/*
 * Holds what the catalogue screen shows besides the strip: the details panel, the trailer button
 * and the focus frame. setActive blanks the panel and finds the button, so it has to run before
 * the trailer calls have any effect; each settled cover then updates the panel, the current item
 * and the trailer flag that the button's tap checks.
 */
#include "features/vod/VodWindow.h"

#include <algorithm>

#include "app/AppController.h"
#include "features/FeatureEvents.h"
#include "ui/ResourceMgr.h"

namespace ostrel {
namespace {

bool hasTrailer(const Record& product) {
  // An empty trailer text counts as no trailer, just like a missing one.
  const auto trailer = product.record("content").text("trailer");
  return trailer && !trailer->empty();
}

}  // namespace

void VodWindow::initialize(const Record& options) {
  Window::initialize(options);
  getInputCtx().addProp(rootProp());
}

void VodWindow::setActive() {
  if (!trailerButton_) {
    // Kept in a field because the button is taken off the panel and put back, and must live on in
    // between.
    if (const auto panel = details()) trailerButton_ = panel->exposed<Button>("trailerButton");
  }
  const nlohmann::json blank = {{"name", ""}, {"description", ""}};
  if (const auto panel = details()) panel->setMovie(Record(blank));
  currentItem = nullptr;
  trailerAvailable = false;
  showFocus(false);
  detachTrailer();
  AppController::onEvent<LoadingFinishedEvent>();
  if (!trailerButton_) return;
  trailerButton_->onClickCallback = [this](Button& button) {
    if (!trailerAvailable || !currentItem) return;
    AppController::onEvent<InitTrailerEvent>({button.shared_from_this(), currentItem});
  };
}

void VodWindow::onCoverFlowItemChange(const SharedRecord& product) {
  // Compares pointers, not contents: the same record reported again is skipped, while an equal
  // copy is shown anew.
  if (!product || product == currentItem) return;
  if (const auto panel = details()) panel->setMovie(Record(*product));
  currentItem = product;
  trailerAvailable = hasTrailer(Record(*product));
  if (trailerButton_) showTrailerIcon(trailerAvailable ? kTrailerOn : kTrailerOff);
}

void VodWindow::detachTrailerIfCatchup() {
  const auto panel = details();
  if (!trailerButton_ || !panel) return;
  // Reads the type from the data source, so the source must be set before this is called, as the
  // controller does.
  const bool catchup = dataSource_ && dataSource_->meta().text("type") == kCatchupCategory;
  if (catchup) {
    detachTrailer();
  } else if (trailerButton_->parent() != panel) {
    trailerButton_->attachTo(*panel, 0, 0);
  }
}

void VodWindow::detachTrailer() {
  if (trailerButton_ && trailerButton_->parent()) trailerButton_->detach();
}

void VodWindow::showFocus(bool shown) {
  const auto frame = exposed("focus");
  if (!frame || !frame->rootProp()) return;
  // Centred before it becomes visible, so the frame does not appear at its old place first.
  if (shown) centreFocus(*frame);
  frame->rootProp()->setVisible(shown);
}

void VodWindow::centreFocus(Widget& frame) const {
  // The cover's box follows the screen's height and the strip's place its width, so only the laid-out
  // slot tells where the frame goes on a screen of any shape.
  const auto strip = coverFlow();
  // A selected index below 1 is read as the first cover.
  const auto cover = strip ? strip->itemAt(std::max(strip->selectedItemIndex, 1)) : nullptr;
  if (!cover || !cover->width || !cover->height || !frame.width || !frame.height || !strip->offsetX ||
      !strip->offsetY) {
    return;
  }
  // Half the difference in size centres the frame: a strip at 100 with no shift, a cover 200 wide
  // and a frame 240 wide give 80, so the frame stands out 20 on each side.
  frame.offsetXDefault = *strip->offsetX + strip->transformOffsetX + (*cover->width - *frame.width) / 2;
  frame.offsetYDefault = *strip->offsetY + strip->transformOffsetY + (*cover->height - *frame.height) / 2;
  frame.updateDimensions();
}

void VodWindow::showTrailerIcon(std::string_view path) {
  const auto icon = trailerButton_ ? trailerButton_->exposed("trailerIcon") : nullptr;
  auto* resources = ResourceMgr::current();
  // Asking for the icon already shown stops here, so every path linked is matched by one unlink,
  // on a change or in destroy.
  if (!icon || !icon->rootProp() || !resources || trailerIcon_ == path) return;
  if (!trailerIcon_.empty()) resources->unlinkResource(trailerIcon_);
  trailerIcon_ = std::string(path);
  resources->getLocalResource(path, [icon = WidgetWeak(icon)](const TexturePtr& texture) {
    if (const auto shown = icon.lock(); shown && !shown->destroyed()) shown->showPicture(texture);
  });
}

void VodWindow::destroy() {
  if (destroyed()) return;
  if (auto* resources = ResourceMgr::current(); resources && !trailerIcon_.empty()) {
    resources->unlinkResource(trailerIcon_);
  }
  trailerIcon_.clear();
  if (trailerButton_) {
    // The callback captures this window by bare pointer, so it is cleared first. The button is
    // destroyed by hand because it may be off the panel at this point.
    trailerButton_->onClickCallback = nullptr;
    trailerButton_->destroy();
  }
  Window::destroy();
  trailerButton_ = nullptr;
  dataSource_ = nullptr;
  controller_.reset();
  currentItem = nullptr;
}

}  // namespace ostrel
