/*
 * Invents the demo operator's offer from JSON data: channels, films and radio stations as ready
 * records, and a guide that is computed when asked for. The constructor fills the lists, and items
 * and product copy from them. No programme is stored: day rebuilds a channel's day from a seed
 * made of day and channel, so programmes, programme and catchupItems agree with one another
 * without shared state. Ids hold positions, a base plus a number from 1, and lookups undo that
 * sum, so the order of a filled list must not change. writeArt draws SVG pictures numbered like
 * the cover addresses in the records.
 */
#include "demo/Catalogue.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace ostrel::demo {

using nlohmann::json;

namespace {

constexpr std::int64_t secondsPerDay = 86400;
constexpr std::int64_t secondsPerMinute = 60;
constexpr int minProgrammeMinutes = 10;
constexpr int maxProgrammeMinutes = 180;
// Ids are a base plus a number from 1, so the first film is 5001. product tells the kinds apart by
// range, so a list must not grow into the next base.
constexpr int channelIdBase = 1000;
constexpr int filmIdBase = 5000;
constexpr int radioIdBase = 7000;
constexpr int vodCategoryBase = 100;
constexpr int radioCategoryBase = 200;
constexpr int catchupCategoryBase = 300;
constexpr int clipCount = 4;
constexpr std::int64_t catchupWindow = 3 * secondsPerDay;
constexpr int mainGenreShare = 60;  // percent of a channel's programmes in its own genre

// Throws if the file cannot be opened, and json::parse throws on malformed text, so the
// constructor fails rather than leave a list empty.
json readJson(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return json::parse(in);
}

std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

// A small fixed generator, so that the guide is the same on every machine and every run.
class SplitMix {
public:
  explicit SplitMix(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    // SplitMix64: the state steps by a fixed constant and a copy of it is mixed, with unsigned
    // overflow wrapping round. Other constants or shifts would change the guide and the posters.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // A draw from 0 to n - 1. For an n of 0 the state does not move.
  std::size_t below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(next() % n); }

private:
  std::uint64_t state_;
};

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  // The search goes on behind the inserted text, so a replacement that contains `from` is not
  // replaced again. `from` must not be empty, as that matches everywhere.
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

std::string xmlEscape(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else
      out += c;
  }
  return out;
}

std::size_t codePointLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

std::size_t codePoints(const std::string& text) {
  std::size_t count = 0;
  // Bytes of the form 10xxxxxx continue a character and are not counted.
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

// Up to three initials, one per word, each a whole UTF-8 character.
std::string initials(const std::string& name) {
  std::string out;
  std::istringstream words(name);
  std::string word;
  // "News & Sport 24" gives NS2: the sign is skipped as ASCII that is neither letter nor digit,
  // while a first byte of 0x80 or more is accepted as it is.
  while (words >> word && codePoints(out) < 3) {
    const auto lead = static_cast<unsigned char>(word[0]);
    if (!std::isalnum(lead) && lead < 0x80) continue;
    out += word.substr(0, codePointLength(lead));
  }
  return out;
}

// Splits a title into at most three lines of about `width` characters.
std::vector<std::string> wrap(const std::string& title, std::size_t width) {
  std::vector<std::string> lines(1);
  std::istringstream words(title);
  std::string word;
  while (words >> word) {
    // At width 15, "The Long Way Home Again" breaks before Home, as 12 + 1 + 4 is over 15. A word
    // longer than the width is not split and gets a line to itself.
    if (!lines.back().empty() && codePoints(lines.back()) + 1 + codePoints(word) > width) lines.emplace_back();
    if (!lines.back().empty()) lines.back() += ' ';
    lines.back() += word;
  }
  lines.resize(3);
  return lines;
}

}  // namespace

