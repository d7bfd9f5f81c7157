/*
 * Ties the catalogue window, its cover strip and a node of products together. Opening the screen
 * sets the node on the window and the strip, registers this controller as the node's listener and
 * loads the first page; the strip then calls back for items and selection changes, and the node
 * for later pages or an empty result. A tap leads through childAt to the side bar, whose buttons
 * raise play events or hand the product to the box. The window, the listened node and the bar are
 * shared state, and leaving must let go of the listeners before the screen is opened again.
 */
#include "features/vod/VodController.h"

#include <string>
#include <utility>

#include "app/AppController.h"
#include "data/DataEvents.h"
#include "features/FeatureEvents.h"
#include "features/parental/PCController.h"
#include "features/playback/PlaybackController.h"
#include "features/playback/RemotePlayback.h"
#include "helpers/Gettext.h"
#include "ui/Effects.h"
#include "ui/LayoutLoader.h"
#include "widgets/Button.h"
#include "widgets/carousels/CarouselBase.h"
#include "widgets/carousels/CarouselPaging.h"

namespace ostrel {
namespace {

// A key that is present but null counts as no content, which keeps the local play buttons out of
// the side bar.
bool hasContent(const Record& product) { return product.has("content") && !product.isNull("content"); }

}  // namespace

VodController::VodController() : CarouselDelegate(FocusExit::Free) {}

std::shared_ptr<TreeNodeListenerInterface> VodController::asNodeListener() {
  // The aliasing constructor shares ownership of the whole controller while pointing at its
  // listener base, so no second owner is created.
  return {shared_from_this(), static_cast<TreeNodeListenerInterface*>(this)};
}

// Strip indexes start at 1 and the children at 0: with ten children, 1 gives children[0], 10 gives
// children[9], while 0 and 11 give null. Callers rely on that null instead of checking the range
// themselves.
TreeNodePtr VodController::childAt(int index) const {
  const auto node = window_ ? window_->dataSource() : nullptr;
  if (!node || index < 1 || index > static_cast<int>(node->children.size())) return nullptr;
  return node->children[static_cast<std::size_t>(index - 1)];
}

// --- opening ---------------------------------------------------------------------------------------

void VodController::index(const TreeNodePtr& node, std::optional<int> focusIndex) {
  if (!node) return;
  focusIndex_ = focusIndex;
  AppController::onEvent<UpdateEvent>({node, true});
  WindowContext context{window_, std::string(VodWindow::kClassName)};
  const auto change = AppController::changeWindow(context);
  if (!change.shown()) return;
  window_ = std::dynamic_pointer_cast<VodWindow>(change.window);
  if (!window_) return;
  window_->setDataSource(node);
  window_->detachTrailerIfCatchup();

  // Drops what an earlier opening registered before the two keys are listened for again.
  stopListening();
  listen(EventKey::Back);
  listen(EventKey::Click);

  const auto self = std::static_pointer_cast<VodController>(shared_from_this());
  window_->currentItem = nullptr;
  window_->setViewController(self);
  if (const auto strip = window_->coverFlow()) {
    strip->setDelegate(self);
    strip->setDataSource(node);
    // The weak capture keeps the strip's callback from owning the controller that holds the
    // window. A tap on an index without a product opens nothing.
    strip->onClickCallback = [weak = std::weak_ptr<VodController>(self)](int tapped) {
      const auto controller = weak.lock();
      if (const auto product = controller ? controller->childAt(tapped) : nullptr) controller->productSideBar(product);
    };
  }
  // The listener goes on before the cursor is set, so a page that setCursor does not hand back
  // directly can still be reported through itemsChanged or noItems.
  listenTo(node);

  const auto loaded = node->setCursor(1, kPageLength);
  if (loaded && loaded->nodes) {
    if (const auto strip = window_->coverFlow()) {
      // The cursor counts from 1 and the change from 0: a page at position 1 with ten nodes is
      // passed on as 0 and 10.
      strip->itemsChanged({loaded->pos - 1, static_cast<int>(loaded->nodes->size())});
    }
    applyFocusIndex();
    window_->showFocus(true);
  }
  AppController::onEvent<LoadingFinishedEvent>();
}

void VodController::applyFocusIndex() {
  if (!focusIndex_) return;
  const int target = *focusIndex_;
  // The target is used once. Cleared before the move, it cannot pull the selection back when a
  // later page arrives.
  focusIndex_.reset();
  if (const auto strip = window_ ? window_->coverFlow() : nullptr)
    strip->moveToItem(target, CarouselBase::Motion::Immediate);
}

void VodController::listenTo(const TreeNodePtr& node) {
  // The same node keeps its single registration; a different one replaces it, so at most one node
  // is listened to through this field.
  if (listened_ == node) return;
  stopListeningToNode();
  listened_ = node;
  node->addListener(asNodeListener());
}

void VodController::stopListeningToNode() {
  // The field is emptied afterwards, so leaveScreen and destroyAssets can both call this in either
  // order.
  if (listened_) listened_->removeListener(this);
  listened_ = nullptr;
}

// --- the strip ------------------------------------------------------------------------------------

std::shared_ptr<CarouselItem> VodController::getItemForIndex(CarouselBase&, int index) {
  auto* loader = LayoutLoader::current();
  const auto product = childAt(index);
  if (!loader || !product) return nullptr;
  const auto item = loader->load<CarouselItem>("CarouselItem", kItemVariant);
  if (!item) return nullptr;
  const auto cover = product->meta().text("cover_url").value_or(std::string(kDefaultCover));
  // All three states get the same picture, so a change of state does not change the cover.
  for (const int state : {ACTIVE_STATE, INACTIVE_STATE, FOCUSED_STATE}) item->setTextureName(state, cover);
  return item;
}

void VodController::carouselItemIndexChanged(CarouselBase& sender, int index) {
  // Runs before the lookup, so the trailer of the previous cover goes even when the new index has
  // no product.
  AppController::native().removeTrailerView();
  if (const auto product = childAt(index); product && window_) window_->onCoverFlowItemChange(product->metadata);
  getNextPage(sender, index);
}

void VodController::getNextPage(CarouselBase& carousel, int index) {
  CarouselPaging::getNextPage(carousel, index, kDownloadOffset);
}

void VodController::itemsChanged(const ItemsChanged&) {
  if (!window_) return;
  // A focus index still waiting means the first page was not there when the screen opened. It is
  // applied now and the node is let go; without one, the listener stays and only the focus frame
  // is refreshed.
  if (focusIndex_) {
    applyFocusIndex();
    stopListeningToNode();
  }
  window_->showFocus(true);
}

void VodController::noItems() {
  if (window_) window_->detachTrailer();
  PopUpDescription message;
  message.popUpType = "Message";
  message.popUpMsg = gettext("noItemsFoundMsg");
  message.buttonType = "VerifyPinButton";
  message.isCancellable = false;
  const auto weak = std::weak_ptr<VodController>(std::static_pointer_cast<VodController>(shared_from_this()));
  message.buttonsList.push_back({"Ok", [weak] {
                                   // A press during a transition is ignored and the message stays,
                                   // because onBack would swallow the step too and leave the user
                                   // on an empty screen.
                                   if (Effects::animating()) return;
                                   AppController::onEvent<HidePopUpEvent>();
                                   if (const auto controller = weak.lock()) controller->onBack({});
                                 }});
  AppController::onEvent<DisplayPopUpEvent>(message);
}

// --- back and leaving -----------------------------------------------------------------------------

bool VodController::onBack(const SenderArgs&) {
  // Returning true marks the key as handled, so it does nothing else while the transition runs.
  if (Effects::animating()) return true;
  // The product side bar closes while it is in front; under the remote-control bar it goes with the screen.
  if (SideBarWrapper::closeInFront(sideBar_)) return true;
  leaveScreen();
  return true;
}

void VodController::leaveScreen() {
  // The window is removed from display but window_ stays set; destroyAssets is what destroys and
  // releases it.
  if (window_) AppController::removeWindow(window_);
  stopListening();
  stopListeningToNode();
  AppController::native().removeTrailerView();
  // The field is emptied before the bar closes, so the bar's closing callback finds nothing left
  // to forget.
  if (const auto bar = std::exchange(sideBar_, nullptr)) bar->close();
}

void VodController::destroyAssets() {
  stopListening();
  stopListeningToNode();
  if (const auto bar = std::exchange(sideBar_, nullptr)) bar->close();
  if (const auto window = std::exchange(window_, nullptr)) window->destroy();
  focusIndex_.reset();
}

// --- the product side bar -------------------------------------------------------------------------

void VodController::productSideBar(const TreeNodePtr& product) {
  if (!product) return;
  // Any type containing "vod" turns swipe on; a missing type reads as empty and leaves it off. The
  // flag travels with both local play events.
  const bool swipe = product->meta().text("type").value_or("").find("vod") != std::string::npos;
  AppController::native().removeTrailerView();
  if (const auto old = std::exchange(sideBar_, nullptr)) old->close();
  const auto weak = std::weak_ptr<VodController>(std::static_pointer_cast<VodController>(shared_from_this()));
  auto bar = SideBarWrapper::open(kSideBarVariant, product->meta(), [weak] {
    // Only the bar that still shows is remembered; an older one closing forgets nothing.
    const auto controller = weak.lock();
    if (controller && controller->sideBar_ && !controller->sideBar_->visible()) controller->sideBar_ = nullptr;
  });
  if (!bar) return;
  sideBar_ = bar;
  bar->setButtonsList(sideBarButtons(product, swipe));
}

bool VodController::remotePlaybackAvailable() {
  const auto controller = AppController::getController(PlaybackController::kRemoteControllerName);
  // A missing controller and one without the remote interface both end as a null pointer here,
  // which reads as not available.
  const auto* box = dynamic_cast<const RemotePlayback*>(controller.get());
  return box && box->isRemotePlaybackAvailable();
}

// Builds the buttons in a fixed order. A product with content, a remembered position and an
// available box gets play, continue, playOnStb and continueOnStb; a catch-up product in the same
// state gets only the first two.
std::vector<WidgetPtr> VodController::sideBarButtons(const TreeNodePtr& product, bool swipe) {
  std::vector<WidgetPtr> buttons;
  auto* loader = LayoutLoader::current();
  if (!loader) return buttons;
  const auto meta = product->meta();
  const auto id = meta.id("id");
  const auto playback = AppController::getController<PlaybackController>();
  // Without an id no position can be looked up, so neither continue button is offered.
  const auto lastPosition = id && playback ? playback->productPlayed(*id) : std::nullopt;
  const bool content = hasContent(meta);
  // A product with no type at all differs from the catch-up type and so may still go to the box.
  const bool stb = remotePlaybackAvailable() && meta.text("type") != kCatchupProduct;
  const auto weak = std::weak_ptr<VodController>(std::static_pointer_cast<VodController>(shared_from_this()));

  const auto add = [&](std::string_view key, std::function<void(Button&)> tap) {
    const nlohmann::json options = {{"labelText", gettext(key)}};
    const auto button = loader->load<Button>("Button", kButtonVariant, Record(options));
    // A button whose layout does not load is left out, and the others are still added.
    if (!button) return;
    button->onClickCallback = std::move(tap);
    buttons.push_back(button);
  };

  if (content) {
    add("play", [product, swipe](Button&) {
      AppController::onEvent<PlayProductEvent>({product, PlayOffset{}, swipe});
    });
  }
  if (content && lastPosition) {
    add("continue", [record = product->metadata, swipe](Button&) {
      AppController::onEvent<PlayProductEvent>({TreeNode::create(nullptr, record), PlayOffset::lastPosition(), swipe});
    });
  }
  if (stb) {
    add("playOnStb", [weak, record = product->metadata](Button& button) {
      if (const auto controller = weak.lock()) controller->startOnStb(button, record, std::nullopt);
    });
  }
  if (stb && lastPosition) {
    add("continueOnStb", [weak, record = product->metadata, lastPosition](Button& button) {
      if (const auto controller = weak.lock()) controller->startOnStb(button, record, lastPosition);
    });
  }
  return buttons;
}

void VodController::startOnStb(Button& button, const SharedRecord& product, std::optional<double> lastPosition) {
  if (const auto bar = std::exchange(sideBar_, nullptr)) bar->close();
  // A hand-over that names no product would start nothing on the box.
  if (!product || !Record(*product).id("id")) return;
  RemoteStartPlaybackArgs handOver;
  handOver.metadata = product;
  // A stored position of 90500 goes out as 90.5; with none, the argument keeps its default.
  if (lastPosition) handOver.position = *lastPosition / 1000;  // the box counts seconds
  handOver.doNotPop = true;
  handOver.sender = button.shared_from_this();
  // Captures the arguments by value, since the PIN may be confirmed long after this method has
  // returned.
  const auto start = [handOver] { AppController::onEvent<RemoteStartPlaybackEvent>(handOver); };
  // The same gate as playing on this device.
  const auto parental = AppController::getController<PCController>();
  // A product that needs the PIN starts only from the success callback; the early return keeps it
  // from also starting below.
  if (parental && parental->checkProduct(Record(*product))) {
    VerifyPinArgs verify;
    verify.onSuccessCallback = start;
    AppController::onEvent<PcVerifyPinEvent>(verify);
    return;
  }
  start();
}

}  // namespace ostrel
