/*
 * Builds a widget's root visual, lays it out, hangs it in and out of the tree and tears it down.
 * Layout runs from the top: a widget resolves its given values into pixels, places its visual,
 * then passes on to its children. Attaching joins a widget to its parent in the child list, the
 * visual's links and the render and input contexts; detaching undoes all of these, destroying all
 * but the child list. The background is a reference in the shared texture cache, given back when
 * it is replaced or the widget is destroyed.
 */
#include "ui/Widget.h"

#include <algorithm>
#include <atomic>

#include "engine/Engine.h"
#include "engine/Quad.h"
#include "ui/ResourceMgr.h"

namespace ostrel {
namespace {

constexpr float kNinePatchUnits = 40;
std::atomic<std::size_t> liveWidgets{0};

// Any text but "left" and "center" aligns right, a misspelt one included.
AlignX alignXOf(const std::optional<std::string>& text) {
  if (!text || *text == "left") return AlignX::Left;
  return *text == "center" ? AlignX::Center : AlignX::Right;
}

AlignY alignYOf(const std::optional<std::string>& text) {
  if (!text || *text == "top") return AlignY::Top;
  return *text == "center" ? AlignY::Center : AlignY::Bottom;
}

// Without an engine the size is zero, and so are the lengths that fall back on it.
Vec2 screenSize() {
  const auto* engine = Engine::current();
  if (!engine) return {};
  const auto viewport = engine->viewport();
  return {viewport.width(), viewport.height()};
}

std::optional<int> intOf(const Record& options, std::string_view key) {
  if (auto number = options.number(key)) return static_cast<int>(*number);
  return std::nullopt;
}

}  // namespace

Widget::Widget() : inputCtx_(*this) { ++liveWidgets; }

Widget::~Widget() { --liveWidgets; }

// Counts objects, not usable widgets: a destroyed one counts until its last owner lets go.
std::size_t Widget::liveCount() { return liveWidgets; }

void Widget::initialize(const Record& options) {
  widthDefault = layoutValueOf(options.member("width"));
  heightDefault = layoutValueOf(options.member("height"));
  offsetXDefault = layoutValueOf(options.member("offsetX"));
  offsetYDefault = layoutValueOf(options.member("offsetY"));
  alignX = alignXOf(options.text("alignX"));
  alignY = alignYOf(options.text("alignY"));
  controller = options.text("controller");
  action = options.text("action");
  priorityStep = intOf(options, "priorityStep");
  const auto fit = options.text("fit");
  picturesFit_ = fit == "cover" ? Quad::Fit::Cover : fit == "stretch" ? Quad::Fit::Stretch : Quad::Fit::Contain;
  state_ = ACTIVE_STATE;
  renderCtx_ = RenderCtx::create();

  // Virtual, so it has to run here and not in the constructor, where a subclass's override would
  // not be reached.
  deck_ = defaultDeck();
  if (!deck_) deck_ = std::make_shared<Quad>(Rect{0, 0, 0, 0});
  rootProp_ = Prop::create(deck_);
  renderCtx_->addProp(rootProp_);
  // Comes last because setBackground does nothing while there is no root visual.
  setBackground(options.text("background").value_or(std::string(ResourceMgr::transparent)));
}

Rect Widget::screenRect() const {
  const Vec2 at = rootProp_->worldLocation();
  return {at.x, at.y, at.x + static_cast<float>(width.value_or(0)), at.y + static_cast<float>(height.value_or(0))};
}

void Widget::setBackground(const std::string& path) {
  if (!rootProp_) return;
  auto* resources = ResourceMgr::current();
  // The old reference goes first. Naming the same path again still finds the image, as an entry at
  // count 0 stays cached.
  if (resources && !defaultTextureName_.empty()) resources->unlinkResource(defaultTextureName_);
  defaultTextureName_ = path;
  defaultTexture_ = nullptr;
  // This call comes back before it returns. That is why the lambda can hold `this` without a
  // lifetime, and why the texture can be read straight afterwards.
  if (resources) resources->getLocalResource(path, [this](const TexturePtr& texture) { defaultTexture_ = texture; });
  // The background is this widget's own, so a deck shared by many widgets stays untextured.
  rootProp_->setTexture(path == ResourceMgr::transparent ? nullptr : defaultTexture_);
}

void Widget::showPicture(TexturePtr picture) {
  if (!rootProp_) return;
  // Only a quad takes a fit; other decks keep their own shape. The background's name and reference
  // stay as they were.
  if (auto* quad = dynamic_cast<Quad*>(deck_.get())) quad->setFit(picturesFit_);
  rootProp_->setTexture(std::move(picture));
}

double Widget::referenceWidth() const {
  const auto p = parent();
  return p && p->width ? *p->width : screenSize().x;
}

double Widget::referenceHeight() const {
  const auto p = parent();
  return p && p->height ? *p->height : screenSize().y;
}

std::optional<double> Widget::layoutField(std::string_view name) const {
  if (name == "width") return width;
  if (name == "height") return height;
  if (name == "offsetX") return offsetX;
  if (name == "offsetY") return offsetY;
  return std::nullopt;
}

// A plain number passes through unchanged. Anything else is worked out from this widget's own
// fields and the reference length.
LayoutValue Widget::resolve(const LayoutValue& value, double max) const {
  if (std::holds_alternative<double>(value)) return value;
  return processLayoutValue(
      value, [this](std::string_view field) { return layoutField(field); }, max);
}

void Widget::calculateDimensions() {
  const auto p = parent();
  const double refWidth = referenceWidth();
  const double refHeight = referenceHeight();
  // Outside a window, an axis is resolved only if the parent already has a size on it; otherwise
  // its fields keep what they held.
  const bool horizontal = isWindow_ || (p && p->width);
  const bool vertical = isWindow_ || (p && p->height);
  // Two passes, so that a ratio of a field resolved later in the first pass resolves in the second.
  for (int pass = 0; pass < 2; ++pass) {
    if (horizontal) {
      offsetX = asLength(resolve(offsetXDefault, refWidth));
      width = asLength(resolve(widthDefault, refWidth));
    }
    if (vertical) {
      offsetY = asLength(resolve(offsetYDefault, refHeight));
      height = asLength(resolve(heightDefault, refHeight));
    }
  }
  if (!width) return;
  const double x = offsetX.value_or(0);
  const double y = offsetY.value_or(0);
  // Alignment waits until both passes are done, as it needs the final size. With a reference of
  // 800, a width of 200 and an offset of 10, centre gives 300 + 10 = 310 and right gives 800 - 200
  // - 10 = 590: a right or bottom offset counts inwards from that edge.
  if (alignX == AlignX::Center) offsetX = (refWidth - *width) / 2 + x;
  if (alignX == AlignX::Right) offsetX = refWidth - *width - x;
  if (height && alignY == AlignY::Center) offsetY = (refHeight - *height) / 2 + y;
  if (height && alignY == AlignY::Bottom) offsetY = refHeight - *height - y;
}

void Widget::applyDimensions() {
  if (!width || !rootProp_) return;
  const double h = height.value_or(0);
  if (deck_ && deck_->isNinePatch()) {
    // A nine-patch is sized by scaling its prop, not its deck, so a deck shared by several widgets
    // stays untouched. A width of 120 gives scale 3.
    rootProp_->setScale({static_cast<float>(*width / kNinePatchUnits), static_cast<float>(h / kNinePatchUnits)});
  } else if (auto* quad = dynamic_cast<Quad*>(deck_.get())) {
    quad->setRect({0, 0, static_cast<float>(*width), static_cast<float>(h)});
  }
  const auto p = parent();
  Vec2 parentScale{1, 1};
  if (p && p->rootProp_) parentScale = p->rootProp_->scale();
  // Offsets are in pixels, so the parent's scale is divided out: under scale 3 an offset of 30 is
  // set as 10. A zero scale counts as 1 to avoid dividing by zero.
  const auto sx = parentScale.x != 0 ? parentScale.x : 1.0f;
  const auto sy = parentScale.y != 0 ? parentScale.y : 1.0f;
  rootProp_->setLocation({static_cast<float>(offsetX.value_or(0)) / sx, static_cast<float>(offsetY.value_or(0)) / sy});
  if (!p) return;
  // The parent is laid out before its children, so its priority is already settled here. If it has
  // none, this widget keeps its own.
  if (const auto childPriority = p->getPriorityForChild(priorityStep)) {
    priority = childPriority;
    rootProp_->setPriority(*childPriority);
  }
}

void Widget::updateDimensions() {
  const auto p = parent();
  // Being attached spreads downwards: each child finds its parent's flag already set when its turn
  // comes.
  if (!attached_ && !(p && p->attached_)) return;
  attached_ = true;
  calculateDimensions();
  applyDimensions();
  if (rootProp_) rootProp_->updateWorld();
  // A child's layout may attach or detach children: walk a copy.
  const auto kids = children_;
  for (const auto& child : kids) child->updateDimensions();
}

void Widget::attachTo(Widget& newParent, std::optional<double> x, std::optional<double> y,
                      std::optional<std::vector<Link>> links) {
  if (destroyed_ || newParent.destroyed_ || &newParent == this) return;
  // The old parent may be the only owner, and detaching drops its pointer.
  const auto keep = shared_from_this();
  // Has to precede the rest, since detaching clears the links, the offsets and the parent set
  // below.
  if (parent()) detach();
  parent_ = newParent.weak_from_this();
  newParent.children_.push_back(keep);
  if (x && *x != 0) {
    // Set as the layout value too, or the next layout would overwrite the offset. Zero leaves the
    // layout's own value standing.
    offsetXDefault = *x;
    offsetX = *x;
  }
  if (y && *y != 0) {
    offsetYDefault = *y;
    offsetY = *y;
  }
  attrLinks_ = links.value_or(std::vector<Link>{});
  linkToParent(newParent);
  if (newParent.attached_) attached_ = true;
  updateDimensions();
  newParent.renderCtx_->addSubCtx(renderCtx_);
  newParent.inputCtx_.addSubCtx(keep);
}

void Widget::linkToParent(const Widget& p) {
  if (!rootProp_ || !p.rootProp_) return;
  rootProp_->link(Link::Color, p.rootProp_);
  // Colour is linked in either case. An empty list counts as no list, so the location is linked as
  // well.
  if (attrLinks_.empty()) {
    rootProp_->link(Link::Location, p.rootProp_);
    return;
  }
  for (const auto link : attrLinks_) rootProp_->link(link, p.rootProp_);
}

void Widget::unlinkFromParent() {
  if (rootProp_) rootProp_->unlinkAll();
  attrLinks_.clear();
}

void Widget::clearGeometry() {
  parent_.reset();
  attached_ = false;
  width.reset();
  height.reset();
  offsetX.reset();
  offsetY.reset();
  priority.reset();
}

void Widget::detach() {
  // Erasing the parent's pointer below could otherwise free this widget in the middle of the call.
  const auto keep = shared_from_this();
  if (const auto p = parent()) {
    p->renderCtx_->removeSubCtx(renderCtx_);
    p->inputCtx_.removeSubCtx(this);
    std::erase(p->children_, keep);
  }
  unlinkFromParent();
  if (rootProp_) rootProp_->setLocation({0, 0});
  // The layout values as given are kept, so a later attach can resolve them against the new
  // parent.
  clearGeometry();
}

std::optional<int> Widget::getPriorityForChild(std::optional<int> step) const {
  if (!priority) return std::nullopt;
  // Under a parent of priority 10, a step of 3 gives 13 and no step gives 11.
  return *priority + step.value_or(1);
}

void Widget::setState(int state) {
  // Stored before the hook runs, so that the hook sees the new state. Values outside the enum are
  // stored without a hook.
  state_ = state;
  switch (state) {
    case ACTIVE_STATE:
      onActiveState();
      break;
    case INACTIVE_STATE:
      onInactiveState();
      break;
    case FOCUSED_STATE:
      onFocusedState();
      break;
    default:
      break;
  }
}

void Widget::destroy() {
  if (destroyed_) return;
  // Set before anything else, so that a call coming back here during the teardown returns at once.
  destroyed_ = true;
  const auto keep = weak_from_this().lock();  // destroying may drop this widget's last other owner
  lifetime_.end();
  const auto kids = children_;
  // Children go while this widget's contexts still stand, because each takes itself out of them.
  // The copy keeps the walk valid if the list changes.
  for (const auto& child : kids) child->destroy();
  if (const auto p = parent()) {
    p->renderCtx_->removeSubCtx(renderCtx_);
    p->inputCtx_.removeSubCtx(this);
  }
  unlinkFromParent();
  parent_.reset();
  attached_ = false;
  if (rootProp_) {
    renderCtx_->removeProp(rootProp_);
    inputCtx_.removeProp(rootProp_);
  }
  children_.clear();
  exposed_.clear();
  if (auto* resources = ResourceMgr::current(); resources && !defaultTextureName_.empty()) {
    resources->unlinkResource(defaultTextureName_);
  }
  defaultTextureName_.clear();
  defaultTexture_ = nullptr;
  controller.reset();
  action.reset();
  // Others may still hold the prop through rootProp(), so it is emptied and not merely let go.
  if (rootProp_) {
    rootProp_->setTexture(nullptr);
    rootProp_->setDeck(nullptr);
  }
  deck_ = nullptr;
  rootProp_ = nullptr;
}

std::optional<TouchAnswer> Widget::handleTouch(const GestureEvent& event) {
  // A destroyed widget can still sit in its parent's list; it answers like one without handlers.
  if (destroyed_) return std::nullopt;
  switch (event.kind) {
    case TouchKind::Down:
      return onTouchDown(event);
    case TouchKind::Move:
      return onTouchMove(event);
    case TouchKind::Up:
      return onTouchUp(event);
    case TouchKind::Cancel:
      return onTouchCancel(event);
    case TouchKind::Tap:
      return onTouchTap(event);
    case TouchKind::DragStart:
      return onTouchDragStart(event);
    case TouchKind::Drag:
      return onTouchDrag(event);
    case TouchKind::DragEnd:
      return onTouchDragEnd(event);
    case TouchKind::End:
      return onTouchEnd(event);
    case TouchKind::LongHold:
      return onTouchLongHold(event);
  }
  return std::nullopt;
}

// A name used again replaces the earlier child. The map shares ownership, so an exposed child
// lives on here after being detached, until this widget is destroyed.
void Widget::expose(const std::string& name, const WidgetPtr& child) { exposed_[name] = child; }

WidgetPtr Widget::exposed(std::string_view name) const {
  const auto it = exposed_.find(name);
  return it == exposed_.end() ? nullptr : it->second;
}

}  // namespace ostrel
