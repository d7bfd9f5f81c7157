/*
 * Asks for the PIN before a blocked item opens and keeps what the answer depends on. A check notes
 * its item in lastChecked_, a request without an item of its own falls back on that, and the right
 * PIN moves the item to lastUnlocked_, which lets the same item pass next time. Every PIN, from
 * the client's dialogs or the host's, goes through verifyPin(), so they share one count of wrong
 * tries and one block. The PIN, the rating ceiling and the start of the block are kept in the
 * settings and saved after each change.
 */
#include "features/parental/PCController.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "app/AppController.h"
#include "features/parental/RatingCeiling.h"
#include "features/parental/RatingChoice.h"
#include "features/parental/StoredPin.h"
#include "helpers/Gettext.h"

namespace ostrel {
namespace {

constexpr double kSecondsPerMinute = 60;
constexpr std::string_view kNativeInvalidPin = "Invalid PIN. Try again.";

// Rounded up, so the message never promises too little: 61 seconds read as 2 minutes and the last
// half minute as 1, not 0.
std::string blockedMessage(double secondsLeft) {
  return gettext("pinUnlockFailed", std::ceil(secondsLeft / kSecondsPerMinute));
}

// A missing id matches nothing, so an item without one does not count as blocked.
bool contains(const std::vector<Id>& ids, const std::optional<Id>& id) {
  return id && std::find(ids.begin(), ids.end(), *id) != ids.end();
}

void hidePopUp() { AppController::onEvent<HidePopUpEvent>({}); }

}  // namespace

// Without a guard from outside the controller makes its own, and the count of wrong PINs then
// starts afresh with it.
PCController::PCController(const Clock& clock, std::shared_ptr<PinGuard> guard)
    : clock_(clock), guard_(guard ? std::move(guard) : std::make_shared<PinGuard>()) {}

// The block's timer runs an action that holds a bare `this`; it is tied to this lifetime, which
// must end with the controller.
PCController::~PCController() { lifetime_.end(); }

void PCController::initialize() {
  listen(EventKey::PcVerifyPin);
  listen(EventKey::PcChangePin);
  listen(EventKey::PcChangeSettings);
}

void PCController::destroyAssets() {
  // An item unlocked before this point must not pass without a PIN afterwards. The guard is left
  // alone, so wrong tries still count.
  lastChecked_.reset();
  lastUnlocked_.reset();
  if (blockedTimer_) blockedTimer_->stop();
  blockedTimer_ = nullptr;
  lifetime_.renew();
}

// --- Checks -----------------------------------------------------------------------------------

bool PCController::checkProduct(const Record& product, ParentalItem::Kind kind) {
  const bool adult = product.boolean("is_adult") == true;
  const auto id = product.id("id");
  // Noted before any answer is given, so a product that passes is remembered too. One without an
  // id clears the note, or a later request would be taken for the item checked before it.
  lastChecked_ = id ? std::optional<ParentalItem>(ParentalItem{kind, *id, adult}) : std::nullopt;
  // Adult products need the PIN whatever the rating ceiling says; for the others a missing rating
  // blocks nothing.
  if (adult) return true;
  const auto rating = product.record("rating");
  if (!rating) return false;
  return RatingCeiling::blocks(rating, *AppController::settings());
}

bool PCController::checkChannelId(const std::optional<Id>& channelId) {
  lastChecked_ =
      channelId ? std::optional<ParentalItem>(ParentalItem{ParentalItem::Kind::Channel, *channelId}) : std::nullopt;
  return contains(AppController::settings()->blockedChannels, channelId);
}

bool PCController::checkCategory(const Record& category) {
  const auto id = category.id("id");
  lastChecked_ = id ? std::optional<ParentalItem>(ParentalItem{ParentalItem::Kind::Category, *id}) : std::nullopt;
  return contains(AppController::settings()->blockedCategories, id);
}

// --- The PIN ----------------------------------------------------------------------------------

std::optional<double> PCController::blockedFor() const {
  // Worked out from the stored start of the block at each call, so the block runs out by itself
  // and nothing has to clear pinBlockedAt.
  return PinGuard::secondsLeft(AppController::settings()->pinBlockedAt, clock_.now());
}

PinGuard::Verdict PCController::verifyPin(std::string_view pin) {
  const auto settings = AppController::settings();
  // The stored PIN may be plain or hashed; the default one stands in only while none is stored.
  const std::string current = settings->pin.value_or(std::string(kDefaultPin));
  const double now = clock_.now();
  const auto verdict =
      guard_->verify(AppController::currentUser().value_or(""), pin, current, settings->pinBlockedAt, now);
  // An accepted PIN is the stored one in plain form, so hashing what was typed keeps the same PIN.
  // The default PIN is not written to the settings here.
  if (verdict.kind == PinGuard::Verdict::Kind::Accepted && settings->pin && StoredPin::isPlain(*settings->pin)) {
    // Settings from before PINs were kept hashed: keep this one hashed from now on.
    settings->pin = StoredPin::seal(pin);
    AppController::saveSettings(settings);
  }
  // Only the try that starts the block goes on from here. Tries made during the block leave
  // pinBlockedAt as it is and so do not prolong it.
  if (!verdict.blockedNow) return verdict;
  settings->pinBlockedAt = now;
  AppController::saveSettings(settings);
  // The PIN dialog goes first, so that the blocked message is the active pop-up afterwards.
  hidePopUp();
  showPinBlockedPopUp(verdict.secondsLeft);
  return verdict;
}

bool PCController::changePin(std::string_view oldPin, std::string_view newPin) {
  // A PIN of another length could never be entered again in the dialog, and an empty one would
  // open everything.
  if (newPin.size() != kPinLength) return false;
  // A wrong old PIN counts towards the block like any other. The length of the new one is checked
  // before this, so a refusal for length costs no try.
  const auto verdict = verifyPin(oldPin);
  if (verdict.kind == PinGuard::Verdict::Kind::Wrong) {
    setErrorText(gettext("invalidPinWithAttempts", verdict.attemptsLeft));
    return false;
  }
  // Left over are an empty PIN and a block, including the one this very try has started.
  if (verdict.kind != PinGuard::Verdict::Kind::Accepted) {
    setErrorText(gettext("noPin"));
    return false;
  }
  const auto settings = AppController::settings();
  settings->pin = StoredPin::seal(newPin);
  AppController::saveSettings(settings);
  setErrorText("");
  hidePopUp();
  PopUpDescription changed;
  changed.popUpMsg = gettext("pinChanged");
  changed.popUpType = "Message";
  changed.isCancellable = true;
  changed.disappearAfter = 2;
  changed.layout = {{"titleHeight", "50%"}};
  AppController::onEvent<DisplayPopUpEvent>(changed);
  return true;
}

void PCController::handleNativePinVerify(std::string_view pin) {
  auto& native = AppController::native();
  const auto verdict = verifyPin(pin);
  // The third wrong PIN starts the block, and the client's own message now says for how long: the
  // host's dialog goes with the right PIN and with that one, rather than asking for another try.
  if (verdict.kind == PinGuard::Verdict::Kind::Accepted || verdict.blockedNow) {
    native.dismissNativeDialog(kNativeDialog);
    return;
  }
  native.displayDialogErrorText(kNativeInvalidPin);
}

void PCController::handleNativePinChange(std::string_view oldPin, std::string_view newPin) {
  // changePin() only answers true or false, so a block that began during the call shows by
  // comparing before and after. With a block already running the dialog stays and gets the error
  // text.
  const bool blockedBefore = blockedFor().has_value();
  if (changePin(oldPin, newPin)) return;
  // As for a PIN to verify: a wrong PIN that starts the block closes the host's dialog.
  if (!blockedBefore && blockedFor()) {
    AppController::native().dismissNativeDialog(kNativeDialog);
    return;
  }
  AppController::native().displayDialogErrorText(kNativeInvalidPin);
}

// --- Pop-ups ----------------------------------------------------------------------------------

void PCController::showPinBlockedPopUp(double secondsLeft) {
  PopUpDescription blocked;
  blocked.popUpTitle = gettext("pinBlocked");
  blocked.popUpMsg = blockedMessage(secondsLeft);
  AppController::onEvent<DisplayPopUpEvent>(blocked);
  // Read right after the event, when the message is the pop-up on display; the tick compares
  // against it later.
  blockedPopUp_ = AppController::getActivePopUp();
  // A message shown again starts its own countdown from its own `secondsLeft`; the old timer must
  // not keep counting beside it.
  if (blockedTimer_) blockedTimer_->stop();
  blockedTicks_ = 0;
  // The timer runs a copy of its action each time, so the count of minutes lives here.
  blockedTimer_ = Timer::every(kBlockedMessageStep, lifetime_,
                               [this, secondsLeft] { blockedMessageTick(secondsLeft, ++blockedTicks_); });
}

// Counts the minutes down on the blocked message while it is the pop-up on display, and takes it
// away when the block is over.
void PCController::blockedMessageTick(double secondsLeft, int tick) {
  const auto active = AppController::getActivePopUp();
  // The test for no pop-up comes first, because a null `active` would equal an expired
  // blockedPopUp_ and the code below would use it.
  if (!active || active != blockedPopUp_.lock()) {
    blockedTimer_->stop();
    return;
  }
  // Starting from 150 seconds, tick 1 leaves 90 and shows 2 minutes, tick 2 leaves 30 and shows 1,
  // and tick 3 gives -30 and closes the message.
  const double left = secondsLeft - kBlockedMessageStep.count() * tick;
  if (left > 0) {
    active->setMessage(blockedMessage(left));
    return;
  }
  blockedTimer_->stop();
  hidePopUp();
}

// To be called after the pop-up is displayed, as the action goes to whichever one is active.
void PCController::bindDoneKey(std::function<void()> action) {
  if (const auto shown = AppController::getActivePopUp()) shown->setDoneAction(std::move(action));
}

void PCController::setErrorText(const std::string& text) {
  if (const auto popUp = AppController::getActivePopUp()) popUp->setErrorText(text);
}

// --- PIN dialog -------------------------------------------------------------------------------

bool PCController::onVerifyPin(const VerifyPinArgs& args) {
  // The block comes before everything else, even for the item unlocked last.
  if (const auto left = blockedFor()) {
    showPinBlockedPopUp(*left);
    return false;
  }
  const auto item = args.item ? args.item : lastChecked_;
  const bool sameAsUnlocked = item && lastUnlocked_ && *item == *lastUnlocked_;
  // With product 7 unlocked last, product 7 runs its action at once, while channel 7 differs in
  // kind and asks. Requests marked fromXmb and items marked alwaysAsk get the dialog in any case.
  if (!args.fromXmb && sameAsUnlocked && !item->alwaysAsk) {
    if (args.onSuccessCallback) args.onSuccessCallback();
    return false;
  }
  openPinDialog(args.onSuccessCallback, item);
  return false;
}

void PCController::openPinDialog(std::function<void()> onSuccess, std::optional<ParentalItem> item) {
  const std::weak_ptr<PCController> self = std::static_pointer_cast<PCController>(shared_from_this());
  // The item is copied into the action, so checks made while the dialog is open do not change what
  // the PIN unlocks. The weak pointer lets the dialog outlive the controller.
  auto ok = [self, onSuccess = std::move(onSuccess), item] {
    if (const auto controller = self.lock()) controller->handlePinVerify(onSuccess, item);
  };
  PopUpDescription dialog;
  dialog.popUpTitle = gettext("pinRequired");
  dialog.popUpMsg = "";
  dialog.popUpType = "VerifyPin";
  dialog.buttonType = "VerifyPinButton";
  // Cancel and ok side by side, ok on the right.
  dialog.buttonsLayout = TWO_COLUMN;
  dialog.buttonsList = {{gettext("ok"), ok}, {gettext("cancel"), hidePopUp}};
  AppController::onEvent<DisplayPopUpEvent>(dialog);
  bindDoneKey(ok);
}

void PCController::handlePinVerify(const std::function<void()>& onSuccess, const std::optional<ParentalItem>& item) {
  const auto popUp = AppController::getActivePopUp();
  if (!popUp) return;
  const auto input = popUp->getInput();
  // The PIN dialog has a single field; another count means a different pop-up is on display.
  if (input.size() != 1) return;
  const auto verdict = verifyPin(input.front());
  switch (verdict.kind) {
    case PinGuard::Verdict::Kind::Accepted:
      // Closed before the action runs, because the action may open a pop-up of its own, as the
      // rating dialog does, and that one would be closed instead.
      hidePopUp();
      if (item) lastUnlocked_ = item;
      if (onSuccess) onSuccess();
      return;
    case PinGuard::Verdict::Kind::Wrong:
      popUp->setErrorText(gettext("invalidPinWithAttempts", verdict.attemptsLeft));
      popUp->clearInput();
      // The keyboard holds its own text, which is emptied together with the field so that the next
      // try starts from nothing.
      AppController::keyboard().setKeyboardText("");
      return;
    case PinGuard::Verdict::Kind::Empty:
    case PinGuard::Verdict::Kind::Blocked:
      // After the third wrong PIN this reaches the blocked message, which may have no error line.
      setErrorText(gettext("noPin"));
      return;
  }
}

// --- Change of the PIN ------------------------------------------------------------------------

bool PCController::onChangePin(const MenuItemArgs&) {
  if (const auto left = blockedFor()) {
    showPinBlockedPopUp(*left);
    return false;
  }
  const std::weak_ptr<PCController> self = std::static_pointer_cast<PCController>(shared_from_this());
  PopUpDescription dialog;
  dialog.popUpTitle = gettext("changePin");
  dialog.popUpMsg = "";
  dialog.popUpType = "ChangePin";
  dialog.buttonsLayout = TWO_COLUMN;
  dialog.buttonsList = {{gettext("ok"),
                         [self] {
                           if (const auto controller = self.lock()) controller->handleChangePin(true);
                         }},
                        {gettext("cancel"), hidePopUp}};
  AppController::onEvent<DisplayPopUpEvent>(dialog);
  // The done key passes false where the ok button passes true: with the new PIN or its
  // confirmation still empty, the key does nothing and the button reports a PIN that is too short.
  bindDoneKey([self] {
    if (const auto controller = self.lock()) controller->handleChangePin(false);
  });
  return false;
}

void PCController::handleChangePin(bool force) {
  const auto popUp = AppController::getActivePopUp();
  if (!popUp) return;
  const auto input = popUp->getInput();
  if (input.size() != 3) return;
  const auto& oldPin = input[0];
  const auto& newPin = input[1];
  const auto& confirmation = input[2];
  if (!force && (newPin.empty() || confirmation.empty())) return;
  // Length is judged before the match, so three characters confirmed with four are reported as too
  // short.
  if (newPin.size() < kPinLength) {
    popUp->setErrorText(gettext("pinTooShort"));
    return;
  }
  if (newPin != confirmation) {
    popUp->setErrorText(gettext("pinConfirmationDidntMatch"));
    return;
  }
  // A longer PIN is refused without a word; the field takes no more than four characters anyway.
  if (newPin.size() > kPinLength) return;
  // The result is not needed here, since changePin() puts its own messages on display.
  changePin(oldPin, newPin);
}

// --- Rating ceiling ---------------------------------------------------------------------------

bool PCController::onChangeSettings(const MenuItemArgs&) {
  const std::weak_ptr<PCController> self = std::static_pointer_cast<PCController>(shared_from_this());
  VerifyPinArgs ask;
  // Makes onVerifyPin() ask each time, even when the settings were the item unlocked last. The
  // right PIN also replaces the item unlocked before, which will ask again.
  ask.fromXmb = true;
  // The dialog's own item: the PIN asked for it opens nothing else.
  ask.item = ParentalItem{ParentalItem::Kind::Settings, 0};
  ask.onSuccessCallback = [self] {
    if (const auto controller = self.lock()) controller->openRatingDialog();
  };
  AppController::onEvent<PcVerifyPinEvent>(ask);
  return false;
}

void PCController::openRatingDialog() {
  const std::weak_ptr<PCController> self = std::static_pointer_cast<PCController>(shared_from_this());
  PopUpDescription dialog;
  dialog.popUpTitle = gettext("configure");
  dialog.popUpMsg = "";
  dialog.popUpType = "PCSettingsPopUp";
  dialog.layout = {{"ratingIndex", RatingCeiling::openingLevel(AppController::settings()->mpaaRating)}};
  dialog.buttonsLayout = TWO_COLUMN;
  dialog.buttonsList = {{gettext("ok"),
                         [self] {
                           if (const auto controller = self.lock()) controller->applyRatingChoice();
                         }},
                        {gettext("cancel"), hidePopUp}};
  AppController::onEvent<DisplayPopUpEvent>(dialog);
}

void PCController::applyRatingChoice() {
  const auto popUp = AppController::getActivePopUp();
  // The cast gives null for no pop-up or for one of another type; the ceiling then stays as it
  // was.
  if (const auto* choice = dynamic_cast<const RatingChoice*>(popUp.get())) {
    const auto settings = AppController::settings();
    settings->mpaaRating = RatingCeiling::ceilingForLevel(choice->getCheckBoxIndex());
    AppController::saveSettings(settings);
  }
  hidePopUp();
}

}  // namespace ostrel
