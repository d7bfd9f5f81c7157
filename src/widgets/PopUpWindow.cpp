/*
 * A modal window is built here from a panel, a title, a message and optional rows of buttons.
 * initialize reads the options, builds the panel and lays everything out; describe then adds what
 * one particular pop-up needs. updateDimensions measures the panel, places the buttons from that
 * size and, with fitContent_, shrinks or grows the panel to its texts and rows. popUpBg_ is the
 * body that holds buttons and input fields: the built panel at first, or a child that a layout
 * exposes under that name. Closing goes through HidePopUpEvent, raised by the timer or by cancel.
 */
#include "widgets/PopUpWindow.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "app/AppController.h"
#include "engine/Quad.h"
#include "ui/LayoutLoader.h"
#include "ui/ResourceMgr.h"
#include "widgets/PopUpPanel.h"

namespace ostrel {
namespace {

constexpr std::string_view kTextWidth = "90%";
// The message stands a tenth of the panel above its foot, where a panel is not fitted to what it holds.
constexpr std::string_view kMessageOffsetY = "10%";
// The quiet text colour, #9AA8C2, for the message under the title.
constexpr Color kMessageColor{0x9A / 255.0f, 0xA8 / 255.0f, 0xC2 / 255.0f, 1};

// A value that is not a number has to be a string, since std::get throws for anything else.
nlohmann::json jsonOf(const LayoutValue& value) {
  if (const auto* number = std::get_if<double>(&value)) return *number;
  return std::get<std::string>(value);
}

// An absent key and an explicit null both give the fallback, so a layout cannot clear a default
// with null.
LayoutValue layoutValueOr(const Record& options, std::string_view key, LayoutValue fallback) {
  const auto member = options.member(key);
  if (!member.json() || member.isNull()) return fallback;
  return layoutValueOf(member);
}

// The number is truncated before it is compared; no value, or one other than SINGLE_COLUMN, means
// two columns.
PopUpButtonsLayout buttonsLayoutOf(std::optional<double> value) {
  return value && static_cast<int>(*value) == SINGLE_COLUMN ? SINGLE_COLUMN : TWO_COLUMN;
}

}  // namespace

void PopUpWindow::readOptions(const Record& options) {
  popUpWidthDefault_ = layoutValueOf(options.member("popUpWidth"));
  popUpHeightDefault_ = layoutValueOf(options.member("popUpHeight"));
  buttonsSpacingDefault_ = layoutValueOf(options.member("buttonsSpacing"));
  textureName_ = options.text("textureName").value_or(std::string(ResourceMgr::transparent));
  buttonsLayout_ = buttonsLayoutOf(options.number("buttonsLayout"));
  buttonType_ = options.text("buttonType").value_or(std::string(kDefaultButtonType));
  titleHeight_ = layoutValueOr(options, "titleHeight", titleHeight_);
  messageHeight_ = layoutValueOr(options, "messageHeight", messageHeight_);
  // Above the bottom edge; a pop-up with buttons lifts its message over them.
  titleLineHeight_ = options.number("titleLineHeight").value_or(titleLineHeight_);
  messageLineHeight_ = options.number("messageLineHeight").value_or(messageLineHeight_);
  useCustomOffset_ = options.boolean("useCustomOffset").value_or(false);
  // The layout's panel height is then only the measure of its texts' sizes.
  fitContent_ = options.boolean("fitContent").value_or(false);
  isCancellable_ = options.boolean("isCancellable").value_or(true);
}

void PopUpWindow::initialize(const Record& options) {
  // The options are read before anything is built, because buildPanel and the layout overrides
  // take their sizes and flags from these members.
  readOptions(options);
  Window::initialize(options);
  layer()->setOverlay(true);
  getInputCtx().addProp(rootProp());
  buildPanel();
  if (const auto seconds = options.number("disappearAfter")) startTimer(*seconds);
  updateDimensions();
}

void PopUpWindow::buildPanel() {
  const nlohmann::json panel = {{"width", jsonOf(popUpWidthDefault_)},
                                {"height", jsonOf(popUpHeightDefault_)},
                                {"alignX", "center"},
                                {"alignY", "center"},
                                {"background", textureName_}};
  panel_ = Widget::create<PopUpPanel>(Record(panel));
  panel_->attachTo(*this);
  // Until a layout exposes a body of its own, the panel is the body. fitToContent compares the two
  // and leaves a pop-up with its own body alone.
  popUpBg_ = panel_;

  const nlohmann::json title = {{"width", kTextWidth},
                                {"height", jsonOf(titleHeight_)},
                                {"alignX", "center"},
                                {"offsetY", 0},
                                {"textAlignX", "center"},
                                {"textAlignY", "center"},
                                {"lineHeight", titleLineHeight_},
                                {"text", ""}};
  title_ = Widget::create<TextContainer>(Record(title));
  title_->attachTo(*panel_);

  const auto c = kMessageColor;
  const nlohmann::json message = {{"width", kTextWidth},
                                  {"height", jsonOf(messageHeight_)},
                                  {"alignX", "center"},
                                  {"alignY", "bottom"},
                                  {"offsetY", kMessageOffsetY},
                                  {"textAlignX", "center"},
                                  {"lineHeight", messageLineHeight_},
                                  {"wrapChar", true},
                                  {"color", {{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}}},
                                  {"text", ""}};
  message_ = Widget::create<TextContainer>(Record(message));
  message_->attachTo(*panel_);
}

void PopUpWindow::applyDimensions() {
  Window::applyDimensions();
  // The dim reaches a screen beyond each edge, so that no strip of the screen shows undimmed while
  // the keyboard slides the pop-up.
  auto* quad = dynamic_cast<Quad*>(deck().get());
  if (!quad || !width || !height) return;
  const auto w = static_cast<float>(*width);
  const auto h = static_cast<float>(*height);
  quad->setRect({0, -h, w, 3 * h});
}

void PopUpWindow::updateDimensions() {
  Window::updateDimensions();
  // A pass that comes before buildPanel or after destroy has no panel to measure and ends here.
  if (!panel_ || destroyed()) return;
  popUpWidth_ = panel_->width.value_or(0);
  popUpHeight_ = panel_->height.value_or(0);
  // The spacing is resolved against the window's height, not the panel's, so fitting the panel
  // does not change it.
  buttonsSpacing_ = asLength(resolve(buttonsSpacingDefault_, height.value_or(0))).value_or(0);
  // The buttons are attached before the fit, which needs their heights; the fit then places them
  // again in the new panel.
  attachButtons();
  if (fitContent_) fitToContent();
}

double PopUpWindow::buttonRowsHeight() const {
  if (buttons_.empty()) return 0;
  const std::size_t perRow = buttonsLayout_ == TWO_COLUMN ? 2 : 1;
  // Rounded up, so 3 buttons in two columns make 2 rows.
  const std::size_t rows = (buttons_.size() + perRow - 1) / perRow;
  double total = 0;
  // The first button of each row stands for the row's height. Two rows of 50 with a spacing of 10
  // come to 110, with no spacing counted above or below them.
  for (std::size_t row = 0; row < rows; ++row) total += buttons_[row * perRow]->height.value_or(0);
  return total + static_cast<double>(rows - 1) * buttonsSpacing_;
}

// The panel is first put back to its layout size to measure the texts, then sized to what was
// measured. With a margin and spacing of 10, a title of 30 and a message of 40, the title box is
// 50 and the panel 100 high; button rows of 110 from the bottom make it 220.
void PopUpWindow::fitToContent() {
  if (!title_ || !message_ || popUpBg_ != panel_) return;
  // The texts keep the sizes that the layout's own panel gives them.
  const auto keepFont = [](TextContainer& text, double boxHeight) {
    const auto& font = text.textBox()->font();
    // An empty message has a box of height 0, which would otherwise be divided by below.
    if (!font || boxHeight <= 0) return;
    // lineHeight is a share of the box, so a new box height needs a new share. A 24-pixel font in
    // a box of 98 gives 24.5 / 98 = 0.25; the half pixel keeps a rounding error from falling below
    // 24.
    text.lineHeight = (font->pixelSize() + 0.5) / boxHeight;
    text.heightDefault = boxHeight;
  };
  // An empty text needs no room; a measured height of 47.3 becomes 48 + 2 = 50.
  const auto textHeight = [](const TextContainer& text) -> double {
    if (text.text().empty() || !text.textBox()->font()) return 0;
    // Whole pixels, and one more each way for the lines' rounding to them.
    return std::ceil(text.textBox()->measure(static_cast<float>(text.width.value_or(0))).y) + 2;
  };
  // From the layout's panel, so that a second pass measures as the first.
  panel_->widthDefault = popUpWidthDefault_;
  panel_->heightDefault = popUpHeightDefault_;
  title_->heightDefault = titleHeight_;
  title_->lineHeight = titleLineHeight_;
  message_->heightDefault = messageHeight_;
  message_->lineHeight = messageLineHeight_;
  // An earlier fit left the message hanging from the top, so its place at the foot is restored as
  // well.
  message_->alignY = AlignY::Bottom;
  message_->offsetYDefault = std::string(kMessageOffsetY);
  // This pass gives the texts their layout sizes again and must come before they are measured.
  panel_->updateDimensions();

  const double margin = buttonsSpacing_ > 0 ? buttonsSpacing_ : kFitMargin * height.value_or(0);
  const double titleText = textHeight(*title_);
  const double messageText = textHeight(*message_);
  // The title has a margin above and below it; without a title a single margin remains at the top.
  const double titleBox = titleText > 0 ? titleText + 2 * margin : margin;
  keepFont(*title_, titleBox);
  keepFont(*message_, messageText);
  // From here the message hangs directly under the title box instead of standing on the panel's
  // foot.
  message_->alignY = AlignY::Top;
  message_->offsetYDefault = titleBox;
  double fitted = titleBox + (messageText > 0 ? messageText + margin : 0);
  const double rows = buttonRowsHeight();
  // Rows placed from the top start below the title; rows from the bottom stand under the message.
  const bool fromTop = !buttons_.empty() && buttons_.front()->alignY == AlignY::Top && useCustomOffset_;
  // The sum follows attachButtons, which starts one spacing below the title box: 10 + 50 + 110 +
  // 10 = 180.
  if (fromTop)
    fitted = buttonsSpacing_ + titleBox + rows + buttonsSpacing_;
  else if (rows > 0)
    fitted += rows + buttonsSpacing_;
  // A width given by the panel's height stays the layout panel's.
  panel_->widthDefault = panel_->width.value_or(0);
  panel_->heightDefault = fitted;
  panel_->updateDimensions();
  popUpHeight_ = fitted;
  // The title's height and the panel have changed since the buttons were placed, so their offsets
  // are worked out anew.
  attachButtons();
}

void PopUpWindow::expose(const std::string& name, const WidgetPtr& child) {
  Window::expose(name, child);
  // A child of another class under this name leaves the pointer null, and textField() then asks
  // the body.
  if (name == "textField") textField_ = std::dynamic_pointer_cast<EditTextField>(child);
  if (name != "popUpBg" || !child) return;
  // The body lies exactly over the built panel, whatever its layout says of its place.
  child->widthDefault = popUpWidthDefault_;
  child->heightDefault = popUpHeightDefault_;
  child->offsetXDefault = 0.0;
  child->offsetYDefault = 0.0;
  child->alignX = AlignX::Center;
  child->alignY = AlignY::Center;
  child->updateDimensions();
  // From now on buttons, input fields and the test for taps outside use this child, while the
  // panel still supplies the measured size.
  popUpBg_ = child;
}

// Only the values that the description carries replace those of the layout. The button type and
// columns are set before the buttons are made, because createButtons and attachButtons read them.
void PopUpWindow::describe(const PopUpDescription& description) {
  if (description.buttonsLayout) buttonsLayout_ = *description.buttonsLayout;
  if (description.buttonType) buttonType_ = *description.buttonType;
  if (description.isCancellable) isCancellable_ = *description.isCancellable;
  // A timer already started from the layout's options keeps its time.
  if (description.disappearAfter && !timer_) startTimer(*description.disappearAfter);
  if (description.buttonsList.empty()) return;
  // New buttons are added to those already there; clearButtons removes the old ones.
  createButtons(description.buttonsList);
  attachButtons();
  // A fitted panel makes room for its rows of buttons.
  if (fitContent_) updateDimensions();
}

// When the time is up the event names no window, and the cancel callback is not run from here.
void PopUpWindow::startTimer(double seconds) {
  timer_ = Timer::after(Seconds(seconds), lifetime(), [] {
    if (AppController::current()) AppController::onEvent<HidePopUpEvent>({});
  });
}

void PopUpWindow::clearTimers() {
  if (!timer_) return;
  // The action is dropped before the stop, so that stopping cannot trigger it.
  timer_->clearAction();
  timer_->stop();
  timer_ = nullptr;
}

void PopUpWindow::setTitle(const std::string& text) {
  if (!title_) return;
  title_->setText(text);
  // A fitted panel depends on the height of its texts, so a new title needs a whole new pass.
  if (fitContent_) updateDimensions();
}

void PopUpWindow::setMessage(const std::string& text) {
  if (!message_) return;
  message_->setText(text);
  if (fitContent_) updateDimensions();
}

void PopUpWindow::setOnCancelCallback(std::function<void()> callback) {
  // An empty function is ignored and leaves the earlier callback in place.
  if (callback) onCancelCallback_ = std::move(callback);
}

void PopUpWindow::cancel() {
  // A handler of the event or the callback may drop the window's last owner, so it is held until
  // both are done.
  const auto keep = shared_from_this();
  if (AppController::current()) AppController::onEvent<HidePopUpEvent>({keep});
  if (const auto callback = onCancelCallback_) callback();
}

void PopUpWindow::createButtons(const std::vector<PopUpButtonSpec>& list) {
  // One side is chosen for the whole list, since attachButtons looks only at the first button to
  // learn where the rows start.
  const bool fromBottom = list.size() == kBottomPlacedCount || !useCustomOffset_;
  auto* loader = LayoutLoader::current();
  for (const auto& entry : list) {
    const nlohmann::json options = {{"labelText", entry.labelText}};
    // Without a loader, or when it yields no button of this type, a plain Button takes its place.
    ButtonPtr button = loader ? loader->load<Button>("Button", buttonType_, Record(options)) : nullptr;
    if (!button) button = Widget::create<Button>(Record(options));
    button->alignY = fromBottom ? AlignY::Bottom : AlignY::Top;
    // The wrapper holds its own copy of the callback, so the list may go away after this call.
    if (const auto callback = entry.onClickCallback) button->onClickCallback = [callback](Button&) { callback(); };
    buttons_.push_back(std::move(button));
  }
}

void PopUpWindow::attachButtons() {
  // A width of 0 means that the panel has not been measured yet; updateDimensions calls again once
  // it has.
  if (!popUpBg_ || buttons_.empty() || popUpWidth_ <= 0) return;
  double offset = buttonsSpacing_;
  // Placed from the top, the rows start below the title.
  if (useCustomOffset_ && buttons_.front()->alignY == AlignY::Top && title_) offset += title_->height.value_or(0);
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    auto& button = *buttons_[i];
    // The offset moves on only when a row is full, so both buttons of a pair share it. Rows of 50
    // with a spacing of 10 start at 10, 70 and 130.
    if (placeButton(button, i + 1, offset)) offset += button.height.value_or(0) + buttonsSpacing_;
  }
}