Catalogue::Catalogue(const std::filesystem::path& dataDir, int channelCount, std::string mediaBase)
    : mediaBase_(std::move(mediaBase)),
      channelData_(readJson(dataDir / "channels.json")),
      filmData_(readJson(dataDir / "films.json")),
      guideData_(readJson(dataDir / "guide.json")) {
  loadChannels(channelData_, std::clamp(channelCount, 1, maxChannels));
  loadFilms(filmData_);
  // Radio comes after the films: film category ids are taken from the size of categories_, so
  // radio groups added first would shift them.
  loadRadio(readJson(dataDir / "radio.json"));
}

std::string Catalogue::iso(std::int64_t seconds) {
  const std::time_t time = seconds;
  std::tm parts{};
  gmtime_r(&time, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return text;
}

// Lower-cases ASCII and accented Latin letters up to U+017E, so that a search ignores case.
// Accents stay, so Ž matches ž but not z.
std::string Catalogue::fold(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      out += static_cast<char>(std::tolower(c));
      continue;
    }
    // Longer sequences, stray continuation bytes and a character cut off at the end are copied
    // unchanged.
    if ((c & 0xE0) != 0xC0 || i + 1 >= text.size()) {
      out += static_cast<char>(c);
      continue;
    }
    // Joins the two bytes into a code point: 0xC5 0xBD becomes 0x17D, which is odd in the last
    // range and goes to 0x17E, written back as 0xC5 0xBE.
    unsigned code = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(text[++i]) & 0x3Fu);
    // Here capital and small letter lie 0x20 apart, as É 0xC9 and é 0xE9; 0xD7 is the
    // multiplication sign and has no small form.
    if (code >= 0xC0 && code <= 0xDE && code != 0xD7) {
      code += 0x20;
    } else if ((code >= 0x100 && code <= 0x137) || (code >= 0x14A && code <= 0x177)) {
      // In these ranges the capital has the even code, so setting the lowest bit gives the small
      // letter and leaves a small one alone: Č 0x10C becomes 0x10D.
      code |= 1u;
    } else if ((code >= 0x139 && code <= 0x148) || (code >= 0x179 && code <= 0x17E)) {
      code += code % 2;  // these pairs put the capital on the odd code
    }
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
  return out;
}

std::string Catalogue::clipFor(int index) const {
  return media("/streams/clip" + std::to_string(index % clipCount) + "/index.m3u8");
}

void Catalogue::loadChannels(const json& data, int count) {
  const auto& names = data.at("names");
  const int catchupEvery = data.value("catchupEvery", 2);
  const std::string adult = data.value("adultChannel", "");
  for (int index = 1; index <= count; ++index) {
    // When the names run out they start again with a round number: with 40 names, channel 41 is
    // the first name followed by 2.
    const std::size_t base = static_cast<std::size_t>(index - 1) % names.size();
    const std::size_t round = static_cast<std::size_t>(index - 1) / names.size();
    std::string name = names[base].get<std::string>();
    if (round > 0) name.append(1, ' ').append(std::to_string(round + 1));
    // With catchupEvery at 2, channels 1, 3, 5 and so on have catch-up; the remainder on the right
    // lets a value of 1 select every channel, as 0 equals 0. The value is a divisor and must not
    // be zero. The adult name counts in its first round alone.
    json channel = {{"id", channelIdBase + index},
                    {"_type", "services::tv::product"},
                    {"name", name},
                    {"lcn", index},
                    {"cover_url", media("/img/logos/" + std::to_string(index) + ".png")},
                    {"catchup", index % catchupEvery == 1 % catchupEvery},
                    {"is_adult", round == 0 && name == adult},
                    {"content", {{"source", clipFor(index)}}}};
    channels_.push_back(std::move(channel));
  }
}

void Catalogue::loadFilms(const json& data) {
  for (const auto& node : data.at("categories")) addFilmCategory(node, 0, false);
}

