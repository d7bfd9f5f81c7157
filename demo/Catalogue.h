#pragma once
// The operator's content, invented and deterministic: channels with logos, a gapless programme guide
// made from the seed tables, nested film categories, radio stations and catch-up, all built from the
// JSON files of the data folder. It knows the time only through the `now` its callers pass.

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace ostrel::demo {

struct Programme {
  std::int64_t id = 0;
  int channelId = 0;
  std::string title;
  std::string description;
  std::string genre;
  std::int64_t start = 0;  // epoch seconds
  std::int64_t end = 0;
  bool recordable = false;
  std::string seriesUuid;  // empty for programmes that are not episodes
};

class Catalogue {
public:
  static constexpr int tvService = 1;
  static constexpr int vodService = 2;
  static constexpr int catchupService = 3;
  static constexpr int npvrService = 4;
  static constexpr int radioService = 5;
  static constexpr int maxChannels = 500;
  static constexpr int daysBack = 3;
  static constexpr int daysAhead = 7;

  // `mediaBase` is the address of the static route, e.g. "http://127.0.0.1:8750/media".
  Catalogue(const std::filesystem::path& dataDir, int channelCount, std::string mediaBase);

  nlohmann::json services() const;
  // Every entry of a service's list, unpaged: its top level, one category, or a search by name.
  std::optional<std::vector<nlohmann::json>> items(int serviceId, std::optional<int> categoryId,
                                                   const std::optional<std::string>& search, std::int64_t now) const;
  // A channel, film or radio product by id, whatever service is asked.
  std::optional<nlohmann::json> product(int id) const;
  const std::vector<nlohmann::json>& channels() const { return channels_; }
  bool hasChannel(int channelId) const;
  // The channel takes another number in the line-up, as an operator renumbers its channels.
  void renumberChannel(int channelId, int lcn);

  // Programmes of one channel that overlap [from, to), in start order, within the guide's days.
  std::vector<Programme> programmes(int channelId, std::int64_t from, std::int64_t to, std::int64_t now) const;
  std::optional<Programme> programme(std::int64_t epgId) const;
  nlohmann::json programmeJson(const Programme& programme, std::int64_t now) const;
  std::string clipFor(int index) const;

  // Writes the logo and poster SVGs (filled templates) for rsvg-convert.
  void writeArt(const std::filesystem::path& templates, const std::filesystem::path& out) const;

  static std::string iso(std::int64_t seconds);
  // Lower case for ASCII and the two-byte Latin letters of the catalogue (French, German, Polish),
  // so that a search for "żółty" finds "Żółty".
  static std::string fold(const std::string& text);

private:
  struct Film {
    nlohmann::json record;
    int paletteIndex = 0;
  };
  struct Category {
    int id = 0;
    int parent = 0;  // 0 for the top level
    int service = vodService;
    nlohmann::json record;
    std::vector<int> products;
  };

  void loadChannels(const nlohmann::json& data, int count);
  void loadFilms(const nlohmann::json& data);
  void addFilmCategory(const nlohmann::json& node, int parent, bool adult);
  void loadRadio(const nlohmann::json& data);
  std::vector<Programme> day(int channelIndex, std::int64_t dayNumber) const;
  std::vector<nlohmann::json> catchupItems(int channelId, std::int64_t now) const;
  nlohmann::json categoryRecord(const Category& category) const;
  std::string media(const std::string& path) const { return mediaBase_ + path; }

  std::string mediaBase_;
  nlohmann::json channelData_;
  nlohmann::json filmData_;
  nlohmann::json guideData_;
  std::vector<nlohmann::json> channels_;
  std::vector<nlohmann::json> films_;
  std::vector<int> filmPalette_;
  std::vector<nlohmann::json> radio_;
  std::vector<Category> categories_;
};

}  // namespace ostrel::demo