// Returns whether the button completes its row. It is attached first, because its width is needed
// to work out x; in a single column, a button of 200 in a panel of 400 stands at 100.
bool PopUpWindow::placeButton(Button& button, std::size_t position, double rowOffset) {
  button.attachTo(*popUpBg_);
  const double w = popUpWidth_;
  double x = (w - button.width.value_or(0)) / 2;
  bool rowDone = true;
  if (buttonsLayout_ == TWO_COLUMN) {
    // No wider than a column, and the outer margins even: the left column ends where the right
    // column's margin begins.
    if (button.width.value_or(0) > kColumnShare * w) button.widthDefault = kColumnShare * w;
    button.updateDimensions();
    // Sides are counted back from the last button, which goes left: two buttons stand right, left;
    // three stand left, right, left.
    const bool right = (buttons_.size() - position) % 2 == 1;
    x = right ? kRightColumn * w : kColumnShare * w - button.width.value_or(0);
    rowDone = position % 2 == 0;
  }
  // x was worked out from the left edge, whatever alignment the button's layout had; rowOffset
  // counts from the edge that alignY names.
  button.alignX = AlignX::Left;
  button.offsetXDefault = x;
  button.offsetYDefault = rowOffset;
  button.updateDimensions();
  return rowDone;
}

void PopUpWindow::clearButtons() {
  // The list is emptied before any button is destroyed, so that code run by a destroy does not
  // meet half-destroyed buttons in it.
  const auto buttons = std::move(buttons_);
  buttons_.clear();
  for (const auto& button : buttons) button->destroy();
}