// Adds the category, then its children by recursion; parent 0 marks a top category, and adult
// passes down from any ancestor.
void Catalogue::addFilmCategory(const json& node, int parent, bool adult) {
  adult = adult || node.value("adult", false);
  Category category;
  // The id comes from the list's size, so a category has to be appended before its children ask
  // for theirs. The first is 101.
  category.id = vodCategoryBase + static_cast<int>(categories_.size()) + 1;
  category.parent = parent;
  category.record = {{"name", node.at("name")}, {"leaf", node.contains("films")}};
  const auto& fields = filmData_.at("fields");
  const auto& palette = filmData_.at("palette");
  for (const auto& row : node.value("films", json::array())) {
    json film = json::object();
    // A row is a bare array whose values take their names from fields by position; surplus values
    // or names are ignored.
    for (std::size_t i = 0; i < fields.size() && i < row.size(); ++i) film[fields[i].get<std::string>()] = row[i];
    const int number = static_cast<int>(films_.size()) + 1;
    film["id"] = filmIdBase + number;
    film["_type"] = "services::vod::product";
    film["cover_url"] = media("/img/posters/" + std::to_string(number) + ".png");
    film["is_adult"] = adult;
    // Turns the row's plain rating into an object. The right side is evaluated first, so it still
    // reads the text, or NR without one.
    film["rating"] = {{"mpaa_rating", film.value("rating", "NR")}};
    film["content"] = {{"source", clipFor(number)}, {"trailer", clipFor(number + 1)}};
    films_.push_back(std::move(film));
    // Appended together with the film, as writeArt looks the colours up by the film's index.
    filmPalette_.push_back(static_cast<int>(static_cast<std::size_t>(number) % palette.size()));
    category.products.push_back(number - 1);
  }
  // Kept aside because category is moved from on the next line.
  const int id = category.id;
  categories_.push_back(std::move(category));
  for (const auto& child : node.value("children", json::array())) addFilmCategory(child, id, adult);
}

void Catalogue::loadRadio(const json& data) {
  int categoryNumber = 0;
  const auto adult = data.value("adultStations", json::array());
  for (const auto& group : data.at("categories")) {
    Category category;
    category.id = radioCategoryBase + ++categoryNumber;
    category.service = radioService;
    category.record = {{"name", group.at("name")}, {"leaf", true}};
    for (const auto& station : group.at("stations")) {
      const int number = static_cast<int>(radio_.size()) + 1;
      radio_.push_back({{"id", radioIdBase + number},
                        {"_type", "services::internet_radio::product"},
                        {"name", station},
                        {"cover_url", media("/img/radio/" + std::to_string(number) + ".png")},
                        {"content", {{"source", media("/streams/radio/index.m3u8")}}},
                        {"is_adult", std::find(adult.begin(), adult.end(), station) != adult.end()}});
      // A position in radio_, not an id; readers choose between radio_ and films_ by the
      // category's service.
      category.products.push_back(number - 1);
    }
    categories_.push_back(std::move(category));
  }
}

json Catalogue::services() const {
  const std::string forever = "2099-12-31T23:59:59Z";
  const auto service = [&](int id, const char* name, const char* type) {
    return json{{"id", id}, {"_type", "service"}, {"name", name}, {"service_type", type}, {"expires_at", forever}};
  };
  json list =
      json::array({service(tvService, "Television", "TV"), service(vodService, "Films", "VOD"),
                   service(catchupService, "Catch-up", "Catchup Channel"), service(npvrService, "Recordings", "NPVR"),
                   service(radioService, "Radio", "Internet radio"), service(6, "Games", "Games")});
  return {{"_type", "collection"},    {"_name", "services"}, {"_total_entries", list.size()},
          {"_per_page", list.size()}, {"_page", 1},          {"_embedded", {{"services", list}}}};
}

