#include "hosts/desktop/WebsocketClient.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>

#include "hosts/desktop/WebsocketUrl.h"

namespace ostrel::host {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using namespace std::chrono_literals;

namespace {

constexpr auto kConnectTimeout = 10s;
constexpr auto kHandshakeTimeout = 10s;
// Silence this long closes the channel; a ping goes out halfway, so a live peer is never silent.
constexpr auto kIdleTimeout = 60s;
constexpr std::size_t kLongestMessageBytes = 1 << 20;
constexpr const char* kUserAgent = "Ostrel";

using PlainStream = websocket::stream<beast::tcp_stream>;
using SecureStream = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

struct Event {
  enum class Kind { Opened, Message, Closed, Failed };
  std::uint64_t connection;
  Kind kind;
  std::string text;
  int code = 0;
};

class Events {
public:
  explicit Events(std::function<void()> wake) : wake_(std::move(wake)) {}
  void post(Event event) {
    {
      const std::lock_guard lock(mutex_);
      queue_.push_back(std::move(event));
    }
    wake_();
  }
  std::deque<Event> take() {
    const std::lock_guard lock(mutex_);
    return std::exchange(queue_, {});
  }

private:
  std::function<void()> wake_;
  std::mutex mutex_;
  std::deque<Event> queue_;
};

// The system's certificate store, read at the first secure connection rather than at the start: reading
// it takes a tenth of a second, which the first frame should not wait for. Used on the channel's
// thread only.
class SystemTrust {
public:
  // Throws boost::system::system_error when the store cannot be read; the next call tries again.
  ssl::context& context() {
    if (!context_) {
      ssl::context tls(ssl::context::tls_client);
      tls.set_default_verify_paths();
      tls.set_verify_mode(ssl::verify_peer);
      context_.emplace(std::move(tls));
    }
    return *context_;
  }

private:
  std::optional<ssl::context> context_;
};

// The parts of a connection that do not depend on the stream: its steps run on the client's thread.
class Connection {
public:
  virtual ~Connection() = default;
  virtual void start() = 0;
  virtual void write(std::string text) = 0;
  virtual void close() = 0;
};

template <typename Stream>
class StreamConnection : public Connection, public std::enable_shared_from_this<StreamConnection<Stream>> {
public:
  static constexpr bool kSecure = std::is_same_v<Stream, SecureStream>;

  StreamConnection(asio::io_context& io, SystemTrust& trust, WebsocketUrl url, std::uint64_t id, Events& events)
      : io_(io), trust_(trust), resolver_(io), url_(std::move(url)), id_(id), events_(events) {}

  void start() override {
    // Without the system's trust a secure channel cannot open; nothing may throw out of the thread.
    try {
      ws_.emplace(makeStream(io_, trust_));
    } catch (const boost::system::system_error&) {
      return broke();
    }
    resolver_.async_resolve(
        url_.host, url_.port,
        [self = this->shared_from_this()](beast::error_code error, tcp::resolver::results_type found) {
          if (error) return self->broke();
          self->connectTo(found);
        });
  }

  void write(std::string text) override {
    if (!open_ || closing_) return;
    outbox_.push_back(std::move(text));
    if (outbox_.size() == 1) writeNext();
  }

  void close() override {
    if (closing_) return;
    closing_ = true;
    resolver_.cancel();
    if (!ws_) return;
    if (!open_) {
      beast::get_lowest_layer(*ws_).close();
      return;
    }
    ws_->async_close(websocket::close_code::normal, [self = this->shared_from_this()](beast::error_code) {});
  }

private:
  static Stream makeStream(asio::io_context& io, SystemTrust& trust) {
    if constexpr (kSecure) {
      return Stream(io, trust.context());
    } else {
      (void)trust;
      return Stream(io);
    }
  }

  void connectTo(const tcp::resolver::results_type& found) {
    if (closing_) return;
    auto& socket = beast::get_lowest_layer(*ws_);
    socket.expires_after(kConnectTimeout);
    socket.async_connect(found, [self = this->shared_from_this()](beast::error_code error, const tcp::endpoint&) {
      if (error) return self->broke();
      self->secure();
    });
  }

  void secure() {
    if constexpr (kSecure) {
      auto& tls = ws_->next_layer();
      // The name goes out for the server to pick its certificate, and the certificate must hold it.
      if (!SSL_set_tlsext_host_name(tls.native_handle(), url_.host.c_str())) return broke();
      tls.set_verify_mode(ssl::verify_peer);
      tls.set_verify_callback(ssl::host_name_verification(url_.host));
      tls.async_handshake(ssl::stream_base::client, [self = this->shared_from_this()](beast::error_code error) {
        if (error) return self->broke();
        self->upgrade();
      });
    } else {
      upgrade();
    }
  }