std::vector<EditTextFieldPtr> PopUpWindow::getInputFields() const {
  std::vector<EditTextFieldPtr> out;
  if (!popUpBg_) return out;
  // Only direct children of the body count, and their order is also the order of getInput's texts
  // and decides which field focusFirstInput takes.
  for (const auto& child : popUpBg_->children()) {
    if (auto field = std::dynamic_pointer_cast<EditTextField>(child)) out.push_back(std::move(field));
  }
  return out;
}

EditTextFieldPtr PopUpWindow::getFocusedField() const {
  for (auto& field : getInputFields()) {
    if (field->isFocused()) return field;
  }
  return nullptr;
}

EditTextFieldPtr PopUpWindow::textField() const {
  // A field exposed on the window itself comes before one exposed by the body.
  if (textField_) return textField_;
  return popUpBg_ ? popUpBg_->exposed<EditTextField>("textField") : nullptr;
}

std::vector<std::string> PopUpWindow::getInput() const {
  std::vector<std::string> out;
  for (const auto& field : getInputFields()) out.push_back(field->getText());
  return out;
}

void PopUpWindow::clearInput() {
  for (const auto& field : getInputFields()) {
    if (field->isFocused()) {
      // The focused field keeps its focus and shows just the cursor mark.
      field->setText("", true);
    } else {
      field->setText("");
      field->looseFocus();  // an empty field shows its hint
    }
  }
}

