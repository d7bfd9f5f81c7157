#include "widgets/carousels/CarouselSearchButton.h"

#include "app/AppController.h"
#include "app/TextFieldFocus.h"
#include "engine/NinePatch.h"
#include "ui/ResourceMgr.h"

namespace ostrel {
namespace {

std::shared_ptr<NinePatch> sharedNinePatch() {
  static std::weak_ptr<NinePatch> shared;
  auto patch = shared.lock();
  if (!patch) {
    patch = std::make_shared<NinePatch>(NinePatch::Bands{0.1f, 0.8f, 0.1f}, NinePatch::Bands{0.25f, 0.5f, 0.25f});
    shared = patch;
  }
  return patch;
}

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
  CarouselIconItem::initialize(options);
  if (const auto* id = options.member("parentServiceId").json()) parentServiceId = *id;
  field_ = Widget::create<EditTextField>(Record(fieldOptions()));
  field_->setFocusGate([this] { return mayGainFocus(); });
}

// The field never widens the background.
void CarouselSearchButton::applyDimensions() {
  CarouselIconItem::applyDimensions();
  if (!width || !inPlacedCarousel()) return;
  if (field_) placeText(*field_);
  placeIcon();
}

void CarouselSearchButton::setText(std::string_view text) {
  if (field_) field_->setText(text);
}

void CarouselSearchButton::setIcon(const std::variant<std::string, TexturePtr>& image) {
  if (!icon()) return;
  if (const auto* texture = std::get_if<TexturePtr>(&image)) {
    iconTexture_ = *texture;
  } else if (auto* resources = ResourceMgr::current()) {
    if (!iconTextureName_.empty()) resources->unlinkResource(iconTextureName_);
    iconTextureName_ = std::get<std::string>(image);
    resources->getLocalResource(iconTextureName_, [this](const TexturePtr& loaded) { iconTexture_ = loaded; });
  }
  icon()->setTexture(iconTexture_);
}

// --- search --------------------------------------------------------------------------------------

bool CarouselSearchButton::mayGainFocus() {
  if (state() != FOCUSED_STATE) return false;
  if (field_) field_->setDoneAction([this] { search(); });
  return true;
}

void CarouselSearchButton::search() {
  const auto keep = shared_from_this();  // the catalogue replaces the screen holding this entry
  if (AppController::current()) {
    const auto owner = AppController::focusedTextField();
    if (auto* focused = dynamic_cast<TextFieldFocus*>(owner.get()); focused && focused->isFocused()) {
      focused->handleLooseFocus();
    }
    AppController::setFocusedTextField(nullptr);
  }
  if (!field_ || field_->getText().empty()) return;
  if (AppController::current()) AppController::onEvent<LoadingStartedEvent>();
  const auto node = TreeNode::create(
      nullptr, nlohmann::json{{"type", "search"}, {"search", field_->getText()}, {"parentServiceId", parentServiceId}});
  field_->setDoneAction(nullptr);
  if (const auto open = openSearch) open(node);
}

void CarouselSearchButton::setTextsVisible(bool visible) {
  if (field_) field_->setTextVisible(visible);
}

void CarouselSearchButton::destroy() {
  if (destroyed()) return;
  if (auto* resources = ResourceMgr::current(); resources && !iconTextureName_.empty()) {
    resources->unlinkResource(iconTextureName_);
  }
  if (field_) {
    field_->setFocusGate(nullptr);
    field_->setDoneAction(nullptr);
    field_->destroy();
  }
  CarouselIconItem::destroy();
  field_ = nullptr;
  iconTexture_ = nullptr;
  iconTextureName_.clear();
}

}  // namespace ostrel
