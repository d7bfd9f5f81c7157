/*
 * Runs the HTTP and websocket traffic as a chain of asynchronous operations on one io_context.
 * listen() arms the accept loop, and run() sets the Operator and then drives the handlers. Each
 * accepted socket becomes an HttpSession that reads, answers and reads again, or hands its socket
 * to a PushSession. Handlers hold a shared pointer to their session, so a session lives as long as
 * an operation on it is pending. What the Operator queues for push sockets leaves through flush(),
 * which runs after requests and socket messages that may have caused it.
 */
#include "demo/Server.h"

#include <boost/asio.hpp>
#include <boost/beast.hpp>
#include <boost/beast/websocket.hpp>
#include <deque>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "demo/Operator.h"

namespace ostrel::demo {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

constexpr const char* pushPath = "/push";
constexpr const char* mediaPrefix = "/media/";

// The extension is compared with its case, so ".PNG" falls through to the generic type.
std::string contentType(const std::filesystem::path& path) {
  static const std::map<std::string, std::string> types = {{".m3u8", "application/vnd.apple.mpegurl"},
                                                           {".ts", "video/mp2t"},
                                                           {".png", "image/png"},
                                                           {".aac", "audio/aac"},
                                                           {".json", "application/json"}};
  const auto found = types.find(path.extension().string());
  return found == types.end() ? "application/octet-stream" : found->second;
}

Request toRequest(const http::request<http::string_body>& wire) {
  Request request = Request::get(std::string(wire.target()));
  // Request::get leaves the default method in place, so the real one is set afterwards. Of
  // repeated headers the last one wins, since withHeader overwrites.
  request.method = std::string(wire.method_string());
  for (const auto& field : wire) request.withHeader(std::string(field.name_string()), std::string(field.value()));
  return request;
}

}  // namespace

class PushSession;

// The io_context is declared before the acceptor and the signal set because both are constructed
// from it. The push map holds weak pointers so that it does not keep closed sessions alive;
// flush() drops the expired entries.
struct Server::Impl {
  Operator* target = nullptr;
  std::filesystem::path media;
  asio::io_context io;
  tcp::acceptor acceptor{io};
  asio::signal_set signals{io, SIGINT, SIGTERM};
  std::map<int, std::weak_ptr<PushSession>> pushes;

  explicit Impl(std::filesystem::path dir) : media(std::move(dir)) {}
  void accept();
  void flush();
  Response serve(const Request& request);
};

// One websocket of the push channel: what the Operator queues for it is written in order.
class PushSession : public std::enable_shared_from_this<PushSession> {
public:
  PushSession(Server::Impl& server, tcp::socket socket, int id) : server_(server), ws_(std::move(socket)), id_(id) {}
  ~PushSession() { server_.target->closeSocket(id_); }

  void start(http::request<http::string_body> upgrade) {
    ws_.async_accept(upgrade, [self = shared_from_this()](beast::error_code error) {
      if (error) return;
      self->read();
      // Sends what the Operator has already queued for this socket, which would otherwise wait
      // until some other request or message caused a flush.
      self->server_.flush();
    });
  }
  void send(std::string message) {
    queue_.push_back(std::move(message));
    // Beast permits one outstanding write per websocket, so the front of the queue is the message
    // being written. With three messages sent in a row, the first starts the write and the others
    // wait for its completion handler. The front must stay in place until then, because the write
    // refers to its bytes.
    if (queue_.size() == 1) write();
  }

private:
  void read() {
    ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code error, std::size_t) {
      if (error) return;
      self->server_.target->socketMessage(self->id_, beast::buffers_to_string(self->buffer_.data()));
      // The next read appends to the buffer, so without this the following message would arrive
      // joined to this one.
      self->buffer_.consume(self->buffer_.size());
      // A message on one socket may queue messages for others, so all push sockets are flushed.
      self->server_.flush();
      self->read();
    });
  }
  void write() {
    ws_.text(true);
    ws_.async_write(asio::buffer(queue_.front()), [self = shared_from_this()](beast::error_code error, std::size_t) {
      if (error) return;
      self->queue_.pop_front();
      if (!self->queue_.empty()) self->write();
    });
  }

  Server::Impl& server_;
  websocket::stream<tcp::socket> ws_;
  beast::flat_buffer buffer_;
  std::deque<std::string> queue_;
  int id_;
};

// One HTTP connection: requests are answered in turn; an upgrade to /push becomes a PushSession.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
  HttpSession(Server::Impl& server, tcp::socket socket) : server_(server), socket_(std::move(socket)) {}

  void read() {
    // Each read needs a fresh message object. The buffer is kept, as it may already hold bytes of
    // the next request on this connection.
    request_ = {};
    http::async_read(socket_, buffer_, request_, [self = shared_from_this()](beast::error_code error, std::size_t) {
      if (error) return;
      self->answer();
    });
  }

