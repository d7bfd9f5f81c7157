#pragma once
// The stand-in for the operator's middleware, without sockets: it answers one request at a time
// (accounts, sessions, devices, content, guide, recordings, remote control) and keeps the push
// channel's messages per open socket. The server feeds it from the wire; tests call it directly
// with a clock they step.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "demo/Catalogue.h"
#include "demo/Recordings.h"
#include "demo/Request.h"
#include "demo/Response.h"

namespace ostrel::demo {

struct OperatorOptions {
  std::filesystem::path dataDir;
  std::string publicBase = "http://127.0.0.1:8750";  // where the server is reached
  int channels = 40;
  int boxes = 2;
  std::int64_t npvrQuotaSeconds = Recordings::defaultQuotaSeconds;  // each subscriber's recording space
  std::optional<std::filesystem::path> stateFile;                   // none: state lives in memory only
  std::function<std::int64_t()> clock;                              // epoch seconds; none: the wall clock
  // Told of every API request before it is answered, on the thread that answers it.
  std::function<void(const Request&)> heard;
};

class Operator {
public:
  static constexpr const char* apiPath = "/json/api";

  explicit Operator(OperatorOptions options);

  Response handle(const Request& request);

  // The push channel. `openSocket` takes the upgrade request and gives a socket id, or 0 when the
  // session is refused; messages in come from a box, messages out are taken by the server.
  int openSocket(const Request& request);
  void socketMessage(int socket, const std::string& text);
  std::vector<std::string> takeMessages(int socket);
  void closeSocket(int socket);

  // The middleware forgets every session of `login`, as when it ends them on its side: each later
  // request that carries one is refused as an invalid session.
  void endSessionsOf(const std::string& login);

  std::string apiBase() const { return options_.publicBase + apiPath; }
  const Catalogue& catalogue() const { return catalogue_; }
  Catalogue& catalogue() { return catalogue_; }

private:
  struct Device {
    std::string id;
    std::string serial;
    std::string model;
  };
  struct Box {
    std::string id;
    std::string serial;
    std::string state = "idle";
    std::optional<int> productId;
    double speed = 0;
    int volume = 50;
    double position = 0;  // seconds into the product at `since`
    std::int64_t since = 0;
  };
  struct Account {
    std::string login;
    std::string password;
    std::string name;
    std::size_t deviceLimit = 0;
    std::vector<Device> devices;
    std::vector<Box> boxes;
    std::unique_ptr<Recordings> recordings;  // made at first use, seeded around that time
  };
  struct Socket {
    std::string login;
    std::vector<std::string> outbox;
  };
  struct Call {
    const Request& request;
    Account& account;
    std::int64_t now;
  };
  using Route = Response (Operator::*)(const Call&);

  std::int64_t now() const;
  Account* accountOfSession(const std::optional<std::string>& session);
  Recordings& recordingsOf(Account& account);
  Box* box(Account& account, const std::optional<std::string>& id);

  Response authenticate(const Request& request);
  Response registerDevice(const Request& request);
  Response unassignDevice(const Request& request);
  Response routeSession(const Request& request, const std::string& path);

  Response customerInfo(const Call& call);
  Response services(const Call& call);
  Response devices(const Call& call);
  Response serviceRoute(const Call& call, const std::vector<std::string>& parts);
  Response serviceItems(const Call& call, int serviceId);
  Response guide(const Call& call);
  Response npvrRoute(const Call& call, const std::vector<std::string>& parts);
  Response remoteRoute(const Call& call, const std::string& command);
  Response boxCommand(const Call& call, Box& target, const std::string& command);

  double positionOf(const Box& target, std::int64_t at) const;
  void setBox(Account& account, Box& target, const std::string& state, std::optional<int> productId, double speed);
  void push(const std::string& login, const std::string& message);
  std::string boxMessage(const Box& target) const;

  void load();
  void save();

  OperatorOptions options_;
  Catalogue catalogue_;
  std::map<std::string, Account> accounts_;
  std::map<std::string, std::string> sessions_;  // session id to login
  std::map<int, Socket> sockets_;
  int nextSocket_ = 1;
  bool dirty_ = false;
};

}  // namespace ostrel::demo
