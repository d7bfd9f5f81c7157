/*
 * Fills the details panel from a product record, skipping parts the layout does not expose, and
 * lets the tappable variant report taps as click events.
 */
#include "features/vod/VodDetails.h"

#include "app/AppController.h"
#include "features/vod/VodInfo.h"
#include "widgets/TextContainer.h"

namespace ostrel {

void VodDetails::setMovie(const Record& product) {
  if (const auto title = exposed<TextContainer>("title")) {
    // The name wins over the title; a record with neither sets an empty text, which clears the
    // previous film's.
    title->setText(product.text("name").value_or(product.text("title").value_or("")));
  }
  if (const auto description = exposed<TextContainer>("description")) {
    description->setText(product.text("description").value_or(""));
  }
  if (const auto misc = exposed<VodInfo>("misc")) misc->setMovie(product);
}

void VodDetailsView::initialize(const Record& options) {
  VodDetails::initialize(options);
  getInputCtx().addProp(rootProp());
}

std::optional<TouchAnswer> VodDetailsView::onTouchTap(const GestureEvent&) {
  AppController::onEvent<ClickEvent>({shared_from_this(), std::nullopt});
  return TouchAnswer::Decline;
}

}  // namespace ostrel
