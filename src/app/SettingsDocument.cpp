/*
 * Holds the stored JSON document in memory, loaded on first need by document() and written back
 * whole by write(). The current user's settings live beside it in a separate object, and only
 * storeCurrent() copies them into the document. A change made through the shared pointer therefore
 * stays out of the document until a method that calls storeCurrent() runs. Settings without a
 * current user are never stored.
 */
#include "app/SettingsDocument.h"

#include <utility>

#include "helpers/Json.h"
#include "helpers/Log.h"
#include "helpers/Record.h"
#include "helpers/String.h"

namespace ostrel {

namespace {

constexpr std::string_view kEmptyDocument = "{}";
constexpr std::string_view kEncodedSpace = "%20";

// Members of the document that are not users: a login of the same name must never overwrite them.
bool isReserved(std::string_view key) {
  return key == SettingsDocument::kMwUrlKey || key == SettingsDocument::kStoredSessionKey ||
         key == SettingsDocument::kFavoritesKey;
}

}  // namespace

std::string SettingsDocument::userKey(std::string_view login) { return str::collapseWhiteSpace(login, kEncodedSpace); }

std::optional<std::string> SettingsDocument::getStoredSession() { return Record(document()).text(kStoredSessionKey); }

void SettingsDocument::setStoredSession(const std::optional<std::string>& session) {
  auto& doc = document();
  // storeCurrent() replaces the user's whole entry from current_, so the session has to be set
  // there first; other changes already made to current_ are written along with it.
  if (current_ && currentUser_) {
    current_->storedSession = session;
    storeCurrent();
  }
  if (session) {
    doc[kStoredSessionKey] = *session;
  } else {
    doc.erase(kStoredSessionKey);
  }
  write();
}

std::string SettingsDocument::getMwUrl() { return Record(document()).text(kMwUrlKey).value_or(preferences_.serverUrl); }

void SettingsDocument::setMwUrl(const std::string& url) {
  document()[kMwUrlKey] = url;
  write();
}

void SettingsDocument::setUser(std::string_view login) {
  auto key = userKey(login);
  // A reserved name gets an empty record, so a login such as "favorites" starts with default
  // settings instead of reading that member as a user. It still becomes the current user, and
  // storeCurrent() then declines to write it.
  const Record entry = isReserved(key) ? Record() : Record(document()).record(key);
  current_ = std::make_shared<UserSettings>(entry ? UserSettings::fromJson(*entry.json()) : UserSettings{});
  currentUser_ = std::move(key);
}

std::string SettingsDocument::setUserWithSession(std::string_view session) {
  if (!session.empty()) {
    for (const auto& [key, entry] : Record(document()).members()) {
      // An entry with no stored session never equals the one sought. The first match wins.
      if (isReserved(key) || !entry.isObject() || entry.text(kStoredSessionKey) != session) continue;
      current_ = std::make_shared<UserSettings>(UserSettings::fromJson(*entry.json()));
      currentUser_ = key;
      return key;
    }
  }
  current_ = std::make_shared<UserSettings>();
  currentUser_.reset();
  return "";
}

std::shared_ptr<UserSettings> SettingsDocument::settings() {
  if (current_) return current_;
  load();
  current_ = std::make_shared<UserSettings>();
  currentUser_.reset();
  return current_;
}

void SettingsDocument::saveSettings(const std::shared_ptr<UserSettings>& settings) {
  if (!settings) return;
  // Settings adopted here without a user last only until the next setUser(), which puts a new
  // object in their place.
  current_ = settings;
  if (!currentUser_) {
    Log::warning("Settings: no user yet; the change stays in memory");
    return;
  }
  storeCurrent();
  write();
}

void SettingsDocument::endSession() {
  auto& doc = document();
  const auto topLevel = Record(doc).text(kStoredSessionKey);
  // With "s1" at the top level and "s2" in the preferences, entries holding either one lose it,
  // while an entry holding "s3" keeps its own.
  const auto ended = [&](const std::optional<std::string>& session) {
    return session && (session == topLevel || session == preferences_.sessionId);
  };
  for (auto& [key, entry] : doc.items()) {
    if (isReserved(key) || !entry.is_object()) continue;
    if (ended(Record(entry).text(kStoredSessionKey))) entry.erase(kStoredSessionKey);
  }
  // The current settings may still carry the session, so it is cleared there before they overwrite
  // the entry cleaned above; otherwise it would be written back.
  if (current_ && currentUser_) {
    current_->storedSession.reset();
    storeCurrent();
  }
  doc.erase(kStoredSessionKey);
  write();
  preferences_.sessionId.reset();
  // This comes after write(), which needs the changed document still in memory.
  forgetCurrent();
}

void SettingsDocument::forgetCurrent() {
  document_.reset();
  current_.reset();
  currentUser_.reset();
}

// The reference must not be kept past forgetCurrent(), which destroys the object behind it.
nlohmann::json& SettingsDocument::document() {
  if (!document_) load();
  return *document_;
}

void SettingsDocument::load() {
  auto text = host_.readSettings();
  if (text.empty()) {
    host_.writeSettings(kEmptyDocument);
    text = host_.readSettings();
  }
  auto parsed = Json::parse(text);
  // Callers index the document by key, so anything but an object, such as "[]", is replaced by an
  // empty object. The host's copy stays as it is until the next write().
  if (!parsed || !parsed->is_object()) {
    Log::warning("Settings: the stored document is unreadable; starting from an empty one");
    parsed = nlohmann::json::object();
  }
  document_ = std::move(parsed);
}

void SettingsDocument::write() {
  const auto text = Json::serialize(document());
  if (!text) return;
  host_.writeSettings(*text);
}

// Both current_ and currentUser_ must be set; the callers check this before calling.
void SettingsDocument::storeCurrent() {
  if (isReserved(*currentUser_)) {
    Log::warning("Settings: this login name is a reserved member; its settings stay in memory");
    return;
  }
  document()[*currentUser_] = current_->toJson();
}

}  // namespace ostrel