void PopUpWindow::setDoneAction(std::function<void()> done) {
  auto fields = getInputFields();
  // A field exposed on the window itself is no child of the body.
  if (const auto single = textField(); single && std::find(fields.begin(), fields.end(), single) == fields.end()) {
    fields.push_back(single);
  }
  for (const auto& field : fields) field->setDoneAction(done);
}

void PopUpWindow::setErrorText(const std::string& text) {
  if (!popUpBg_) return;
  // A body that exposes no such text simply shows no error.
  if (const auto error = popUpBg_->exposed<TextContainer>("errorText")) error->setText(text);
}

std::optional<Rect> PopUpWindow::keptAboveKeyboard(const Widget& field) const {
  Rect kept = field.screenRect();
  for (const auto& button : buttons_) {
    const Rect r = button->screenRect();
    // The result is the smallest rectangle around the field and all buttons: (10, 100, 200, 140)
    // and (50, 200, 150, 240) give (10, 100, 200, 240).
    kept = {std::min(kept.x0, r.x0), std::min(kept.y0, r.y0), std::max(kept.x1, r.x1), std::max(kept.y1, r.y1)};
  }
  return kept;
}

void PopUpWindow::focusFirstInput() {
  if (!AppController::current() || !AppController::canDisplayKeyboard()) return;
  const auto fields = getInputFields();
  // This calls the field directly rather than through a tap, so its focus gate is not asked.
  if (!fields.empty()) fields.front()->handleGainFocus();
}