json Catalogue::categoryRecord(const Category& category) const {
  json record = category.record;
  record["id"] = category.id;
  record["_type"] = category.service == radioService ? "services::internet_radio::category" : "services::vod::category";
  // Counts direct children alone: products plus the categories whose parent is this one.
  std::size_t count = category.products.size();
  for (const auto& other : categories_) count += other.parent == category.id;
  record["_total_entries"] = count;
  // A category's picture is the poster of its first film, or of its first sub-category's.
  const Category* source = &category;
  // Goes down through first children until a category has products. It ends because a child is
  // appended later than its parent, so there are no loops; a branch without products leaves the
  // record without cover_url.
  while (source->products.empty()) {
    const auto child =
        std::find_if(categories_.begin(), categories_.end(), [&](const Category& c) { return c.parent == source->id; });
    if (child == categories_.end()) break;
    source = &*child;
  }
  if (!source->products.empty()) {
    const auto& list = source->service == radioService ? radio_ : films_;
    record["cover_url"] = list[static_cast<std::size_t>(source->products.front())]["cover_url"];
  }
  return record;
}

// nullopt means a service without a list here or an unknown film or radio category; an empty list
// is a valid answer. Television ignores category and search, and a film or radio search covers the
// whole service, whatever the category.
std::optional<std::vector<json>> Catalogue::items(int serviceId, std::optional<int> categoryId,
                                                  const std::optional<std::string>& search, std::int64_t now) const {
  std::vector<json> out;
  if (serviceId == tvService) return channels_;
  if (serviceId == catchupService) {
    // A catch-up category stands for a channel: 303 - 300 + 1000 is channel 1003.
    if (categoryId) return catchupItems(*categoryId - catchupCategoryBase + channelIdBase, now);
    for (const auto& channel : channels_) {
      if (!channel["catchup"].get<bool>()) continue;
      const int index = channel["id"].get<int>() - channelIdBase;
      out.push_back({{"id", catchupCategoryBase + index},
                     {"_type", "services::catchup_event::category"},
                     {"name", channel["name"]},
                     {"cover_url", channel["cover_url"]},
                     {"leaf", true}});
    }
    return out;
  }
  if (serviceId != vodService && serviceId != radioService) return std::nullopt;
  const auto& products = serviceId == radioService ? radio_ : films_;
  if (search) {
    const std::string needle = fold(*search);
    for (const auto& product : products) {
      if (fold(product["name"].get<std::string>()).find(needle) != std::string::npos) out.push_back(product);
    }
    return out;
  }
  const int parent = categoryId.value_or(0);
  // One pass gathers both kinds of entry. A category precedes its children in categories_, so its
  // own products come out before its sub-categories.
  for (const auto& category : categories_) {
    if (category.service == serviceId && category.parent == parent) out.push_back(categoryRecord(category));
    if (category.id == parent && category.service == serviceId) {
      for (const int index : category.products) out.push_back(products[static_cast<std::size_t>(index)]);
    }
  }
  if (categoryId && out.empty()) {
    const bool known = std::any_of(categories_.begin(), categories_.end(),
                                   [&](const Category& c) { return c.id == *categoryId && c.service == serviceId; });
    if (!known) return std::nullopt;
  }
  return out;
}

std::vector<json> Catalogue::catchupItems(int channelId, std::int64_t now) const {
  std::vector<json> out;
  if (!hasChannel(channelId)) return out;
  // The range ends at now, so it can include the programme still running; the catchup_event test
  // below drops that one, and everything on channels without catch-up.
  auto past = programmes(channelId, now - catchupWindow, now, now);
  std::reverse(past.begin(), past.end());  // newest first
  for (const auto& programme : past) {
    json record = programmeJson(programme, now);
    if (!record.contains("catchup_event")) continue;
    out.push_back({{"id", programme.id},
                   {"_type", "services::catchup_event::product"},
                   {"name", programme.title},
                   {"description", programme.description},
                   {"channel_id", programme.channelId},
                   {"start_at", record["start_at"]},
                   {"end_at", record["end_at"]},
                   {"cover_url", channels_[static_cast<std::size_t>(channelId - channelIdBase - 1)]["cover_url"]},
                   {"content", record["catchup_event"]["content"]}});
  }
  return out;
}

