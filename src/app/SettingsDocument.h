#pragma once
// Everything the client remembers between runs, as one JSON document that the host stores for it:
// the chosen middleware address, the session of a user who stays logged in, and each user's
// settings. The document is read on first need, kept in memory, and written whole after every change.
//
// Each user is a member under the user key. A login named like one of the document's own members
// keeps its settings in memory only, so it can never overwrite them. Members this class does not
// know are kept and written back.

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "app/Preferences.h"
#include "app/UserSettings.h"
#include "platform/NativeHelper.h"

namespace ostrel {

class SettingsDocument {
public:
  static constexpr const char* kMwUrlKey = "mwUrl";
  static constexpr const char* kStoredSessionKey = "storedSession";
  static constexpr const char* kFavoritesKey = "favorites";

  SettingsDocument(NativeHelper& host, Preferences& preferences) : host_(host), preferences_(preferences) {}

  // The login name as the middleware sees it: every run of white space becomes "%20".
  [[nodiscard]] static std::string userKey(std::string_view login);

  [[nodiscard]] std::optional<std::string> getStoredSession();
  // Sets (or with none removes) the session to resume, at the top and in the current user's entry,
  // in one write.
  void setStoredSession(const std::optional<std::string>& session);

  // The address the user chose, or else the configured one.
  [[nodiscard]] std::string getMwUrl();
  void setMwUrl(const std::string& url);

  // The current settings become the user's entry, or a new one that enters the document when saved.
  void setUser(std::string_view login);
  // Makes current the user whose entry holds `session` and returns that user's key; "" when none does.
  [[nodiscard]] std::string setUserWithSession(std::string_view session);
  // The user whose settings are current, when one is known.
  [[nodiscard]] const std::optional<std::string>& currentUser() const { return currentUser_; }

  // The current settings, shared with whoever holds them. Before any user is known this rereads the
  // document and hands out new empty settings tied to no user.
  [[nodiscard]] std::shared_ptr<UserSettings> settings();
  // Makes `settings` current, stores them under the current user and writes the document. Before
  // any user is known they stay in memory only.
  void saveSettings(const std::shared_ptr<UserSettings>& settings);

  // Logout or an expired session: the session id leaves the document, every user entry that held it
  // and the preferences; then the document and the current settings are dropped, to be read again on
  // next need.
  void endSession();
  // The document in memory and the current settings are dropped, to be read again on next need; no
  // user is current until the next is set.
  void forgetCurrent();

private:
  nlohmann::json& document();
  void load();
  void write();
  void storeCurrent();

  NativeHelper& host_;
  Preferences& preferences_;
  std::optional<nlohmann::json> document_;
  std::shared_ptr<UserSettings> current_;
  std::optional<std::string> currentUser_;
};

}  // namespace ostrel