bool PopUpWindow::bodyContains(float x, float y) const { return popUpBg_ && popUpBg_->getInputCtx().contains(x, y); }

std::optional<TouchAnswer> PopUpWindow::onTouchDown(const GestureEvent&) { return TouchAnswer::Swallow; }
TouchAnswer PopUpWindow::afterEndTaken(const GestureEvent& event) {
  if (event.kind != TouchKind::Down) return Window::afterEndTaken(event);
  // A down gets the same answer as in onTouchDown; Take stands in only when an override there
  // gives none.
  return onTouchDown(event).value_or(TouchAnswer::Take);
}
std::optional<TouchAnswer> PopUpWindow::onTouchDragStart(const GestureEvent&) { return TouchAnswer::Take; }
std::optional<TouchAnswer> PopUpWindow::onTouchDrag(const GestureEvent&) { return TouchAnswer::Take; }
std::optional<TouchAnswer> PopUpWindow::onTouchDragEnd(const GestureEvent&) { return TouchAnswer::Take; }

// With a focused field the tap only closes the keyboard, even outside the body, so cancelling then
// needs a second tap. A pop-up that is not cancellable still takes the outside tap.
std::optional<TouchAnswer> PopUpWindow::onTouchTap(const GestureEvent& event) {
  // A tap anywhere first puts the keyboard away.
  if (const auto field = getFocusedField()) {
    if (AppController::current()) AppController::setKeyboardVisible(false);
    field->handleLooseFocus();
    return TouchAnswer::Take;
  }
  if (bodyContains(event.x, event.y)) return TouchAnswer::Take;
  if (isCancellable_) cancel();
  return TouchAnswer::Take;
}

void PopUpWindow::destroy() {
  if (destroyed()) return;
  // The timer goes first, so that it cannot raise its hide event for a window that is already
  // gone.
  clearTimers();
  Window::destroy();
  buttons_.clear();
  onCancelCallback_ = nullptr;
  panel_ = popUpBg_ = nullptr;
  title_ = message_ = nullptr;
  textField_ = nullptr;
}

}  // namespace ostrel
