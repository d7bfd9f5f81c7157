/*
 * Runs the menu's search entry: an icon and an editable field on a stretchable background. The
 * field asks the entry before it takes focus; the entry agrees only in its focused state and then
 * installs the action that runs when typing is done. That action ends the text focus, builds a
 * search node from the typed text and passes it to the openSearch handler, which all entries
 * share. The field's callbacks point back to the entry, so destroy detaches them first.
 */
#include "widgets/carousels/CarouselSearchButton.h"

#include "app/AppController.h"
#include "app/TextFieldFocus.h"
#include "engine/NinePatch.h"
#include "engine/Quad.h"
#include "ui/ResourceMgr.h"
#include "widgets/carousels/CarouselBase.h"

namespace ostrel {
namespace {

std::shared_ptr<NinePatch> sharedNinePatch() {
  // Entries alive at the same time share one patch. The weak pointer lets it go with the last of
  // them, and a later call creates it again.
  static std::weak_ptr<NinePatch> shared;
  auto patch = shared.lock();
  if (!patch) {
    patch = std::make_shared<NinePatch>(NinePatch::Bands{0.1f, 0.8f, 0.1f}, NinePatch::Bands{0.25f, 0.5f, 0.25f});
    shared = patch;
  }
  return patch;
}

// Both text colours are opaque white, so the field looks the same whether it is active or focused.
nlohmann::json fieldOptions() {
  const nlohmann::json white = {{"r", 1}, {"g", 1}, {"b", 1}, {"a", 1}};
  return {{"width", "85%"},
          {"height", "100%"},
          {"offsetX", 0},
          {"text", ""},
          // The field looks its hint up in the catalogue itself.
          {"hintText", "search"},
          {"activeColor", white},
          {"focusedColor", white}};
}

}  // namespace

CarouselSearchButton::OpenSearch CarouselSearchButton::openSearch;

std::shared_ptr<Deck> CarouselSearchButton::defaultDeck() const { return sharedNinePatch(); }

void CarouselSearchButton::initialize(const Record& options) {
  // The base comes first because the icon links to the root prop and because the names set below
  // replace those the base has read for the active and inactive states.
  CarouselItem::initialize(options);
  const auto image = options.text("defaultTexture").value_or("");
  setTextureName(ACTIVE_STATE, image);
  setTextureName(INACTIVE_STATE, image);
  iconWidthDefault = layoutValueOf(options.member("iconWidth"));
  iconHeightDefault = layoutValueOf(options.member("iconHeight"));
  iconOffsetTopDefault = layoutValueOf(options.member("iconOffsetTop"));
  iconOffsetLeftDefault = layoutValueOf(options.member("iconOffsetLeft"));
  labelOffsetXDefault = layoutValueOf(options.member("labelOffsetX"));
  // Kept as raw JSON, so an id of whatever type reaches the search node unchanged.
  if (const auto* id = options.member("parentServiceId").json()) parentServiceId = *id;

  auto iconQuad = std::make_shared<Quad>(Rect{0, 0, 0, 0});
  iconQuad->setFit(Quad::Fit::Contain);  // the magnifier keeps its shape in any box
  icon_ = Prop::create(std::move(iconQuad));
  icon_->link(Link::Location, rootProp());
  icon_->link(Link::Color, rootProp());
  getRenderCtx()->addProp(icon_);

  field_ = Widget::create<EditTextField>(Record(fieldOptions()));
  // The gate captures a bare pointer to this entry and must be cleared before the entry goes;
  // destroy does that.
  field_->setFocusGate([this] { return mayGainFocus(); });
}

void CarouselSearchButton::calculateDimensions() {
  CarouselItem::calculateDimensions();
  // Nothing is resolved without a width, so the previous pixel values stay. A missing height
  // counts as 0 for the vertical measures.
  if (!width) return;
  const double h = height.value_or(0);
  iconWidth = asLength(resolve(iconWidthDefault, *width)).value_or(0);
  iconOffsetLeft = asLength(resolve(iconOffsetLeftDefault, *width)).value_or(0);
  iconHeight = asLength(resolve(iconHeightDefault, h)).value_or(0);
  iconOffsetTop = asLength(resolve(iconOffsetTopDefault, h)).value_or(0);
  labelOffsetX = asLength(resolve(labelOffsetXDefault, *width)).value_or(0);
}

void CarouselSearchButton::applyDimensions() {
  CarouselItem::applyDimensions();
  const auto owner = carousel();
  // Field and icon are placed only once the carousel knows its pitch, after the base has laid out
  // the background whose scale is read below.
  if (!width || !owner || !owner->pitch() || !rootProp()) return;
  if (field_) field_->attachTo(*this, labelOffsetX != 0 ? std::optional<double>(labelOffsetX) : std::nullopt);
  const Vec2 scale = rootProp()->scale();
  const float sx = scale.x != 0 ? scale.x : 1;
  const float sy = scale.y != 0 ? scale.y : 1;
  // Offsets are divided by the background's scale because the icon follows its scaled location: 30
  // pixels at scale 3 are stored as 10. The size below stays in pixels, as scale is not linked.
  icon_->setLocation({static_cast<float>(iconOffsetLeft) / sx, static_cast<float>(iconOffsetTop) / sy});
  if (auto* quad = dynamic_cast<Quad*>(icon_->deck().get())) {
    quad->setRect({0, 0, static_cast<float>(iconWidth), static_cast<float>(iconHeight)});
  }
  if (priority) icon_->setPriority(*priority + 1);
}

void CarouselSearchButton::setText(std::string_view text) {
  if (field_) field_->setText(text);
}

void CarouselSearchButton::setIcon(const std::variant<std::string, TexturePtr>& image) {
  if (!icon_) return;
  if (const auto* texture = std::get_if<TexturePtr>(&image)) {
    // A ready texture takes no reference. One held for an earlier name stays until another name
    // replaces it or the entry is destroyed.
    iconTexture_ = *texture;
  } else if (auto* resources = ResourceMgr::current()) {
    // Returns the previous name's reference before the name is overwritten; afterwards there would
    // be nothing left to release it by.
    if (!iconTextureName_.empty()) resources->unlinkResource(iconTextureName_);
    iconTextureName_ = std::get<std::string>(image);
    resources->getLocalResource(iconTextureName_, [this](const TexturePtr& loaded) { iconTexture_ = loaded; });
  }
  icon_->setTexture(iconTexture_);
}

// --- search --------------------------------------------------------------------------------------

bool CarouselSearchButton::mayGainFocus() {
  if (state() != FOCUSED_STATE) return false;
  // Installed on each permitted focus, because search removes the action once it has built its
  // node.
  if (field_) field_->setDoneAction([this] { search(); });
  return true;
}

void CarouselSearchButton::search() {
  const auto keep = shared_from_this();  // the catalogue replaces the screen holding this entry
  if (AppController::current()) {
    const auto owner = AppController::focusedTextField();
    if (auto* focused = dynamic_cast<TextFieldFocus*>(owner.get()); focused && focused->isFocused()) {
      // The field gives up its focus before the controller forgets it and before the text is read
      // below.
      focused->handleLooseFocus();
    }
    AppController::setFocusedTextField(nullptr);
  }
  // Finishing with an empty field still ends the focus, but starts no search and leaves the done
  // action in place.
  if (!field_ || field_->getText().empty()) return;
  if (AppController::current()) AppController::onEvent<LoadingStartedEvent>();
  // The node has no parent. It carries the typed text and the service id, which is what the
  // handler receives to open the results.
  const auto node = TreeNode::create(
      nullptr, nlohmann::json{{"type", "search"}, {"search", field_->getText()}, {"parentServiceId", parentServiceId}});
  field_->setDoneAction(nullptr);
  // Calls a copy, so the handler stays alive even if openSearch is reassigned while it runs.
  if (const auto open = openSearch) open(node);
}

// --- states --------------------------------------------------------------------------------------

void CarouselSearchButton::setTextVisible(bool visible) {
  if (field_) field_->setTextVisible(visible);
}

void CarouselSearchButton::onActiveState() {
  CarouselItem::onActiveState();
  setTextVisible(true);
}

void CarouselSearchButton::onInactiveState() {
  CarouselItem::onInactiveState();
  setTextVisible(false);
}

void CarouselSearchButton::onFocusedState() {
  CarouselItem::onFocusedState();
  setTextVisible(true);
}

void CarouselSearchButton::destroy() {
  if (destroyed()) return;
  // Returns the reference taken by setIcon for a named icon; without a name there is none to
  // return.
  if (auto* resources = ResourceMgr::current(); resources && !iconTextureName_.empty()) {
    resources->unlinkResource(iconTextureName_);
  }
  if (field_) {
    // Both callbacks hold a bare pointer to this entry, so they are removed before the field and
    // the entry are torn down.
    field_->setFocusGate(nullptr);
    field_->setDoneAction(nullptr);
  }
  if (icon_) {
    getRenderCtx()->removeProp(icon_);
    icon_->unlinkAll();
    icon_->setTexture(nullptr);
    icon_->setDeck(nullptr);
  }
  // The field is destroyed while the entry still exists, and the pointers are dropped only after
  // the base has finished.
  if (field_) field_->destroy();
  CarouselItem::destroy();
  field_ = nullptr;
  icon_ = nullptr;
  iconTexture_ = nullptr;
  iconTextureName_.clear();
}

}  // namespace ostrel
