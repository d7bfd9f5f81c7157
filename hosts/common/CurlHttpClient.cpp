/*
 * Runs HTTP transfers on a curl multi handle without a thread of its own. get() starts a transfer,
 * or queues it when it is an image and the image slots are full; the caller then alternates wait()
 * and poll() until the callbacks have come. Each transfer is owned by one container at a time: the
 * image queue, the running map or the list of failed starts. poll() empties these as work ends and
 * runs the callbacks last. Apart from wakeUp(), calls belong on one thread, since a multi handle
 * must not be used by several at once.
 */
#include "hosts/common/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <vector>

namespace ostrel::host {
namespace {

constexpr long kMaxRedirects = 10;
constexpr const char* kAllowedProtocols = "http,https";
constexpr std::string_view kSessionKey = "session_id=";
constexpr std::string_view kHidden = "(hidden)";

void startCurl() {
  // Global initialisation has to come before the first handle and run once, even if several
  // clients are made at the same time.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Rounds up to at least one second, so 0.2 gives 1 and 2.1 gives 3. A zero would switch curl's
// low-speed check off.
long wholeSeconds(double seconds) { return std::max(1L, static_cast<long>(std::ceil(seconds))); }

}  // namespace

// One request with all that curl points to while it runs. curl keeps raw addresses of this object
// and its error buffer, so it is not copyable and is passed around by unique_ptr, which leaves its
// address unchanged.
struct CurlHttpClient::Transfer {
  HttpRequest request;
  Callback done;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string body;
  std::size_t maxBody = 0;
  std::function<void(std::string_view)> sink;
  char error[CURL_ERROR_SIZE] = {};

  Transfer() = default;
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;
  ~Transfer() {
    // The handle goes before the header list, which curl does not copy and expects to outlive its
    // use. A handle must already be out of the multi handle by now.
    if (easy) curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
  }

