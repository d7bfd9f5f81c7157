#pragma once
// The events that the application framework itself raises or answers, with their arguments.
// Events whose arguments need the content tree or the screens are declared on those floors.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/EventBus.h"
#include "helpers/Record.h"

namespace ostrel {

class Widget;

// One button of a pop-up: its label and what a tap on it does.
struct PopUpButtonSpec {
  std::string labelText;
  std::function<void()> onClickCallback;
};

// How a pop-up lays out its buttons.
enum PopUpButtonsLayout : int {
  SINGLE_COLUMN = 1,
  TWO_COLUMN = 2,
};

// What DISPLAY_POPUP shows: the layout variant, the texts, the buttons, whether a tap outside the
// body cancels it, and after how long it goes by itself.
struct PopUpDescription {
  std::optional<std::string> popUpType;
  std::optional<std::string> popUpTitle;
  std::optional<std::string> popUpMsg;
  std::vector<PopUpButtonSpec> buttonsList;
  std::optional<std::string> buttonType;
  // None: as the pop-up type's layout says, so that a phone's layout may give the buttons two columns
  // where a tablet's gives them one.
  std::optional<PopUpButtonsLayout> buttonsLayout;
  std::optional<bool> isCancellable;
  std::function<void()> onCancelCallback;
  std::optional<double> disappearAfter;  // seconds
  // Further layout options of the pop-up, such as "titleHeight".
  nlohmann::json layout = nlohmann::json::object();
};

struct SenderArgs {
  std::shared_ptr<Widget> sender;
};

// A text field that gains or loses the keyboard, with its text.
struct KeyboardArgs {
  std::shared_ptr<Widget> sender;
  std::string text;
  std::string inputType = "text";  // the keyboard the field asks for
};

// A menu entry that raises the event its data names, with its metadata.
struct MenuItemArgs {
  Record metadata;
};

struct Credentials {
  std::string username;
  std::string password;
};

struct ClickArgs {
  std::shared_ptr<Widget> sender;
  std::optional<Credentials> credentials;
};

struct LongClickArgs {
  std::shared_ptr<Widget> sender;
  int index = 0;
};

OSTREL_EVENT(DisplayPopUpEvent, DisplayPopup, onDisplayPopUp, PopUpDescription);
OSTREL_EVENT(HidePopUpEvent, HidePopup, onHidePopUp, SenderArgs);
OSTREL_EVENT(LoadingStartedEvent, LoadingStarted, onLoadingStarted, NoArgs);
OSTREL_EVENT(LoadingFinishedEvent, LoadingFinished, onLoadingFinished, NoArgs);
OSTREL_EVENT(ShowKeyboardEvent, ShowKeyboard, onShowKeyboard, KeyboardArgs);
OSTREL_EVENT(HideKeyboardEvent, HideKeyboard, onHideKeyboard, KeyboardArgs);
OSTREL_EVENT(LogoutEvent, Logout, onLogout, MenuItemArgs);
OSTREL_EVENT(NpvrShowMarginsEvent, NpvrShowMargins, onNpvrShowMargins, MenuItemArgs);
OSTREL_EVENT(BackEvent, Back, onBack, SenderArgs);
OSTREL_EVENT(ClickEvent, Click, onClick, ClickArgs);
OSTREL_EVENT(LongClickEvent, ClickLong, onLongClick, LongClickArgs);
OSTREL_EVENT(BadCredentialsEvent, ErrorBadCredentials, onBadCredentials, NoArgs);
OSTREL_EVENT(DeviceLimitExceededEvent, ConaxDeviceLimitExceeded, onDeviceLimitExceeded, NoArgs);

}  // namespace ostrel
