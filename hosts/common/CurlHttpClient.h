#pragma once
// HTTP GET over libcurl's multi interface, driven by the host's main loop: `poll()` moves the transfers
// on and calls the callbacks of finished ones on the calling thread. One multi handle keeps connections
// alive between requests. API requests start at once; pictures take turns in a few slots so that they
// never hold up the middleware.

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "hosts/common/PolledHttpClient.h"

namespace ostrel::host {

struct CurlHttpOptions {
  double connectTimeoutSeconds = 10;
  // A transfer slower than `stallBytesPerSecond` for this long is given up.
  double stallTimeoutSeconds = 20;
  long stallBytesPerSecond = 1;
  // A transfer that has not ended after this long is given up, however steadily it trickles.
  double transferTimeoutSeconds = 60;
  std::size_t maxBodyBytes = std::size_t{32} << 20;
  int maxImageTransfers = 4;
  // Where verbose requests write their lines (session ids already hidden); stderr when empty.
  std::function<void(std::string_view)> verboseSink;
};

class CurlHttpClient final : public PolledHttpClient {
public:
  explicit CurlHttpClient(CurlHttpOptions options = {});
  // Requests still open are dropped without their callbacks.
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  void get(HttpRequest request, Callback done) override;

  int poll() override;
  void wait(double seconds) override;
  // Any thread: a `wait` under way, or else the next one, returns at once.
  void wakeUp();
  // Requests given and not yet delivered, queued ones included.
  [[nodiscard]] std::size_t inFlight() const override;
  [[nodiscard]] std::size_t queuedImages() const { return imageQueue_.size(); }

  // The text with the value of every `session_id` parameter replaced, for printing addresses.
  [[nodiscard]] static std::string redact(std::string_view text);

  struct Transfer;

private:
  void start(std::unique_ptr<Transfer> transfer);
  void startQueuedImages();

  CurlHttpOptions options_;
  void* multi_ = nullptr;                                         // CURLM
  std::unordered_map<void*, std::unique_ptr<Transfer>> running_;  // by CURL easy handle
  std::deque<std::unique_ptr<Transfer>> imageQueue_;
  std::deque<std::unique_ptr<Transfer>> failedAtStart_;
  int runningImages_ = 0;
};

}  // namespace ostrel::host
