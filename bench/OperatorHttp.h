#pragma once
// HTTP for the benchmarks: the demo operator answers in this process, without sockets, and its media
// folder is read from disk. Answering and delivering are apart, so that a benchmark can leave the
// operator's own time out of what it measures and count only the client's handling of the replies.

#include <cstddef>
#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "demo/Operator.h"
#include "platform/HttpClient.h"

namespace ostrel::bench {

class OperatorHttp final : public HttpClient {
public:
  // `publicBase` is the address the operator writes into its replies; requests under it are served.
  OperatorHttp(demo::Operator& target, std::string publicBase, std::filesystem::path mediaDir);

  void get(HttpRequest request, Callback done) override;

  // The operator answers every request made so far.
  void answer();
  // The answers reach their callbacks, in the order of the requests; how many ran.
  int deliver();

  [[nodiscard]] std::size_t outstanding() const { return asked_.size() + answered_.size(); }
  [[nodiscard]] std::size_t requests() const { return requests_; }
  [[nodiscard]] std::size_t bytesAnswered() const { return bytes_; }
  // Requests of that address so far.
  [[nodiscard]] int fetchesOf(const std::string& url) const;
  // Addresses asked for more than once.
  [[nodiscard]] std::size_t repeatedFetches() const;

private:
  struct Asked {
    std::string url;
    Callback done;
  };
  HttpResponse serve(const std::string& url);
  HttpResponse media(const std::string& relative);

  demo::Operator& target_;
  std::string publicBase_;
  std::filesystem::path mediaDir_;
  std::deque<Asked> asked_;
  std::deque<std::pair<Callback, HttpResponse>> answered_;
  std::map<std::string, std::string> files_;  // media bytes, read once
  std::map<std::string, int> fetches_;
  std::size_t requests_ = 0;
  std::size_t bytes_ = 0;
};

}  // namespace ostrel::bench
