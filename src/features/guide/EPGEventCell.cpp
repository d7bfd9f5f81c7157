/*
 * Draws one programme in the guide's grid and can be used again for the next. setEvent fills in
 * the title, picks the background by kind and state and puts on the badges; recycle lets go of the
 * programme but keeps the badges and the textures already looked up. A new badge or a new size
 * leads to updateIconPositions, which lines the badges up from the right edge and then gives the
 * title the width that is left.
 */
#include "features/guide/EPGEventCell.h"

#include <algorithm>
#include <map>
#include <utility>

#include "helpers/Id.h"

#include "engine/NinePatch.h"
#include "ui/LayoutLoader.h"
#include "ui/ResourceMgr.h"

namespace ostrel {
namespace {

// Room kept around the title inside the cell, in pixels.
constexpr double kLabelPaddingPx = 8;

// Held weakly, the nine-patch lives as long as something uses it and is made anew after the last
// user has gone.
std::shared_ptr<NinePatch> sharedNinePatch() {
  static std::weak_ptr<NinePatch> shared;
  auto patch = shared.lock();
  if (!patch) {
    patch = std::make_shared<NinePatch>(NinePatch::Bands{0.25f, 0.5f, 0.25f}, NinePatch::Bands{0.25f, 0.5f, 0.25f});
    shared = patch;
  }
  return patch;
}

// One texture per file for every cell of the run.
TexturePtr sharedTexture(const std::string& path) {
  // The map itself keeps no texture in memory: an entry whose last user has gone is loaded again.
  static std::map<std::string, std::weak_ptr<Texture>, std::less<>> loaded;
  if (path.empty()) return nullptr;
  if (auto held = loaded[path].lock()) return held;
  auto* resources = ResourceMgr::current();
  if (!resources) return nullptr;
  TexturePtr texture;
  resources->getLocalResource(path, [&texture](const TexturePtr& t) { texture = t; });
  loaded[path] = texture;
  return texture;
}

const char* textureKey(bool recordable, int state) {
  if (recordable) {
    if (state == FOCUSED_STATE) return "recordableFocusedTexture";
    return state == INACTIVE_STATE ? "recordableInactiveTexture" : "recordableActiveTexture";
  }
  if (state == FOCUSED_STATE) return "focusedTexture";
  return state == INACTIVE_STATE ? "inactiveTexture" : "activeTexture";
}

// The spare badge when there is one, else one from its layout.
template <class T>
std::shared_ptr<T> loadBadge(std::shared_ptr<T>& spare, std::string_view className) {
  if (spare) return std::exchange(spare, nullptr);
  auto* loader = LayoutLoader::current();
  if (!loader) return nullptr;
  return loader->load<T>(className);
}

}  // namespace

std::shared_ptr<Deck> EPGEventCell::defaultDeck() const { return sharedNinePatch(); }

void EPGEventCell::initialize(const Record& options) {
  Widget::initialize(options);
  // The texture names stay readable after construction, for the state hooks.
  optionsCopy_ = options.json() ? *options.json() : nlohmann::json::object();
  options_ = Record(optionsCopy_);
  getInputCtx().removeProp(rootProp());
}

void EPGEventCell::setEvent(const EPGEventPtr& event, double now) {
  event_ = event;
  if (!event_) return;
  const auto& look = event_->look();
  // Must be set before the state, as the active hook picks the texture by it.
  recordable_ = look.recordable;
  if (auto* shown = title()) shown->setText(look.title);
  setState(ACTIVE_STATE);  // shows the texture of the programme's kind
  updateCatchupState(now);
  if (event_->npvrData) updateNpvrData(event_->npvrData);
}

TextContainer* EPGEventCell::title() {
  if (!title_) title_ = label();
  return title_.get();
}

void EPGEventCell::recycle() {
  for (const auto& icon : icons_) icon->detach();
  icons_.clear();
  if (catchupIcon_) spareCatchupIcon_ = std::exchange(catchupIcon_, nullptr);
  if (npvrIcon_) spareNpvrIcon_ = std::exchange(npvrIcon_, nullptr);
  event_ = nullptr;
  recordable_ = false;
}

// Starts from a copy of the programme's own fields, so the times, id, width and recording set
// afterwards replace fields of the same name. Without a programme the result is an empty object.
nlohmann::json EPGEventCell::epgData() const {
  if (!event_) return nlohmann::json::object();
  auto data = event_->fields;
  data["startAt"] = event_->startAt;
  data["endAt"] = event_->endAt;
  if (event_->id) data["id"] = event_->id->toJson();
  if (width) data["width"] = *width;
  if (event_->npvrData) data["npvrData"] = *event_->npvrData;
  return data;
}

void EPGEventCell::showTexture(int state) {
  if (!rootProp()) return;
  // Every programme that scrolls in shows a texture: the cell looks each of its six up once.
  const std::size_t kind = recordable_ ? 1 : 0;
  // Slots 0 to 2 are the plain active, inactive and focused textures, 3 to 5 the recordable ones:
  // a focused recordable programme takes 1 * 3 + 2 = 5.
  const std::size_t look = state == FOCUSED_STATE ? 2 : state == INACTIVE_STATE ? 1 : 0;
  auto& texture = textures_[kind * 3 + look];
  if (!texture) texture = sharedTexture(options_.text(textureKey(recordable_, state)).value_or(""));
  rootProp()->setTexture(texture);
}

void EPGEventCell::onActiveState() { showTexture(ACTIVE_STATE); }
void EPGEventCell::onFocusedState() { showTexture(FOCUSED_STATE); }
void EPGEventCell::onInactiveState() { showTexture(INACTIVE_STATE); }

// The start counts as inside and the end as outside: for 100 to 200, a now of 99 is "future", 100
// and 199 are "available", and 200 gets no badge. With both times missing neither test holds, so
// there is no badge either.
void EPGEventCell::updateCatchupState(double now) {
  const auto& look = event_->look();
  if (!look.catchup) return;
  // A time that is missing or unreadable counts as now.
  const double from = look.catchupFrom.value_or(now);
  const double till = look.catchupTill.value_or(now);
  std::optional<std::string> state;
  if (now < from) state = "future";
  if (from <= now && now < till) state = "available";
  if (!state) return;
  if (!catchupIcon_) {
    catchupIcon_ = loadBadge(spareCatchupIcon_, "CatchupStateIcon");
    if (!catchupIcon_) return;
    pushNotificationIcon(catchupIcon_);
  }
  catchupIcon_->setState(*state);
  // A badge shows only once it has a state: the title makes room for it then.
  updateIconPositions();
}

void EPGEventCell::updateNpvrData(const NpvrRecordingPtr& recording) {
  if (!recording) return;
  if (event_) event_->npvrData = recording;
  if (!npvrIcon_) {
    npvrIcon_ = loadBadge(spareNpvrIcon_, "NpvrStateIcon");
    if (!npvrIcon_) return;
    pushNotificationIcon(npvrIcon_);
  }
  npvrIcon_->setState(Record(*recording).text("npvr_state").value_or(""));
  updateIconPositions();
}

// Unlike recycle, this destroys the badge instead of keeping it as a spare, after taking it off
// the list.
void EPGEventCell::clearNpvrData() {
  if (event_) event_->npvrData = nullptr;
  if (!npvrIcon_) return;
  popNotificationIcon(npvrIcon_);
  npvrIcon_->destroy();
  npvrIcon_ = nullptr;
}

void EPGEventCell::pushNotificationIcon(const std::shared_ptr<EPGIcon>& icon) {
  if (!icon) return;
  icon->attachTo(*this);
  icons_.push_back(icon);
  updateIconPositions();
}

// Without an argument the badge put on last goes; one that is not on this cell is left alone.
void EPGEventCell::popNotificationIcon(const std::shared_ptr<EPGIcon>& icon) {
  if (icons_.empty()) return;
  const auto target = icon ? icon : icons_.back();
  const auto found = std::find(icons_.begin(), icons_.end(), target);
  if (found == icons_.end()) return;
  target->detach();
  icons_.erase(found);
  updateIconPositions();
}

void EPGEventCell::applyDimensions() {
  Widget::applyDimensions();
  if (width) updateIconPositions();
}

// Walks from the last badge to the first, so the one put on last sits rightmost. In a cell 200
// wide, two badges 20 wide land at 200 - 24 = 176 and 200 - 48 = 152. Locations are divided by the
// root prop's scale, with a scale of zero read as 1.
void EPGEventCell::updateIconPositions() {
  if (!width || !rootProp()) return;
  const auto scale = rootProp()->scale();
  const double sx = scale.x != 0 ? scale.x : 1;
  const double sy = scale.y != 0 ? scale.y : 1;
  double offset = 0;
  for (auto it = icons_.rbegin(); it != icons_.rend(); ++it) {
    const auto& icon = *it;
    const double w = icon->width.value_or(0);
    const double h = icon->height.value_or(0);
    offset += w + kLabelPaddingPx / 2;
    const double y = (height.value_or(0) - h) / 2;
    if (icon->rootProp())
      icon->rootProp()->setLocation({static_cast<float>((*width - offset) / sx), static_cast<float>(y / sy)});
    // A cell too short for its badges shows none of them rather than badges over its neighbour.
    if (icon->rootProp())
      icon->rootProp()->setVisible(offset + kLabelPaddingPx <= *width && !icon->stateName().empty());
  }
  placeLabel();
}

// Counts visible badges only, so their visibility must be settled first. A cell 200 wide with two
// visible badges 20 wide leaves 200 - 48 - 16 = 136 for the title; with less than 8 left the title
// is hidden.
void EPGEventCell::placeLabel() {
  auto* lbl = title();
  if (!lbl || !lbl->textBox() || !width) return;
  double badges = 0;
  for (const auto& icon : icons_) {
    if (icon->rootProp() && icon->rootProp()->visible()) badges += icon->width.value_or(0) + kLabelPaddingPx / 2;
  }
  // The title never runs under a badge or out of its cell: one line, cut where the room ends.
  const double room = std::max(0.0, *width - badges - 2 * kLabelPaddingPx);
  lbl->widthDefault = room;
  auto rect = lbl->textBox()->rect();
  rect.x1 = rect.x0 + static_cast<float>(room);
  lbl->textBox()->setRect(rect);
  lbl->setVisible(room >= kLabelPaddingPx);
}

// Spares are not in the list of badges on the cell, so they are destroyed separately; a second
// call returns at once.
void EPGEventCell::destroy() {
  if (destroyed()) return;
  for (const auto& icon : icons_) icon->destroy();
  for (const auto& spare : {std::shared_ptr<EPGIcon>(spareCatchupIcon_), std::shared_ptr<EPGIcon>(spareNpvrIcon_)}) {
    if (spare) spare->destroy();
  }
  icons_.clear();
  catchupIcon_ = nullptr;
  npvrIcon_ = nullptr;
  spareCatchupIcon_ = nullptr;
  spareNpvrIcon_ = nullptr;
  event_ = nullptr;
  textures_ = {};
  title_.reset();
  Widget::destroy();
}

}  // namespace ostrel
