/*
 * Lays out the hour labels under one transform, so moving that transform scrolls them all.
 * Building needs both a width and an origin, which may come in either order: setOrigin builds when
 * the width is known, otherwise applyDimensions does so later. The origin the labels were built
 * for is remembered, which keeps repeated layout passes from building them twice.
 */
#include "features/guide/EPGTimeBar.h"

namespace ostrel {
namespace {

constexpr double kDefaultScalePx = 100;
// A label takes most of its hour, so "31.12 00:00" fits, and leaves a gap before the next.
constexpr double kLabelShare = 0.9;
constexpr const char* kLabelHeight = "90%";
constexpr double kDefaultLineHeight = 0.45;

}  // namespace

void EPGTimeBar::initialize(const Record& options) {
  Widget::initialize(options);
  scaleDefault = options.member("scale").json() ? layoutValueOf(options.member("scale")) : LayoutValue(kDefaultScalePx);
  limitMin = static_cast<int>(options.number("limitMin").value_or(kDefaultLimitMin));
  limitMax = static_cast<int>(options.number("limitMax").value_or(kDefaultLimitMax));
  labelOptions_ = {{"textAlignX", "left"},
                   {"textAlignY", "center"},
                   {"lineHeight", options.number("labelLineHeight").value_or(kDefaultLineHeight)}};
  if (const auto* color = options.member("labelColor").json()) labelOptions_["color"] = *color;
  transform = Prop::create();
  transform->link(Link::Transform, rootProp());
}

void EPGTimeBar::calculateDimensions() {
  Widget::calculateDimensions();
  // The layout's scale is resolved against the ruler's width; if that gives no length, the
  // previous scale stays.
  if (width) scale = asLength(resolve(scaleDefault, *width)).value_or(scale);
}

void EPGTimeBar::applyDimensions() {
  Widget::applyDimensions();
  // An origin of 0 means that none has been set yet.
  if (width && !builtFor_ && origin_ != 0) buildLabels();
}

void EPGTimeBar::setOrigin(double origin) {
  // The guide sets the origin at every opening; the same one keeps the labels as they are.
  if (builtFor_ == origin) return;
  origin_ = origin;
  clearLabels();
  if (width) buildLabels();
}

void EPGTimeBar::buildLabels() {
  builtFor_ = origin_;
  const auto axisNow = axis();
  // Both ends count: limits of 24 and 72 hours give 97 labels, 0 to 96.
  for (int i = 0; i <= limitMin + limitMax; ++i) {
    auto options = labelOptions_;
    options["width"] = scale * kLabelShare;
    options["height"] = kLabelHeight;
    options["text"] = GuideTime::hourLabel(origin_ + i * GuideTime::kSecondsPerHour);
    auto label = Widget::create<TextContainer>(Record(options));
    label->attachTo(*this);
    if (label->rootProp()) {
      label->rootProp()->link(Link::Location, transform);
      label->rootProp()->setLocation({static_cast<float>(axisNow.xAt(origin_ + i * GuideTime::kSecondsPerHour)),
                                      static_cast<float>(height.value_or(0) * 0.05)});
    }
    labels_.push_back(std::move(label));
  }
}

void EPGTimeBar::clearLabels() {
  for (const auto& label : labels_) {
    label->detach();
    label->destroy();
  }
  labels_.clear();
  builtFor_.reset();
}

double EPGTimeBar::scrollX() const {
  if (!transform || !rootProp()) return 0;
  // Taking the difference of world positions cancels out where the ruler itself stands on the
  // screen.
  return transform->worldLocation().x - rootProp()->worldLocation().x;
}

std::optional<std::pair<double, double>> EPGTimeBar::getVisibleTimeRange() const {
  if (scale <= 0 || !width) return std::nullopt;
  const auto a = axis();
  // The scroll is negative for later times, hence the sign. With scale 100, width 400 and a scroll
  // of -200, the view spans x 200 to 600, which is 2 to 6 hours after the origin.
  const double left = -scrollX();
  return std::pair{a.timeAt(left), a.timeAt(left + *width)};
}

void EPGTimeBar::destroy() {
  if (destroyed()) return;
  clearLabels();
  Widget::destroy();
  if (transform) transform->unlinkAll();
  transform = nullptr;
}

}  // namespace ostrel
