/*
 * The endless spin is a chain of single turns: when one rotation stops, its handler starts the
 * next while isMoving_ is set and shouldStop_ is not. isMoving_ outlives a detach, which drops
 * only the running animation, so attachTo can take the spin up again.
 */
#include "widgets/LoadingIndicator.h"

#include "ui/ResourceMgr.h"

namespace ostrel {
namespace {

constexpr float kTurnDegrees = 360;
constexpr Seconds kTurnTime{1.0};

}  // namespace

void LoadingIndicator::initialize(const Record& options) {
  Widget::initialize(options);
  textureName_ = options.text("indicatorTexture").value_or(std::string(kDefaultTexture));
  removeWhenStopped = options.boolean("removeWhenStopped").value_or(false);
  TexturePtr texture;
  if (auto* resources = ResourceMgr::current()) {
    // The callback writes to a local variable, so it has to run before getLocalResource returns.
    resources->getLocalResource(textureName_, [&texture](const TexturePtr& loaded) { texture = loaded; });
  }
  quad_ = std::make_shared<Quad>(Rect{}, texture);
  spinner_ = Prop::create(quad_);
  spinner_->link(Link::Transform, rootProp());
  spinner_->link(Link::Color, rootProp());
  getRenderCtx()->addProp(spinner_);
  if (options.boolean("shouldStart").value_or(false)) start();
}

void LoadingIndicator::applyDimensions() {
  Widget::applyDimensions();
  if (!width || !spinner_) return;
  // A widget of 40 by 20 gets a quad from (-20, -10) to (20, 10) placed at (20, 10), which covers
  // the widget exactly.
  const auto halfWidth = static_cast<float>(*width / 2);
  const auto halfHeight = static_cast<float>(height.value_or(0) / 2);
  // Centred on its own origin, so that the rotation turns it about the widget's centre.
  quad_->setRect({-halfWidth, -halfHeight, halfWidth, halfHeight});
  spinner_->setLocation({halfWidth, halfHeight});
  if (priority) spinner_->setPriority(*priority + 1);
}

void LoadingIndicator::start() {
  if (!spinner_) return;
  isMoving_ = true;
  shouldStop_ = false;
  // A start during a turn lets that turn go on, without a jump back to the beginning.
  if (rotAction_ && rotAction_->running()) return;
  turn();
}

void LoadingIndicator::turn() {
  // A full turn ends at the angle it began with, so the reset between turns does not show.
  spinner_->setRotation(0);
  rotAction_ = Animation::rotation(lifetime(), spinner_, kTurnDegrees, kTurnTime, Ease::Linear);
  if (!rotAction_) return;
  rotAction_->onStop([this] {
    if (!shouldStop_ && isMoving_) turn();
  });
}

void LoadingIndicator::stop() {
  isMoving_ = false;
  // Both flags change before the animation is stopped, because its stop handler reads them and
  // would otherwise begin another turn.
  shouldStop_ = true;
  if (rotAction_) {
    rotAction_->stop();
    rotAction_ = nullptr;
  }
  if (removeWhenStopped && parent()) detach();
  shouldStop_ = false;
}

void LoadingIndicator::attachTo(Widget& parent, std::optional<double> x, std::optional<double> y,
                                std::optional<std::vector<Link>> attrLinks) {
  Widget::attachTo(parent, x, y, std::move(attrLinks));
  if (isMoving_ && !(rotAction_ && rotAction_->running())) turn();
}

void LoadingIndicator::detach() {
  Widget::detach();
  if (rotAction_) rotAction_->cancel();
  rotAction_ = nullptr;
}

void LoadingIndicator::destroy() {
  if (destroyed()) return;
  // Stopping comes first, while the spinner and the parent that stop may detach from are still
  // there.
  stop();
  Widget::destroy();
  if (spinner_) {
    getRenderCtx()->removeProp(spinner_);
    spinner_->unlinkAll();
  }
  if (auto* resources = ResourceMgr::current(); resources && !textureName_.empty()) {
    resources->unlinkResource(textureName_);
  }
  spinner_ = nullptr;
  quad_ = nullptr;
}

}  // namespace ostrel