  void upgrade() {
    beast::get_lowest_layer(*ws_).expires_never();
    websocket::stream_base::timeout timeouts{};
    timeouts.handshake_timeout = kHandshakeTimeout;
    timeouts.idle_timeout = kIdleTimeout;
    timeouts.keep_alive_pings = true;
    ws_->set_option(timeouts);
    ws_->set_option(websocket::stream_base::decorator(
        [](websocket::request_type& request) { request.set(beast::http::field::user_agent, kUserAgent); }));
    ws_->read_message_max(kLongestMessageBytes);
    ws_->async_handshake(url_.hostHeader(), url_.target, [self = this->shared_from_this()](beast::error_code error) {
      if (error) return self->broke();
      self->open_ = true;
      self->report(Event::Kind::Opened);
      self->read();
    });
  }

  void read() {
    ws_->async_read(buffer_, [self = this->shared_from_this()](beast::error_code error, std::size_t) {
      if (error == websocket::error::closed) return self->report(Event::Kind::Closed, {}, self->ws_->reason().code);
      if (error) return self->broke();
      self->report(Event::Kind::Message, beast::buffers_to_string(self->buffer_.data()));
      self->buffer_.consume(self->buffer_.size());
      self->read();
    });
  }

  void writeNext() {
    ws_->text(true);
    ws_->async_write(asio::buffer(outbox_.front()),
                     [self = this->shared_from_this()](beast::error_code error, std::size_t) {
                       if (error) return;  // the read that is always waiting reports the break
                       self->outbox_.pop_front();
                       if (!self->outbox_.empty()) self->writeNext();
                     });
  }

  // Could not connect, or the connection broke off without a close frame.
  void broke() {
    if (closing_) return;
    report(Event::Kind::Failed);
    report(Event::Kind::Closed, {}, WebsocketClient::kAbnormalClosure);
  }

  void report(Event::Kind kind, std::string text = {}, int code = 0) {
    events_.post({id_, kind, std::move(text), code});
  }

  asio::io_context& io_;
  SystemTrust& trust_;
  tcp::resolver resolver_;
  // Made when the connection starts, on the channel's thread: a secure one reads the system's trust then.
  std::optional<Stream> ws_;
  WebsocketUrl url_;
  std::uint64_t id_;
  Events& events_;
  beast::flat_buffer buffer_;
  std::deque<std::string> outbox_;
  bool open_ = false;
  bool closing_ = false;
};

}  // namespace

struct WebsocketClient::Impl {
  explicit Impl(std::function<void()> wake) : events(std::move(wake)) {}

  Events events;
  SystemTrust trust;
  asio::io_context io;
  asio::executor_work_guard<asio::io_context::executor_type> work = asio::make_work_guard(io);
  std::shared_ptr<Connection> connection;  // the current one; the thread keeps its own hold
  std::uint64_t current = 0;               // id of the current connection; 0 for none
  std::uint64_t lastId = 0;
  std::thread thread;
};

WebsocketClient::WebsocketClient(std::function<void()> wake) : impl_(std::make_unique<Impl>(std::move(wake))) {
  impl_->thread = std::thread([impl = impl_.get()] { impl->io.run(); });
}

WebsocketClient::~WebsocketClient() {
  close();
  impl_->work.reset();
  impl_->io.stop();
  impl_->thread.join();
}

void WebsocketClient::connect(std::string_view url) {
  close();
  const std::uint64_t id = ++impl_->lastId;
  impl_->current = id;
  const auto parsed = WebsocketUrl::parse(url);
  if (!parsed) {
    impl_->events.post({id, Event::Kind::Failed});
    impl_->events.post({id, Event::Kind::Closed, {}, kAbnormalClosure});
    return;
  }
  if (parsed->secure) {
    impl_->connection =
        std::make_shared<StreamConnection<SecureStream>>(impl_->io, impl_->trust, *parsed, id, impl_->events);
  } else {
    impl_->connection =
        std::make_shared<StreamConnection<PlainStream>>(impl_->io, impl_->trust, *parsed, id, impl_->events);
  }
  asio::post(impl_->io, [connection = impl_->connection] { connection->start(); });
}

void WebsocketClient::send(std::string text) {
  if (!impl_->connection) return;
  asio::post(impl_->io, [connection = impl_->connection, text = std::move(text)]() mutable {
    connection->write(std::move(text));
  });
}

void WebsocketClient::close() {
  impl_->current = 0;
  if (!impl_->connection) return;
  asio::post(impl_->io, [connection = std::move(impl_->connection)] { connection->close(); });
  impl_->connection.reset();
}

void WebsocketClient::deliver(WebsocketListener& listener) {
  for (auto& event : impl_->events.take()) {
    // A listener may connect or close again; what remains of an older connection is not for it.
    if (event.connection != impl_->current) continue;
    switch (event.kind) {
      case Event::Kind::Opened:
        listener.opened();
        break;
      case Event::Kind::Message:
        listener.received(event.text);
        break;
      case Event::Kind::Closed:
        listener.closed(event.code);
        break;
      case Event::Kind::Failed:
        listener.failed();
        break;
    }
  }
}

}  // namespace ostrel::host