// Tries channels, then films, then radio stations, by undoing the id: 5001 is index 0 in films_.
// An id that fits no list gives nullopt.
std::optional<json> Catalogue::product(int id) const {
  if (hasChannel(id)) return channels_[static_cast<std::size_t>(id - channelIdBase - 1)];
  const auto pick = [id](const std::vector<json>& list, int base) -> std::optional<json> {
    const int index = id - base - 1;
    if (index < 0 || index >= static_cast<int>(list.size())) return std::nullopt;
    return list[static_cast<std::size_t>(index)];
  };
  if (auto film = pick(films_, filmIdBase)) return film;
  return pick(radio_, radioIdBase);
}

// Changes lcn but neither id nor position. An unknown channel is ignored, and a number another
// channel has is accepted.
void Catalogue::renumberChannel(int channelId, int lcn) {
  if (hasChannel(channelId)) channels_[static_cast<std::size_t>(channelId - channelIdBase - 1)]["lcn"] = lcn;
}

bool Catalogue::hasChannel(int channelId) const {
  const int index = channelId - channelIdBase;
  return index >= 1 && index <= static_cast<int>(channels_.size());
}

// Builds one channel's day from midnight to midnight UTC, without gaps. The draws come in a fixed
// order from one generator, so an added, dropped or moved draw changes the rest of the day.
std::vector<Programme> Catalogue::day(int channelIndex, std::int64_t dayNumber) const {
  std::vector<Programme> out;
  const auto& genres = guideData_.at("genres");
  SplitMix random(static_cast<std::uint64_t>(dayNumber) * 1000003ull + static_cast<std::uint64_t>(channelIndex));
  const std::size_t ownGenre = static_cast<std::size_t>(channelIndex) % genres.size();
  const std::int64_t dayStart = dayNumber * secondsPerDay;
  const std::int64_t dayEnd = dayStart + secondsPerDay;
  std::int64_t at = dayStart;
  for (int k = 0; at < dayEnd; ++k) {
    // Draws 0 to 59 take the channel's own genre; the others pick among all genres, its own
    // included.
    const std::size_t genreIndex = random.below(100) < mainGenreShare ? ownGenre : random.below(genres.size());
    const auto& genre = genres[genreIndex];
    const auto& lengths = genre.at("lengths");
    // Lengths have to be above zero, or `at` would not move on.
    std::int64_t minutes = lengths[random.below(lengths.size())].get<int>();
    const std::int64_t remaining = (dayEnd - at) / secondsPerMinute;
    // The day ends on the hour: the last programmes stretch or shrink so that no gap is left.
    if (remaining - minutes < minProgrammeMinutes) {
      // With 100 minutes left and 95 drawn, the programme stretches to 100. With 185 left and 180
      // drawn it becomes 175, which leaves the last one the minimum of 10.
      minutes = remaining <= maxProgrammeMinutes ? remaining : remaining - minProgrammeMinutes;
    }
    const auto& titles = genre.at("titles");
    const auto& descriptions = genre.at("descriptions");
    const std::size_t titleIndex = random.below(titles.size());
    Programme programme;
    // Day 20000, channel 7 and k 12 give 20000007012. programme takes this apart again, so channel
    // index and k must each stay below 1000.
    programme.id = dayNumber * 1000000 + channelIndex * 1000 + k;
    programme.channelId = channelIdBase + channelIndex;
    programme.title = titles[titleIndex].get<std::string>();
    programme.description = descriptions[random.below(descriptions.size())].get<std::string>();
    programme.genre = genre.at("name").get<std::string>();
    programme.start = at;
    programme.end = at + minutes * secondsPerMinute;
    programme.recordable = genre.value("recordable", true);
    if (genre.value("series", false)) {
      // No day goes into this id, so a title keeps its series on a channel from day to day.
      programme.seriesUuid = "series-" + std::to_string(programme.channelId) + "-" + std::to_string(genreIndex) + "-" +
                             std::to_string(titleIndex);
      // Runs from 1 to 60: day 20000 and k 5 give 60005 % 60 + 1 = 6.
      const auto episode = (dayNumber * 3 + k) % 60 + 1;
      programme.description = "Episode " + std::to_string(episode) + ". " + programme.description;
    }
    out.push_back(std::move(programme));
    at += minutes * secondsPerMinute;
  }
  return out;
}

