#pragma once
// Parental control: the PIN (verification, change, the block after three wrong PINs), the rating
// ceiling and its dialog, and the checks that the screens run before they open or play something.
// A check that answers true makes the caller raise PC_VERIFY_PIN; the action then runs once the
// PIN is right. A PIN opens only the item it was asked for, known by its kind and id.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Timer.h"
#include "features/ControllerBase.h"
#include "features/FeatureEvents.h"
#include "features/parental/PinGuard.h"
#include "helpers/Lifetime.h"
#include "helpers/Record.h"
#include "platform/Clock.h"

// The PIN that applies while the user has set none; chosen when the client is built (the CMake
// setting OSTREL_DEFAULT_PIN).
#ifndef OSTREL_DEFAULT_PIN
#define OSTREL_DEFAULT_PIN "4826"
#endif

namespace ostrel {

class PopUp;

class PCController : public ControllerBase,
                     public PcVerifyPinEvent::Handler,
                     public PcChangePinEvent::Handler,
                     public PcChangeSettingsEvent::Handler {
public:
  static constexpr std::string_view kClassName = "PCController";
  static constexpr std::string_view kDefaultPin = OSTREL_DEFAULT_PIN;
  static constexpr std::size_t kPinLength = 4;  // bytes
  static constexpr Seconds kBlockedMessageStep{60.0};
  static constexpr std::string_view kNativeDialog = "pin_verify";

  // `guard` keeps the count of wrong PINs; it outlives this controller across logins.
  PCController(const Clock& clock, std::shared_ptr<PinGuard> guard);
  ~PCController() override;

  void initialize() override;
  void destroyAssets() override;

  // The checks; each remembers the item it saw as the one checked last.
  [[nodiscard]] bool checkProduct(const Record& product, ParentalItem::Kind kind = ParentalItem::Kind::Product);
  [[nodiscard]] bool checkChannel(const Record& channel) { return checkChannelId(channel.id("id")); }
  [[nodiscard]] bool checkChannelId(const std::optional<Id>& channelId);
  [[nodiscard]] bool checkCategory(const Record& category);
  // The next request for the item unlocked last asks again.
  void resetLastUnlocked() { lastUnlocked_.reset(); }

  // Verifies against the PIN in force; the third wrong PIN starts the block and shows it.
  PinGuard::Verdict verifyPin(std::string_view pin);
  // Verifies the old PIN and, when it is right, stores the new one, which must have 4 characters.
  // Messages go to the active pop-up. False when nothing was stored.
  bool changePin(std::string_view oldPin, std::string_view newPin);

  // The host's own PIN dialog.
  void handleNativePinVerify(std::string_view pin);
  void handleNativePinChange(std::string_view oldPin, std::string_view newPin);

  bool onVerifyPin(const VerifyPinArgs& args) override;
  bool onChangePin(const MenuItemArgs& args) override;
  bool onChangeSettings(const MenuItemArgs& args) override;

  [[nodiscard]] const std::optional<ParentalItem>& lastCheckedItem() const { return lastChecked_; }
  [[nodiscard]] const std::optional<ParentalItem>& lastUnlockedItem() const { return lastUnlocked_; }

private:
  [[nodiscard]] std::optional<double> blockedFor() const;
  void showPinBlockedPopUp(double secondsLeft);
  void blockedMessageTick(double secondsLeft, int tick);
  void openPinDialog(std::function<void()> onSuccess, std::optional<ParentalItem> item);
  void handlePinVerify(const std::function<void()>& onSuccess, const std::optional<ParentalItem>& item);
  void handleChangePin(bool force);
  void openRatingDialog();
  void applyRatingChoice();
  // The done key of the pop-up shown now runs `action`; it goes with that pop-up's fields.
  static void bindDoneKey(std::function<void()> action);
  static void setErrorText(const std::string& text);

  const Clock& clock_;
  std::shared_ptr<PinGuard> guard_;
  std::optional<ParentalItem> lastChecked_;
  std::optional<ParentalItem> lastUnlocked_;
  std::weak_ptr<PopUp> blockedPopUp_;
  TimerPtr blockedTimer_;
  int blockedTicks_ = 0;
  Lifetime lifetime_;
};

}  // namespace ostrel
