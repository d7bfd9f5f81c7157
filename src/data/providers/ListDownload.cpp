#include "data/providers/ListDownload.h"

#include "app/AppController.h"

namespace ostrel {

bool ListDownload::fresh() const {
  return downloadedAt_ && downloadedIn_.alive() && clock_.now() - *downloadedAt_ <= maxAgeSeconds_;
}

bool ListDownload::pending() const { return pending_ && pending_->alive(); }

void ListDownload::sent() { pending_ = AppController::session().token(); }

void ListDownload::answered() { pending_.reset(); }

void ListDownload::downloaded() {
  downloadedAt_ = clock_.now();
  downloadedIn_ = AppController::session().token();
}

void ListDownload::forget() {
  downloadedAt_.reset();
  downloadedIn_ = {};
  pending_.reset();
}

}  // namespace ostrel
