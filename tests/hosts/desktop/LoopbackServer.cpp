#include "LoopbackServer.h"

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <fstream>
#include <sstream>
#include <thread>

namespace ostrel::host::testing {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;

struct LoopbackServer::Impl {
  explicit Impl(std::filesystem::path folder) : files(std::move(folder)) {}

  std::filesystem::path files;
  std::optional<ssl::context> tls;
  asio::io_context io;
  tcp::acceptor acceptor{io};
  unsigned short port = 0;
  std::thread thread;
  std::mutex mutex;
  std::condition_variable changed;
  std::optional<int> clientClose;

  void accept();
  void closedByClient(int code) {
    const std::lock_guard lock(mutex);
    if (!clientClose) clientClose = code;
    changed.notify_all();
  }
  http::response<http::string_body> serve(const http::request<http::string_body>& request) const {
    http::response<http::string_body> response(http::status::not_found, request.version());
    const std::filesystem::path path = files / std::string(request.target()).substr(1);
    std::ifstream in(path, std::ios::binary);
    if (!files.empty() && in && std::string(request.target()).find("..") == std::string::npos) {
      std::ostringstream body;
      body << in.rdbuf();
      response.result(http::status::ok);
      response.body() = body.str();
    }
    response.keep_alive(request.keep_alive());
    response.prepare_payload();
    return response;
  }
};

namespace {

template <typename Stream>
class Peer : public std::enable_shared_from_this<Peer<Stream>> {
public:
  template <typename Next>
  Peer(LoopbackServer::Impl& server, Next next) : server_(server), ws_(std::move(next)) {}

  void start(http::request<http::string_body> upgrade) {
    const std::string target(upgrade.target());
    ws_.async_accept(upgrade, [self = this->shared_from_this(), target](beast::error_code error) {
      if (error) return;
      self->send("hello " + target);
      self->read();
    });
  }

private:
  void read() {
    ws_.async_read(buffer_, [self = this->shared_from_this()](beast::error_code error, std::size_t) {
      if (error == websocket::error::closed) return self->server_.closedByClient(self->ws_.reason().code);
      if (error) return;
      const std::string text = beast::buffers_to_string(self->buffer_.data());
      self->buffer_.consume(self->buffer_.size());
      if (text.rfind("close:", 0) == 0) {
        const auto code = static_cast<websocket::close_code>(std::stoi(text.substr(6)));
        self->ws_.async_close(code, [self](beast::error_code) {});
        return;
      }
      self->send("echo:" + text);
      self->read();
    });
  }
  void send(std::string text) {
    auto message = std::make_shared<std::string>(std::move(text));
    ws_.text(true);
    ws_.async_write(asio::buffer(*message),
                    [self = this->shared_from_this(), message](beast::error_code, std::size_t) {});
  }

  LoopbackServer::Impl& server_;
  Stream ws_;
  beast::flat_buffer buffer_;
};

using PlainPeer = Peer<websocket::stream<tcp::socket>>;
using SecurePeer = Peer<websocket::stream<ssl::stream<tcp::socket>>>;

// A TLS connection: the handshake, then a websocket upgrade and nothing else.
class SecureVisitor : public std::enable_shared_from_this<SecureVisitor> {
public:
  SecureVisitor(LoopbackServer::Impl& server, tcp::socket socket)
      : server_(server), stream_(std::move(socket), *server.tls) {}

  void start() {
    stream_.async_handshake(ssl::stream_base::server, [self = shared_from_this()](beast::error_code error) {
      if (error) return;
      http::async_read(self->stream_, self->buffer_, self->request_, [self](beast::error_code read, std::size_t) {
        if (read || !websocket::is_upgrade(self->request_)) return;
        std::make_shared<SecurePeer>(self->server_, std::move(self->stream_))->start(std::move(self->request_));
      });
    });
  }

private:
  LoopbackServer::Impl& server_;
  ssl::stream<tcp::socket> stream_;
  beast::flat_buffer buffer_;
  http::request<http::string_body> request_;
};

class Visitor : public std::enable_shared_from_this<Visitor> {
public:
  Visitor(LoopbackServer::Impl& server, tcp::socket socket) : server_(server), socket_(std::move(socket)) {}

