#pragma once
// Asynchronous HTTP GET as the host offers it. Every request reaches its callback exactly once, on the
// main thread between frames, whatever happened: status 0 means that no HTTP reply came (no
// connection, a time-out, a refused scheme or redirect, a body over the cap).

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace ostrel {

enum class HttpPriority {
  Api,    // middleware requests: never wait behind images
  Image,  // remote pictures
};

struct HttpRequest {
  std::string label;  // for diagnostics only
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string userAgent;
  bool followRedirects = true;
  bool verbose = false;
  HttpPriority priority = HttpPriority::Api;
};

struct HttpResponse {
  int status = 0;
  std::string body;
};

class HttpClient {
public:
  using Callback = std::function<void(HttpResponse)>;
  virtual ~HttpClient() = default;
  virtual void get(HttpRequest request, Callback done) = 0;
};

}  // namespace ostrel
