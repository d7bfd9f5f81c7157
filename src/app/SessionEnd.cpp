/*
 * Answers two menu events by raising DisplayPopUpEvent with a filled-in description: a yes/no
 * question before logout, and a message showing the recording margins. Both handlers return once
 * the event is raised, and the logout itself happens later, in the callback of the "yes" button.
 */
#include "app/SessionEnd.h"

#include "app/AppController.h"
#include "helpers/Gettext.h"
#include "helpers/Record.h"
#include "helpers/String.h"

namespace ostrel {

bool SessionEnd::onLogout(const MenuItemArgs&) {
  PopUpDescription question;
  question.popUpType = "Confirm";
  question.popUpTitle = gettext("areYouSure");
  question.buttonType = "ConfirmButton";
  question.buttonsLayout = TWO_COLUMN;
  question.isCancellable = true;
  question.buttonsList.push_back({gettext("no"), [] { AppController::onEvent<HidePopUpEvent>(); }});
  // The order matters: the stored session goes first, so that the restart has none to resume, and
  // the question is hidden before the application restarts.
  question.buttonsList.push_back({gettext("yes"), [] {
                                    AppController::setStoredSession(std::nullopt);
                                    AppController::onEvent<HidePopUpEvent>();
                                    AppController::restartApp();
                                  }});
  AppController::onEvent<DisplayPopUpEvent>(question);
  return false;
}

std::string SessionEnd::marginsMessage(const nlohmann::json& customerInfo) {
  // A margin the record cannot give as a number counts as 0, so the message has both lines even
  // for empty customer information.
  const Record info(customerInfo);
  const auto start = str::formatNumber(info.number("start_margin").value_or(0));
  const auto end = str::formatNumber(info.number("end_margin").value_or(0));
  return gettext("startMargin") + ": " + start + "\n" + gettext("endMargin") + ": " + end + "\n\n" +
         gettext("npvrMarginsChangeInfo");
}

bool SessionEnd::onNpvrShowMargins(const MenuItemArgs&) {
  PopUpDescription message;
  message.popUpTitle = gettext("npvrMarginsTitle");
  message.popUpMsg = marginsMessage(AppController::customerInfo());
  message.isCancellable = true;
  AppController::onEvent<DisplayPopUpEvent>(message);
  return false;
}

}  // namespace ostrel