  void read() {
    request_ = {};
    http::async_read(socket_, buffer_, request_, [self = shared_from_this()](beast::error_code error, std::size_t) {
      if (error) return;
      if (websocket::is_upgrade(self->request_)) {
        std::make_shared<PlainPeer>(self->server_, std::move(self->socket_))->start(std::move(self->request_));
        return;
      }
      auto response = std::make_shared<http::response<http::string_body>>(self->server_.serve(self->request_));
      http::async_write(self->socket_, *response, [self, response](beast::error_code written, std::size_t) {
        if (!written && response->keep_alive()) self->read();
      });
    });
  }

private:
  LoopbackServer::Impl& server_;
  tcp::socket socket_;
  beast::flat_buffer buffer_;
  http::request<http::string_body> request_;
};

}  // namespace

void LoopbackServer::Impl::accept() {
  acceptor.async_accept([this](beast::error_code error, tcp::socket socket) {
    if (error) return;
    if (tls) {
      std::make_shared<SecureVisitor>(*this, std::move(socket))->start();
    } else {
      std::make_shared<Visitor>(*this, std::move(socket))->read();
    }
    accept();
  });
}

namespace {

std::string pem(BIO* bio) {
  char* data = nullptr;
  const long length = BIO_get_mem_data(bio, &data);
  std::string text(data, static_cast<std::size_t>(length));
  BIO_free(bio);
  return text;
}

}  // namespace

LoopbackServer::Certificate LoopbackServer::selfSigned(const char* name) {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* certificate = X509_new();
  ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
  X509_gmtime_adj(X509_getm_notBefore(certificate), 0);
  X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
  X509_set_pubkey(certificate, key);
  X509_NAME* subject = X509_get_subject_name(certificate);
  X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(name), -1, -1, 0);
  X509_set_issuer_name(certificate, subject);
  X509_sign(certificate, key, EVP_sha256());
  BIO* certificateOut = BIO_new(BIO_s_mem());
  PEM_write_bio_X509(certificateOut, certificate);
  BIO* keyOut = BIO_new(BIO_s_mem());
  PEM_write_bio_PrivateKey(keyOut, key, nullptr, nullptr, 0, nullptr, nullptr);
  X509_free(certificate);
  EVP_PKEY_free(key);
  return {pem(certificateOut), pem(keyOut)};
}

LoopbackServer::LoopbackServer(const Certificate& certificate)
    : impl_(std::make_unique<Impl>(std::filesystem::path())) {
  impl_->tls.emplace(ssl::context::tls_server);
  impl_->tls->use_certificate_chain(asio::buffer(certificate.certificatePem));
  impl_->tls->use_private_key(asio::buffer(certificate.keyPem), ssl::context::pem);
  listen();
}

LoopbackServer::LoopbackServer(std::filesystem::path files) : impl_(std::make_unique<Impl>(std::move(files))) {
  listen();
}

void LoopbackServer::listen() {
  const tcp::endpoint loopback(asio::ip::make_address("127.0.0.1"), 0);
  impl_->acceptor.open(loopback.protocol());
  impl_->acceptor.bind(loopback);
  impl_->acceptor.listen();
  impl_->port = impl_->acceptor.local_endpoint().port();
  impl_->accept();
  impl_->thread = std::thread([impl = impl_.get()] { impl->io.run(); });
}

LoopbackServer::~LoopbackServer() {
  impl_->io.stop();
  impl_->thread.join();
}

unsigned short LoopbackServer::port() const { return impl_->port; }

std::optional<int> LoopbackServer::clientCloseCode(std::chrono::seconds deadline) {
  std::unique_lock lock(impl_->mutex);
  impl_->changed.wait_for(lock, deadline, [&] { return impl_->clientClose.has_value(); });
  return impl_->clientClose;
}

}  // namespace ostrel::host::testing
