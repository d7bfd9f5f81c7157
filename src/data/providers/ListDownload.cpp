#include "data/providers/ListDownload.h"

#include "app/AppController.h"

namespace ostrel {

bool ListDownload::fresh() const {
  return downloadedAt_ && downloadedIn_.alive() && clock_.now() - *downloadedAt_ <= maxAgeSeconds_;
}

bool ListDownload::pending() const { return pending_ && pending_->alive(); }

std::uint64_t ListDownload::sent() {
  pending_ = AppController::session().token();
  return ++lastSent_;
}

bool ListDownload::answered(std::uint64_t request) {
  if (request == lastSent_) pending_.reset();
  return request > forgottenUpTo_;
}

void ListDownload::downloaded() {
  downloadedAt_ = clock_.now();
  downloadedIn_ = AppController::session().token();
}

void ListDownload::forget() {
  downloadedAt_.reset();
  downloadedIn_ = {};
  pending_.reset();
  forgottenUpTo_ = lastSent_;
}

}  // namespace ostrel