private:
  void answer() {
    const Request request = toRequest(request_);
    // An upgrade on any other path is answered like an ordinary request.
    if (websocket::is_upgrade(request_) && request.path == pushPath) {
      // An id of 0 means the Operator refused the socket; the client then gets a plain 403 and the
      // connection stays in HTTP.
      const int id = server_.target->openSocket(request);
      if (id != 0) {
        // The socket moves out, so this session must not touch it again. It starts no further
        // operation and ends once the current handler returns.
        auto push = std::make_shared<PushSession>(server_, std::move(socket_), id);
        server_.pushes[id] = push;
        push->start(std::move(request_));
        return;
      }
      reply(Response::error(403, 26, "session_invalid", "The session is not valid."));
      return;
    }
    reply(server_.serve(request));
    server_.flush();
  }

  void reply(const Response& response) {
    // The asynchronous write uses the message after this method has returned, so the handler
    // shares ownership of it.
    auto wire = std::make_shared<http::response<http::string_body>>(static_cast<http::status>(response.status),
                                                                    request_.version());
    wire->set(http::field::server, "ostrel-operator");
    wire->set(http::field::content_type, response.contentType);
    wire->set(http::field::access_control_allow_origin, "*");
    wire->keep_alive(request_.keep_alive());
    wire->body() = response.body;
    // Sets the length header from the body, so it has to follow the body assignment.
    wire->prepare_payload();
    http::async_write(socket_, *wire, [self = shared_from_this(), wire](beast::error_code error, std::size_t) {
      // Without keep-alive the sending side is shut down to tell the client that the reply is
      // complete. No new read follows, so the session ends with this handler.
      if (error || !wire->keep_alive()) {
        beast::error_code ignored;
        self->socket_.shutdown(tcp::socket::shutdown_send, ignored);
        return;
      }
      self->read();
    });
  }

  Server::Impl& server_;
  tcp::socket socket_;
  beast::flat_buffer buffer_;
  http::request<http::string_body> request_;
};

void Server::Impl::accept() {
  acceptor.async_accept([this](beast::error_code error, tcp::socket socket) {
    if (error) return;
    // The temporary pointer is enough here, because read() puts another reference into its
    // handler.
    std::make_shared<HttpSession>(*this, std::move(socket))->read();
    accept();
  });
}

// Moves the waiting messages of every live push socket into its session. Erasing yields the next
// entry, so the iterator advances by hand only for sessions that still exist.
void Server::Impl::flush() {
  for (auto it = pushes.begin(); it != pushes.end();) {
    auto session = it->second.lock();
    if (!session) {
      it = pushes.erase(it);
      continue;
    }
    for (auto& message : target->takeMessages(it->first)) session->send(std::move(message));
    ++it;
  }
}

Response Server::Impl::serve(const Request& request) {
  if (request.path.rfind(mediaPrefix, 0) != 0) {
    // The query stays out of the log: it carries passwords and session ids.
    Response response = target->handle(request);
    std::clog << request.method << ' ' << request.path << ' ' << response.status << '\n';
    return response;
  }
  const std::filesystem::path relative = request.path.substr(std::string(mediaPrefix).size());
  for (const auto& part : relative) {
    if (part == "..") return Response::error(404, 404, "not_found", "No such file.");
  }
  const auto path = media / relative;
  std::ifstream in(path, std::ios::binary);
  // Opening a directory as a stream can succeed on Linux, so the file type is checked as well.
  if (!in || !std::filesystem::is_regular_file(path)) return Response::error(404, 404, "not_found", "No such file.");
  std::ostringstream body;
  body << in.rdbuf();
  return {200, contentType(path), body.str()};
}

Server::Server(std::filesystem::path mediaDir) : impl_(std::make_unique<Impl>(std::move(mediaDir))) {}

// Defined here because the unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
Server::~Server() = default;

unsigned short Server::listen(unsigned short port) {
  const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), port);
  beast::error_code error;
  impl_->acceptor.open(endpoint.protocol(), error);
  // Lets a restarted server bind while old connections on the port are still in TIME_WAIT.
  if (!error) impl_->acceptor.set_option(asio::socket_base::reuse_address(true), error);
  if (!error) impl_->acceptor.bind(endpoint, error);
  if (!error) impl_->acceptor.listen(asio::socket_base::max_listen_connections, error);
  if (error) throw PortTaken("port " + std::to_string(port) + " on 127.0.0.1: " + error.message());
  // This only arms the accept. Clients may connect from now on, but they wait in the backlog until
  // run() drives the loop.
  impl_->accept();
  impl_->signals.async_wait([this](beast::error_code, int) { impl_->io.stop(); });
  // With port 0 the system chooses, so the number is read back from the socket.
  return impl_->acceptor.local_endpoint().port();
}

void Server::run(Operator& target) {
  // Handlers dereference the target, so it must be set before the loop starts.
  impl_->target = &target;
  impl_->io.run();
}

void Server::stop() {
  // Posting to the io_context is thread-safe, and the stop then happens on the thread that runs
  // the loop.
  asio::post(impl_->io, [this] { impl_->io.stop(); });
}

}  // namespace ostrel::demo