std::vector<Programme> Catalogue::programmes(int channelId, std::int64_t from, std::int64_t to,
                                             std::int64_t now) const {
  std::vector<Programme> out;
  if (!hasChannel(channelId) || to <= from) return out;
  const std::int64_t today = now / secondsPerDay;
  // Both ends are held to daysBack and daysAhead around now. Below, to - 1 keeps a range that ends
  // at midnight from opening the next day.
  const std::int64_t firstDay = std::max(from / secondsPerDay, today - daysBack);
  const std::int64_t lastDay = std::min((to - 1) / secondsPerDay, today + daysAhead);
  for (std::int64_t dayNumber = firstDay; dayNumber <= lastDay; ++dayNumber) {
    for (auto& programme : day(channelId - channelIdBase, dayNumber)) {
      // A programme already running at `from` is kept, one that ends exactly then is not. As days
      // end at midnight, the day before need not be searched.
      if (programme.start < to && from < programme.end) out.push_back(std::move(programme));
    }
  }
  return out;
}

// Undoes the id made in day: 20000007012 splits into day 20000, channel 7 and k 12. The day is
// rebuilt to find it, without the limits that programmes sets around now.
std::optional<Programme> Catalogue::programme(std::int64_t epgId) const {
  const std::int64_t dayNumber = epgId / 1000000;
  const int channelIndex = static_cast<int>(epgId / 1000 % 1000);
  const std::int64_t k = epgId % 1000;
  if (!hasChannel(channelIdBase + channelIndex)) return std::nullopt;
  auto list = day(channelIndex, dayNumber);
  if (k >= static_cast<std::int64_t>(list.size())) return std::nullopt;
  return list[static_cast<std::size_t>(k)];
}

json Catalogue::programmeJson(const Programme& programme, std::int64_t now) const {
  json record = {{"id", programme.id},           {"channel_id", programme.channelId},
                 {"title", programme.title},     {"description", programme.description},
                 {"genre", programme.genre},     {"start_at", iso(programme.start)},
                 {"end_at", iso(programme.end)}, {"recordable", programme.recordable}};
  if (!programme.seriesUuid.empty()) {
    record["series_uuid"] = programme.seriesUuid;
    record["episode_uuid"] = "episode-" + std::to_string(programme.id);
  }
  // The programme's channel has to exist, since its record is found by position.
  const auto& channel = channels_[static_cast<std::size_t>(programme.channelId - channelIdBase - 1)];
  const bool catchup = channel["catchup"].get<bool>();
  // On offer from the moment the programme ends until just before three days later.
  if (catchup && programme.end <= now && now < programme.end + catchupWindow) {
    record["catchup_event"] = {{"id", programme.id},
                               {"available_from", iso(programme.end)},
                               {"available_till", iso(programme.end + catchupWindow)},
                               {"content", {{"source", clipFor(static_cast<int>(programme.id % clipCount))}}}};
  }
  return record;
}

