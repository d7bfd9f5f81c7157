#pragma once
// One subscriber's network recorder: recordings of guide programmes that pass from scheduled to
// ongoing to completed (or failed, when the quota is spent as they start) as the clock passes;
// folders; series and keyword schedules that file their recordings into a folder of their own.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "demo/Catalogue.h"
#include "demo/Response.h"

namespace ostrel::demo {

class Recordings {
public:
  static constexpr std::int64_t defaultQuotaSeconds = 20 * 3600;
  static constexpr int keywordLimit = 100;  // recordings one keyword schedule makes at most

  // The recording space, in seconds of recordings.
  void setQuota(std::int64_t seconds) { quotaSeconds_ = seconds; }
  [[nodiscard]] std::int64_t quota() const { return quotaSeconds_; }

  // Everything below reads the state as of `now`; call advance first.
  void advance(std::int64_t now);

  nlohmann::json folders() const;
  std::vector<nlohmann::json> items(const Catalogue& catalogue, std::int64_t now) const;
  std::int64_t quotaUsed(std::int64_t now) const;

  Response schedule(const Catalogue& catalogue, std::int64_t epgId, std::int64_t now);
  Response remove(int recordingId);
  Response createSeries(const Catalogue& catalogue, std::int64_t epgId, const std::string& folderName,
                        std::int64_t now);
  Response createKeyword(const Catalogue& catalogue, const std::string& keyword, const std::string& folderName,
                         std::optional<int> channelId, std::int64_t now);
  Response removeSchedule(int scheduleId, std::int64_t now);
  Response createFolder(const std::string& name);
  Response renameFolder(int folderId, const std::string& name);
  Response removeFolder(int folderId, bool keepContents);
  Response move(int recordingId, int folderId);

  // A few recordings around `now`, so that a new subscriber's recorder is not empty.
  void seed(const Catalogue& catalogue, std::int64_t now);

  nlohmann::json toJson() const;
  static Recordings fromJson(const nlohmann::json& data);

private:
  struct Recording {
    int id = 0;
    std::int64_t epgId = 0;
    int channelId = 0;
    std::string name;
    std::int64_t start = 0;
    std::int64_t end = 0;
    int folderId = 0;
    int scheduleId = 0;
    bool started = false;  // the start has been judged against the quota
    bool failed = false;
  };
  struct Folder {
    int id = 0;
    std::string name;
    std::string type = "normal";
    int scheduleId = 0;
  };
  struct Schedule {
    int id = 0;
    std::string type;  // "series" or "keyword"
    std::string seriesUuid;
    std::string keyword;
    int channelId = 0;
    int folderId = 0;
  };

  std::string state(const Recording& recording, std::int64_t now) const;
  Recording& add(const Programme& programme, int folderId, int scheduleId);
  bool recorded(std::int64_t epgId) const;
  bool overQuota(std::int64_t extraSeconds, std::int64_t now) const;
  Folder& newFolder(const std::string& name, const std::string& type);
  Folder* folder(int id);

  std::vector<Recording> recordings_;
  std::vector<Folder> folders_;
  std::vector<Schedule> schedules_;
  int nextId_ = 1;
  std::int64_t quotaSeconds_ = defaultQuotaSeconds;
};

}  // namespace ostrel::demo
