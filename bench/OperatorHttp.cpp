/*
 * Answers the client's requests within the process in three separate steps, so that a caller can
 * time them apart. get() only queues a request, answer() works out the responses from media files
 * or the operator, and deliver() runs the callbacks in the order of asking. No callback runs
 * outside deliver().
 */
#include "bench/OperatorHttp.h"

#include <fstream>
#include <sstream>

namespace ostrel::bench {
namespace {

constexpr std::string_view kMediaPrefix = "/media/";
constexpr int kNotFound = 404;

}  // namespace

OperatorHttp::OperatorHttp(demo::Operator& target, std::string publicBase, std::filesystem::path mediaDir)
    : target_(target), publicBase_(std::move(publicBase)), mediaDir_(std::move(mediaDir)) {}

void OperatorHttp::get(HttpRequest request, Callback done) {
  ++requests_;
  // Counted before the next line moves the address away.
  ++fetches_[request.url];
  asked_.push_back({std::move(request.url), std::move(done)});
}

void OperatorHttp::answer() {
  while (!asked_.empty()) {
    auto asked = std::move(asked_.front());
    asked_.pop_front();
    auto response = serve(asked.url);
    bytes_ += response.body.size();
    answered_.emplace_back(std::move(asked.done), std::move(response));
  }
}

int OperatorHttp::deliver() {
  int delivered = 0;
  // A callback may ask again; what it asks waits for the next answer().
  auto ready = std::exchange(answered_, {});
  for (auto& [done, response] : ready) {
    done(std::move(response));
    ++delivered;
  }
  return delivered;
}

int OperatorHttp::fetchesOf(const std::string& url) const {
  const auto found = fetches_.find(url);
  return found == fetches_.end() ? 0 : found->second;
}

// Counts addresses, not extra fetches: one address fetched three times adds 1.
std::size_t OperatorHttp::repeatedFetches() const {
  std::size_t repeated = 0;
  for (const auto& [url, count] : fetches_) {
    if (count > 1) ++repeated;
  }
  return repeated;
}

HttpResponse OperatorHttp::serve(const std::string& url) {
  if (url.rfind(publicBase_, 0) != 0) return {};
  const auto target = url.substr(publicBase_.size());
  // The query is cut off for choosing the route and the media file: `/media/img/a.png?cover=7`
  // becomes `img/a.png`. The operator still gets the full target.
  const auto path = target.substr(0, target.find('?'));
  if (path.rfind(kMediaPrefix, 0) == 0) return media(path.substr(kMediaPrefix.size()));
  auto request = demo::Request::get(target);
  request.withHeader("x-qx-api-version", "2");
  auto response = target_.handle(request);
  return {response.status, std::move(response.body)};
}

HttpResponse OperatorHttp::media(const std::string& relative) {
  // Compared part by part, so a name such as `a..b` passes while a `..` step gives 404.
  for (const auto& part : std::filesystem::path(relative)) {
    if (part == "..") return {kNotFound, {}};
  }
  auto found = files_.find(relative);
  if (found == files_.end()) {
    std::ifstream in(mediaDir_ / relative, std::ios::binary);
    // A miss is not remembered, so the next request tries the disk again; a file once read is
    // served from memory.
    if (!in) return {kNotFound, {}};
    std::ostringstream bytes;
    bytes << in.rdbuf();
    found = files_.emplace(relative, bytes.str()).first;
  }
  return {200, found->second};
}

}  // namespace ostrel::bench