  void say(std::string_view line) const {
    std::string text = request.label.empty() ? std::string() : "[" + request.label + "] ";
    text += redact(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (sink) {
      sink(text);
    } else {
      std::fprintf(stderr, "%s\n", text.c_str());
    }
  }
};

namespace {

std::size_t receive(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<CurlHttpClient::Transfer*>(user);
  const std::size_t bytes = size * count;
  // curl reads a count other than the one it offered as a write error. With a limit of 100 and 90
  // bytes stored, a chunk of 20 ends the transfer. The bytes counted here are already
  // decompressed, so this also bounds a small compressed reply that unpacks to a large one.
  if (transfer->body.size() + bytes > transfer->maxBody) return 0;  // aborts the transfer
  transfer->body.append(data, bytes);
  return bytes;
}

int debug(CURL*, curl_infotype type, char* data, std::size_t size, void* user) {
  // Body and TLS data are left out. The text that remains has no terminating zero, hence the
  // explicit size.
  if (type != CURLINFO_TEXT && type != CURLINFO_HEADER_IN && type != CURLINFO_HEADER_OUT) return 0;
  static_cast<CurlHttpClient::Transfer*>(user)->say(std::string_view(data, size));
  return 0;
}

// Sets the transfer up; false when curl refused an option.
bool prepare(CurlHttpClient::Transfer& transfer, const CurlHttpOptions& options) {
  CURL* easy = transfer.easy;
  const auto& request = transfer.request;
  bool ok = true;
  // After the first refused option the rest are skipped. curl reads numeric options as long
  // through varargs, so constants need the L suffix.
  auto set = [&](CURLoption option, auto value) { ok = ok && curl_easy_setopt(easy, option, value) == CURLE_OK; };
  set(CURLOPT_URL, request.url.c_str());
  set(CURLOPT_HTTPGET, 1L);
  set(CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
  set(CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
  set(CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
  set(CURLOPT_MAXREDIRS, kMaxRedirects);
  set(CURLOPT_SSL_VERIFYPEER, 1L);
  set(CURLOPT_SSL_VERIFYHOST, 2L);
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeoutSeconds * 1000));
  set(CURLOPT_LOW_SPEED_LIMIT, options.stallBytesPerSecond);
  set(CURLOPT_LOW_SPEED_TIME, wholeSeconds(options.stallTimeoutSeconds));
  set(CURLOPT_TIMEOUT_MS, static_cast<long>(options.transferTimeoutSeconds * 1000));
  set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
  set(CURLOPT_ACCEPT_ENCODING, "");
  set(CURLOPT_WRITEFUNCTION, receive);
  set(CURLOPT_WRITEDATA, &transfer);
  set(CURLOPT_ERRORBUFFER, transfer.error);
  set(CURLOPT_PRIVATE, &transfer);
  if (!request.userAgent.empty()) set(CURLOPT_USERAGENT, request.userAgent.c_str());
  for (const auto& [name, value] : request.headers) {
    // curl_slist_append copies the text, so the temporary line may go out of scope.
    const std::string line = name + ": " + value;
    if (curl_slist* longer = curl_slist_append(transfer.headers, line.c_str())) transfer.headers = longer;
  }
  if (transfer.headers) set(CURLOPT_HTTPHEADER, transfer.headers);
  if (request.verbose) {
    set(CURLOPT_DEBUGFUNCTION, debug);
    set(CURLOPT_DEBUGDATA, &transfer);
    set(CURLOPT_VERBOSE, 1L);
  }
  return ok;
}

}  // namespace

std::string CurlHttpClient::redact(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    const auto key = text.find(kSessionKey, at);
    if (key == std::string_view::npos) break;
    const auto valueStart = key + kSessionKey.size();
    // The value ends at a separator, space, quote or line end, or at the end of the text.
    // "session_id=abc&x=1" becomes "session_id=(hidden)&x=1", while an empty value gets no marker.
    const auto valueEnd = std::min(text.find_first_of("&# \t\r\n\"'", valueStart), text.size());
    out.append(text.substr(at, valueStart - at));
    if (valueEnd > valueStart) out.append(kHidden);
    at = valueEnd;
  }
  if (at < text.size()) out.append(text.substr(at));
  return out;
}

CurlHttpClient::CurlHttpClient(CurlHttpOptions options) : options_(std::move(options)) {
  startCurl();
  multi_ = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient() {
  // Handles must leave the multi handle before they are cleaned up, and the multi handle goes
  // last. Callbacks of unfinished transfers are not called.
  for (auto& [easy, transfer] : running_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), easy);
  running_.clear();
  imageQueue_.clear();
  failedAtStart_.clear();
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void CurlHttpClient::get(HttpRequest request, Callback done) {
  auto transfer = std::make_unique<Transfer>();
  transfer->request = std::move(request);
  transfer->done = std::move(done);
  transfer->maxBody = options_.maxBodyBytes;
  transfer->sink = options_.verboseSink;
  // The limit counts as at least 1, since with 0 the queued images would never start.
  if (transfer->request.priority == HttpPriority::Image && runningImages_ >= std::max(1, options_.maxImageTransfers)) {
    imageQueue_.push_back(std::move(transfer));
    return;
  }
  start(std::move(transfer));
}

void CurlHttpClient::start(std::unique_ptr<Transfer> transfer) {
  transfer->easy = curl_easy_init();
  if (!multi_ || !transfer->easy || !prepare(*transfer, options_) ||
      curl_multi_add_handle(static_cast<CURLM*>(multi_), transfer->easy) != CURLM_OK) {
    // The failure is reported by the next poll() with a default response, so a callback never runs
    // inside get().
    failedAtStart_.push_back(std::move(transfer));
    return;
  }
  if (transfer->request.priority == HttpPriority::Image) ++runningImages_;
  void* easy = transfer->easy;
  running_.emplace(easy, std::move(transfer));
}

void CurlHttpClient::startQueuedImages() {
  while (!imageQueue_.empty() && runningImages_ < std::max(1, options_.maxImageTransfers)) {
    auto next = std::move(imageQueue_.front());
    // Each pass removes an entry, so the loop ends even when starts fail; a failed start takes no
    // slot.
    imageQueue_.pop_front();
    start(std::move(next));
  }
}

int CurlHttpClient::poll() {
  auto* multi = static_cast<CURLM*>(multi_);
  // Results are collected first and delivered at the end, so a callback may call get() without
  // disturbing the loops over the containers.
  std::vector<std::pair<std::unique_ptr<Transfer>, HttpResponse>> finished;
  while (!failedAtStart_.empty()) {
    finished.emplace_back(std::move(failedAtStart_.front()), HttpResponse{});
    failedAtStart_.pop_front();
  }
  if (multi) {
    int stillRunning = 0;
    curl_multi_perform(multi, &stillRunning);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      CURL* easy = message->easy_handle;
      // The result is copied now because the message is no longer valid once its handle has been
      // removed.
      const CURLcode result = message->data.result;
      curl_multi_remove_handle(multi, easy);
      auto found = running_.find(easy);
      if (found == running_.end()) continue;
      auto transfer = std::move(found->second);
      running_.erase(found);
      // Frees the slot before startQueuedImages() looks for one further down.
      if (transfer->request.priority == HttpPriority::Image) --runningImages_;
      HttpResponse response;
      // CURLE_OK means that the exchange completed, so a 404 arrives here with its status and
      // body. A failed transfer keeps the default response.
      if (result == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
        response.body = std::move(transfer->body);
      } else if (transfer->request.verbose) {
        transfer->say(std::string("failed: ") + (transfer->error[0] ? transfer->error : curl_easy_strerror(result)));
      }
      finished.emplace_back(std::move(transfer), std::move(response));
    }
  }
  // An image that fails to start here is reported by the following poll(), as the failed starts
  // were drained above.
  startQueuedImages();
  if (multi && !running_.empty()) {
    int stillRunning = 0;
    curl_multi_perform(multi, &stillRunning);  // sends what was just started
  }
  for (auto& [transfer, response] : finished) {
    if (transfer->done) transfer->done(std::move(response));
  }
  return static_cast<int>(finished.size());
}

void CurlHttpClient::wait(double seconds) {
  // A failed start is already waiting for poll(), so blocking would only delay its callback.
  if (!failedAtStart_.empty() || !multi_) return;
  // The upper bound of one day is 86,400,000 milliseconds, which fits an int. The wait ends
  // earlier on network activity or wakeUp().
  const int milliseconds = static_cast<int>(std::clamp(seconds, 0.0, 86400.0) * 1000);
  curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, milliseconds, nullptr);
}

void CurlHttpClient::wakeUp() {
  // This curl call is made for use from another thread; it ends a wait in progress or, if there is
  // none, the next one.
  if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

std::size_t CurlHttpClient::inFlight() const { return running_.size() + imageQueue_.size() + failedAtStart_.size(); }

}  // namespace ostrel::host