void Catalogue::writeArt(const std::filesystem::path& templates, const std::filesystem::path& out) const {
  const std::string logo = readText(templates / "logo.svg");
  const std::string poster = readText(templates / "poster.svg");
  const auto& palette = channelData_.at("palette");
  const auto& shapes = channelData_.at("shapes");
  const auto write = [](const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  };
  const auto drawLogo = [&](std::size_t index, const std::string& name, const std::string& number) {
    const auto& colours = palette[index % palette.size()];
    // The shape changes once the palette has been gone through: with 8 colours, index 9 has colour
    // 1 and shape 1.
    std::string shape = shapes[index / palette.size() % shapes.size()].get<std::string>();
    // Marks for @BG@ inside the shape are filled before it goes into the logo.
    std::string svg = replaceAll(logo, "@SHAPE@", replaceAll(shape, "@BG@", colours[0].get<std::string>()));
    const std::string text = initials(name);
    svg = replaceAll(svg, "@FG@", colours[1].get<std::string>());
    svg = replaceAll(svg, "@SIZE@", codePoints(text) > 2 ? "76" : "96");
    svg = replaceAll(svg, "@TEXT@", xmlEscape(text));
    return replaceAll(svg, "@NUMBER@", number);
  };
  // A few channels have a wide banner with their whole name instead of a square mark, as operators'
  // logos come in any shape.
  const std::string banner = readText(templates / "banner.svg");
  const auto& banners = channelData_.at("bannerLogos");
  const auto drawBanner = [&](std::size_t index, const std::string& name) {
    const auto& colours = palette[index % palette.size()];
    std::string svg = replaceAll(banner, "@BG@", colours[0].get<std::string>());
    svg = replaceAll(svg, "@FG@", colours[1].get<std::string>());
    svg = replaceAll(svg, "@SIZE@", codePoints(name) > 12 ? "36" : "44");
    svg = replaceAll(svg, "@TEXT@", xmlEscape(name));
    return replaceAll(svg, "@NUMBER@", std::to_string(index));
  };
  // Logos for the largest channel list, so that any --channels finds its pictures.
  const auto& names = channelData_.at("names");
  for (std::size_t index = 1; index <= static_cast<std::size_t>(maxChannels); ++index) {
    // Names repeat as in loadChannels but without the round number, so channels that share a name
    // share their initials, and the number sets them apart.
    const std::string name = names[(index - 1) % names.size()].get<std::string>();
    const bool isBanner = std::find(banners.begin(), banners.end(), index) != banners.end();
    write(out / "logos" / (std::to_string(index) + ".svg"),
          isBanner ? drawBanner(index, name) : drawLogo(index, name, std::to_string(index)));
  }
  for (std::size_t index = 1; index <= radio_.size(); ++index) {
    write(out / "radio" / (std::to_string(index) + ".svg"),
          drawLogo(index * 7 + 3, radio_[index - 1]["name"].get<std::string>(), "FM"));
  }
  const auto& posterPalette = filmData_.at("palette");
  for (std::size_t index = 1; index <= films_.size(); ++index) {
    const auto& film = films_[index - 1];
    const auto& colours = posterPalette[static_cast<std::size_t>(filmPalette_[index - 1])];
    // Seeded by the film's number, so a poster comes out alike on every run; each placeholder
    // below takes one draw, in this order.
    SplitMix random(index * 7919);
    const auto lines = wrap(film["name"].get<std::string>(), 15);
    std::string svg = replaceAll(poster, "@A@", colours[0].get<std::string>());
    svg = replaceAll(svg, "@B@", colours[1].get<std::string>());
    svg = replaceAll(svg, "@CX@", std::to_string(60 + random.below(280)));
    svg = replaceAll(svg, "@CY@", std::to_string(80 + random.below(200)));
    svg = replaceAll(svg, "@R@", std::to_string(90 + random.below(110)));
    svg = replaceAll(svg, "@CX2@", std::to_string(random.below(400)));
    svg = replaceAll(svg, "@CY2@", std::to_string(200 + random.below(200)));
    svg = replaceAll(svg, "@R2@", std::to_string(60 + random.below(90)));
    // A short title has empty later lines, which still replace their marks.
    svg = replaceAll(svg, "@LINE1@", xmlEscape(lines[0]));
    svg = replaceAll(svg, "@LINE2@", xmlEscape(lines[1]));
    svg = replaceAll(svg, "@LINE3@", xmlEscape(lines[2]));
    svg = replaceAll(svg, "@YEAR@", std::to_string(film.value("year", 2020)));
    svg = replaceAll(svg, "@RATING@", film["rating"].value("mpaa_rating", "NR"));
    write(out / "posters" / (std::to_string(index) + ".svg"), svg);
  }
}

}  // namespace ostrel::demo
