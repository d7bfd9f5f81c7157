#include "app/PopUpHost.h"

#include <algorithm>
#include <utility>

#include "app/AppController.h"
#include "engine/FrameTask.h"
#include "helpers/Log.h"
#include "ui/LayoutLoader.h"
#include "ui/RenderMgr.h"
#include "ui/input/InputMgr.h"

namespace ostrel {
namespace {

constexpr std::string_view kPopUpClass = "PopUpWindow";
constexpr std::string_view kLoadingOverlayClass = "LoadingOverlay";

// The description's plain fields, which the pop-up's layout reads as options.
nlohmann::json optionsOf(const PopUpDescription& description) {
  auto options = description.layout.is_object() ? description.layout : nlohmann::json::object();
  if (description.popUpType) options["popUpType"] = *description.popUpType;
  if (description.popUpTitle) options["popUpTitle"] = *description.popUpTitle;
  if (description.popUpMsg) options["popUpMsg"] = *description.popUpMsg;
  if (description.buttonType) options["buttonType"] = *description.buttonType;
  if (description.buttonsLayout) options["buttonsLayout"] = static_cast<int>(*description.buttonsLayout);
  if (description.isCancellable) options["isCancellable"] = *description.isCancellable;
  if (description.disappearAfter) options["disappearAfter"] = *description.disappearAfter;
  return options;
}

void hideLayer(const Window& window) {
  if (auto* renderMgr = RenderMgr::current()) renderMgr->removeRenderCtx(*window.getRenderCtx());
}

}  // namespace

PopUpHost::PopUpHost(WindowStack& windows, KeyboardHost& keyboard) : windows_(windows), keyboard_(keyboard) {}

PopUpHost::~PopUpHost() { lifetime_.end(); }

std::shared_ptr<PopUp> PopUpHost::getActivePopUp() const {
  if (!window_) return nullptr;
  return std::shared_ptr<PopUp>(window_, popUp_);
}

void PopUpHost::onDisplayPopUp(const PopUpDescription& description) {
  // The pop-up takes every touch, so the field below it, or of the pop-up it replaces, gives the
  // keyboard up, and what slid for that field slides back: nothing is typed behind the pop-up.
  (void)keyboard_.releaseFocusedField();
  if (window_) takeAway();
  auto* loader = LayoutLoader::current();
  if (!loader) return;
  const auto options = optionsOf(description);
  const auto built = loader->loadFromJson(kPopUpClass, description.popUpType, Record(options));
  auto window = std::dynamic_pointer_cast<Window>(built);
  auto* popUp = dynamic_cast<PopUp*>(built.get());
  if (!window || !popUp) {
    Log::warning("PopUpHost: no pop-up of the layout " + description.popUpType.value_or("PopUpWindow"));
    if (built) built->destroy();
    runWhenGone();
    return;
  }
  popUp->describe(description);
  if (description.popUpTitle) popUp->setTitle(*description.popUpTitle);
  if (description.popUpMsg) popUp->setMessage(*description.popUpMsg);
  if (description.onCancelCallback) popUp->setOnCancelCallback(description.onCancelCallback);
  if (description.isCancellable) popUp->setCancelable(*description.isCancellable);

  if (auto* input = InputMgr::current()) {
    if (const auto active = windows_.getActiveWindow()) input->removeWindow(active.get());
    input->setModalWindow(window);
  }
  window->layer()->setOverlay(true);
  if (auto* renderMgr = RenderMgr::current()) renderMgr->addRenderCtx(*window->getRenderCtx());
  window_ = window;
  popUp_ = popUp;
  popUp->focusFirstInput();
}

void PopUpHost::whenPopUpsGone(std::function<void()> action) {
  if (!action) return;
  if (!window_) {
    action();
    return;
  }
  whenGone_.push_back(std::move(action));
}

void PopUpHost::runWhenGone() {
  // Each runs once; one that shows a pop-up of its own leaves the rest waiting for that one.
  auto waiting = std::move(whenGone_);
  whenGone_.clear();
  for (auto& action : waiting) {
    if (window_) {
      whenGone_.push_back(std::move(action));
    } else {
      action();
    }
  }
}

void PopUpHost::onHidePopUp() {
  if (!window_) return;
  takeAway();
  if (auto* input = InputMgr::current()) {
    if (const auto active = windows_.getActiveWindow()) input->addWindow(active);
  }
  // Its field gives the keyboard up with it, so that the next back key is not taken for the
  // keyboard's; the window below has none, since the pop-up took the keyboard from it.
  if (!keyboard_.releaseFocusedField()) keyboard_.hideKeyboard();
  windows_.updateOverlayWindows();
  runWhenGone();
}

void PopUpHost::takeAway() {
  auto window = std::move(window_);
  auto* popUp = std::exchange(popUp_, nullptr);
  popUp->clearTimers();
  if (auto* input = InputMgr::current()) input->removeWindow(window.get());
  hideLayer(*window);
  destroyAtFrameEnd(std::move(window));
}

void PopUpHost::destroyAtFrameEnd(WindowPtr window) {
  leaving_.push_back(std::move(window));
  if (leaving_.size() > 1) return;  // a task is on its way
  FrameTask::start(lifetime_, [this] {
    auto leaving = std::move(leaving_);
    leaving_.clear();
    for (const auto& gone : leaving) gone->destroy();
    return Step::Done;
  });
}

void PopUpHost::onLoadingStarted() {
  if (!overlay_) buildLoadingOverlay();
  if (!overlay_) return;
  const auto& overlays = windows_.getOverlayWindows();
  if (std::find(overlays.begin(), overlays.end(), overlay_) != overlays.end()) return;
  overlay_->enterScreen();
  WindowContext context{overlay_, std::nullopt, nlohmann::json::object()};
  windows_.addOverlayWindow(context);
  if (loadingTimer_) loadingTimer_->stop();
  loadingTimer_ = Timer::after(kLoadingTimeLimit, lifetime_, [] { AppController::onEvent<LoadingFinishedEvent>(); });
}

void PopUpHost::onLoadingFinished() {
  if (!overlay_ || !windows_.removeOverlayWindow(overlay_.get())) return;
  overlay_->leaveScreen();
  if (loadingTimer_) {
    loadingTimer_->clearAction();
    loadingTimer_->stop();
  }
  loadingTimer_ = nullptr;
  windows_.updateOverlayWindows();
}

void PopUpHost::buildLoadingOverlay() {
  auto* loader = LayoutLoader::current();
  if (loader && loader->knows(kLoadingOverlayClass)) overlay_ = loader->load<LoadingOverlay>(kLoadingOverlayClass);
  // Without its look it still has to keep touches from the screens below.
  if (!overlay_) overlay_ = Widget::create<LoadingOverlay>();
}

void PopUpHost::clear() {
  whenGone_.clear();
  if (window_) takeAway();
  if (loadingTimer_) loadingTimer_->stop();
  loadingTimer_ = nullptr;
  if (overlay_) {
    windows_.removeOverlayWindow(overlay_.get());
    overlay_->destroy();
  }
  overlay_ = nullptr;
}

}  // namespace ostrel
