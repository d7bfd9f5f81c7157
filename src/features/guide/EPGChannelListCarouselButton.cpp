/*
 * Draws one channel of the column: a number, a name and a picture, which is the layout's icon
 * until the channel's cover arrives. Places are read from the layout once and turned into pixels
 * again when the entry's size or offset changes. logoRequest_ names the picture last asked for,
 * icon or cover, and tells loadLogo() whether there is anything to fetch and letGoOfLogo() whether
 * there is anything to release. The carousel steers this through setLogoWaits(),
 * detachKeepingLogo() and letGoOfLogo().
 */
#include "features/guide/EPGChannelListCarouselButton.h"

#include <algorithm>
#include <cmath>

#include "engine/Quad.h"
#include "helpers/Gettext.h"
#include "ui/ResourceMgr.h"

namespace ostrel {
namespace {

constexpr double kDefaultLineHeight = 0.6;

std::string key(std::string_view prefix, std::string_view suffix) { return std::string(prefix) + std::string(suffix); }

}  // namespace

EPGChannelListCarouselButton::Place EPGChannelListCarouselButton::placeOf(const Record& options,
                                                                          std::string_view prefix) {
  // With the prefix "icon", the four options read are iconWidth, iconHeight, iconOffsetLeft and
  // iconOffsetTop.
  return {layoutValueOf(options.member(key(prefix, "Width"))), layoutValueOf(options.member(key(prefix, "Height"))),
          layoutValueOf(options.member(key(prefix, "OffsetLeft"))),
          layoutValueOf(options.member(key(prefix, "OffsetTop")))};
}

void EPGChannelListCarouselButton::initialize(const Record& options) {
  CarouselItem::initialize(options);
  iconPlace_ = placeOf(options, "icon");
  lcnPlace_ = placeOf(options, "lcn");
  namePlace_ = placeOf(options, "channel");

  auto logo = std::make_shared<Quad>(Rect{0, 0, 0, 0});
  logo->setFit(Quad::Fit::Contain);  // a logo of any shape, whole in its square place
  logo_ = Prop::create(std::move(logo));
  // Linked to the entry's root, the logo follows its location and colour; its own size is set in
  // applyDimensions().
  logo_->link(Link::Location, rootProp());
  logo_->link(Link::Color, rootProp());
  getRenderCtx()->addProp(logo_);
  icon_ = options.text("icon");
  showIcon();

  lineHeight_ = options.number("textLineHeight").value_or(kDefaultLineHeight);
  if (options.has("textSizeMost")) textSizeMost_ = layoutValueOf(options.member("textSizeMost"));
  nlohmann::json text = {{"textAlignY", "center"}, {"lineHeight", lineHeight_}};
  if (const auto* color = options.member("lcnColor").json()) text["color"] = *color;
  auto lcnOptions = text;
  lcnOptions["textAlignX"] = "center";
  lcn_ = Widget::create<TextContainer>(Record(lcnOptions));
  auto nameOptions = text;
  nameOptions["text"] = gettext("channel");
  if (const auto* color = options.member("channelColor").json()) nameOptions["color"] = *color;
  name_ = Widget::create<TextContainer>(Record(nameOptions));
  // The texts leave their own input contexts, so that a touch on them is left to the entry.
  lcn_->getInputCtx().removeProp(lcn_->rootProp());
  name_->getInputCtx().removeProp(name_->rootProp());
}

// Horizontal values resolve against the entry's width, vertical ones against its height; one that
// does not resolve becomes 0. Width and height must both be set, which the callers of
// resolvePlaces() check first.
EPGChannelListCarouselButton::Placed EPGChannelListCarouselButton::placed(const Place& place) const {
  return {asLength(resolve(place.width, *width)).value_or(0), asLength(resolve(place.height, *height)).value_or(0),
          asLength(resolve(place.left, *width)).value_or(0), asLength(resolve(place.top, *height)).value_or(0)};
}

void EPGChannelListCarouselButton::resolvePlaces() {
  // An entry is laid out each time it scrolls into view, nearly always as it was.
  const std::array fields{width.value_or(0), height.value_or(0), offsetX.value_or(0), offsetY.value_or(0)};
  if (placedFor_ == fields) return;
  placedIcon_ = placed(iconPlace_);
  placedLcn_ = placed(lcnPlace_);
  placedName_ = placed(namePlace_);
  placedFor_ = fields;
}

void EPGChannelListCarouselButton::calculateDimensions() {
  CarouselItem::calculateDimensions();
  if (!width || !height) return;
  resolvePlaces();
  const auto most = textSizeMost_ ? asLength(resolve(*textSizeMost_, *width)) : std::nullopt;
  for (const auto& [text, place] : {std::pair{lcn_.get(), &placedLcn_}, std::pair{name_.get(), &placedName_}}) {
    // lineHeight is a share of the text's height. In a place 50 high, 0.6 stands for 30; a cap of
    // 20 gives 20 / 50 = 0.4, and the smaller share wins.
    text->lineHeight = most && place->height > 0 ? std::min(lineHeight_, *most / place->height) : lineHeight_;
    text->widthDefault = place->width;
    text->heightDefault = place->height;
    text->offsetXDefault = place->left;
    text->offsetYDefault = place->top;
  }
}

void EPGChannelListCarouselButton::applyDimensions() {
  CarouselItem::applyDimensions();
  if (!width || !height || !carousel()) return;
  loadLogo();
  if (lcn_ && !lcn_->parent()) lcn_->attachTo(*this);
  if (name_ && !name_->parent()) name_->attachTo(*this);
  if (!logo_) return;
  resolvePlaces();
  const auto& icon = placedIcon_;
  if (auto* quad = dynamic_cast<Quad*>(logo_->deck().get()))
    quad->setRect({0, 0, static_cast<float>(icon.width), static_cast<float>(icon.height)});
  const auto scale = rootProp()->scale();
  // The root's scale applies to the linked location, so it is divided out first: an offset of 10
  // under a scale of 2 is set as 5.
  logo_->setLocation({static_cast<float>(icon.left / (scale.x != 0 ? scale.x : 1)),
                      static_cast<float>(icon.top / (scale.y != 0 ? scale.y : 1))});
  if (priority) logo_->setPriority(*priority + 1);
}

// Pads to three digits: 7 gives 007 and 42 gives 042, while 123 and negative numbers stay as they
// are.
std::string EPGChannelListCarouselButton::formatLcn(double lcn) {
  const auto number = static_cast<long long>(std::llround(lcn));
  std::string text = std::to_string(number);
  if (number >= 0 && number < 10) return "00" + text;
  if (number >= 0 && number < 100) return "0" + text;
  return text;
}

std::optional<Id> EPGChannelListCarouselButton::channelId() const {
  return channel_ ? Record(*channel_).id("id") : std::nullopt;
}

void EPGChannelListCarouselButton::setChannel(const SharedRecord& channel) {
  if (!channel) return;
  channel_ = channel;
  const Record record(*channel);
  if (const auto lcn = record.number("lcn")) lcn_->setText(formatLcn(*lcn));
  name_->setText(record.text("name"));
  if (const auto cover = record.text("cover_url"); cover && !cover->empty()) cover_ = *cover;
  // An entry out of view only notes the cover; applyDimensions() loads it once the entry is
  // attached.
  if (parent()) loadLogo();
}

void EPGChannelListCarouselButton::loadLogo() {
  // Fetched when the entry first comes into view: a list of hundreds asks for no more than it shows.
  auto* resources = ResourceMgr::current();
  // A cover already asked for is not asked for again, so this may be called on every layout.
  if (logoWaits_ || !cover_ || !resources || cover_ == logoRequest_) return;
  releaseLogo();
  logoRequest_ = cover_;
  // The callback keeps this number; releaseLogo() and a newer request both raise the counter, so a
  // cover that arrives late is ignored rather than drawn over its successor.
  const int generation = ++logoGeneration_;
  resources->getRemoteResource(*cover_, std::string(kFallbackLogo), logoOwner_,
                               [this, generation](const TexturePtr& texture) {
                                 if (generation != logoGeneration_ || !logo_) return;
                                 logo_->setTexture(texture);
                                 logoShown_ = true;
                               });
}

void EPGChannelListCarouselButton::setLogoWaits(bool waits) {
  if (waits == logoWaits_) return;
  logoWaits_ = waits;
  if (!waits && parent()) loadLogo();
}

void EPGChannelListCarouselButton::showIcon() {
  auto* resources = ResourceMgr::current();
  if (!resources || !logo_) return;
  const auto icon = icon_.value_or(std::string(ResourceMgr::transparent));
  resources->getLocalResource(icon, [this](const TexturePtr& t) { logo_->setTexture(t); });
  // With the icon on record as the request, loadLogo() still sees the cover as missing and
  // letGoOfLogo() finds nothing to release.
  logoRequest_ = icon;
}

void EPGChannelListCarouselButton::detach() {
  CarouselItem::detach();
  letGoOfLogo();
}

bool EPGChannelListCarouselButton::detachKeepingLogo() {
  CarouselItem::detach();
  // A logo still on its way is not waited for: an entry that a fling carried past has its picture
  // neither fetched nor decoded.
  if (!logoShown_) letGoOfLogo();
  // False when the logo has just been let go of, and the carousel then does not queue the entry.
  return logoShown_;
}

void EPGChannelListCarouselButton::letGoOfLogo() {
  if (!logoRequest_ || logoRequest_ != cover_ || destroyed()) return;
  // Comes before showIcon(), which overwrites logoRequest_, the name by which the cover is
  // unlinked.
  releaseLogo();
  showIcon();
}

void EPGChannelListCarouselButton::releaseLogo() {
  if (auto* resources = ResourceMgr::current(); resources && logoRequest_) resources->unlinkResource(*logoRequest_);
  logoRequest_.reset();
  ++logoGeneration_;
  logoShown_ = false;
  logoOwner_.renew();
}

void EPGChannelListCarouselButton::destroy() {
  if (destroyed()) return;
  // Gives up the pending or shown picture before the prop goes; logo_ ends as null, which the
  // callback in loadLogo() also tests.
  releaseLogo();
  if (logo_) {
    getRenderCtx()->removeProp(logo_);
    logo_->unlinkAll();
    logo_->setTexture(nullptr);
  }
  if (lcn_) lcn_->destroy();
  if (name_) name_->destroy();
  CarouselItem::destroy();
  logo_ = nullptr;
}

}  // namespace ostrel
