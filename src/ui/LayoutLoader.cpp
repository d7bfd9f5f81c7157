/*
 * Turns a layout path into a widget tree. find takes the parsed file from the cache or reads it,
 * loadFromData chooses the factory by the node's "klass", and buildChildren calls loadFromData
 * again for each child, so a tree is built depth first. A node that cannot be built comes back as
 * null; its parent skips it and goes on with the siblings.
 */
#include "ui/LayoutLoader.h"

#include <utility>
#include <vector>

#include "helpers/Json.h"
#include "helpers/Log.h"

namespace ostrel {
namespace {

// Not owned: setCurrent stores the bare pointer, and the loader's destructor clears it.
LayoutLoader* currentLoader = nullptr;
constexpr std::string_view kPhone = "phone";
constexpr std::string_view kTablet = "tablet";

std::string filePath(std::string_view profile, std::string_view path) {
  return "layouts/" + std::string(profile) + "/" + std::string(path) + ".json";
}

std::optional<Link> linkOf(std::string_view name) {
  if (name == "x") return Link::X;
  if (name == "y") return Link::Y;
  if (name == "color") return Link::Color;
  if (name == "location") return Link::Location;
  if (name == "transform") return Link::Transform;
  return std::nullopt;
}

void report(std::string_view path, std::string_view what) {
  Log::error("layout " + std::string(path) + ": " + std::string(what));
}

// The node's options with the caller's over them.
nlohmann::json merged(const nlohmann::json& node, const Record& options) {
  // Merging is by top-level key and nested objects are replaced whole: {"a": 1, "b": {"c": 2}}
  // under a caller's {"b": {"d": 3}} gives {"a": 1, "b": {"d": 3}}.
  auto out = nlohmann::json::object();
  if (const auto it = node.find("layout"); it != node.end() && it->is_object()) out = *it;
  if (const auto* caller = options.json(); caller && caller->is_object()) {
    for (const auto& [key, value] : caller->items()) out[key] = value;
  }
  return out;
}

// Nothing and an empty list are different answers: nothing when the node has no "attrLinks" array,
// an empty list when the array is empty or holds no known name. Unknown names are reported and
// left out, and the others keep their order.
std::optional<std::vector<Link>> linksOf(const nlohmann::json& child, std::string_view path) {
  const auto layout = child.find("layout");
  if (layout == child.end() || !layout->is_object()) return std::nullopt;
  const auto links = layout->find("attrLinks");
  if (links == layout->end() || !links->is_array()) return std::nullopt;
  std::vector<Link> out;
  for (const auto& name : *links) {
    const auto link = name.is_string() ? linkOf(name.get<std::string>()) : std::nullopt;
    if (link) {
      out.push_back(*link);
    } else {
      report(path, "unknown attribute link " + name.dump());
    }
  }
  return out;
}

}  // namespace

LayoutLoader::LayoutLoader(const PackageFiles& package, std::string profile)
    : package_(package), profile_(std::move(profile)) {}

LayoutLoader::~LayoutLoader() {
  // Checked so that destroying an older loader does not unset a newer one that has become current.
  if (currentLoader == this) currentLoader = nullptr;
}

LayoutLoader* LayoutLoader::current() { return currentLoader; }

void LayoutLoader::setCurrent(LayoutLoader* loader) { currentLoader = loader; }

void LayoutLoader::registerClass(std::string name, Factory factory) {
  factories_[std::move(name)] = std::move(factory);
}

// "Button" with the variant "SideBarButton" becomes "Button/SideBarButton", which the tablet
// profile reads from layouts/tablet/Button/SideBarButton.json.
WidgetPtr LayoutLoader::loadFromJson(std::string_view className, std::optional<std::string_view> variant,
                                     const Record& options) {
  std::string path(className);
  if (variant) {
    path += '/';
    path.append(*variant);
  }
  return loadFromJsonFile(path, options);
}

std::optional<std::string> LayoutLoader::read(std::string_view path) const {
  if (auto text = package_.read(filePath(profile_, path))) return text;
  // The fallback is decided file by file, so a phone profile needs to hold only the layouts that
  // differ from the tablet's.
  if (profile_ != kPhone) return std::nullopt;
  Log::info("LAYOUT FILE FOR PHONE NOT FOUND - FALLING BACK TO TABLET LAYOUT");
  return package_.read(filePath(kTablet, path));
}

// The returned pointer stays valid while other layouts are loaded, because a std::map does not
// move its entries on insertion. Failures are not cached, so a missing file is looked for and
// reported again at the next request.
const nlohmann::json* LayoutLoader::find(std::string_view path) {
  if (const auto it = layouts_.find(path); it != layouts_.end()) return &it->second;
  const auto text = read(path);
  if (!text) {
    report(path, "LAYOUT FILE NOT FOUND");
    return nullptr;
  }
  auto node = Json::parse(*text);
  if (!node) {
    report(path, "LAYOUT FILE CONTENT MALFORMED");
    return nullptr;
  }
  return &layouts_.emplace(std::string(path), std::move(*node)).first->second;
}

WidgetPtr LayoutLoader::loadFromJsonFile(std::string_view path, const Record& options, bool omitChildren) {
  const auto* node = find(path);
  return node ? loadFromData(*node, options, omitChildren, path) : nullptr;
}

WidgetPtr LayoutLoader::loadFromJsonString(std::string_view text, const Record& options, bool omitChildren) {
  const auto node = Json::parse(text);
  return node ? loadFromData(*node, options, omitChildren) : nullptr;
}

WidgetPtr LayoutLoader::loadFromData(const nlohmann::json& node, const Record& options, bool omitChildren,
                                     std::string_view path) {
  if (!node.is_object()) {
    report(path, "a node is not an object");
    return nullptr;
  }
  const auto klass = Record(node).text("klass");
  // Gives no report here, as buildChildren names this case itself.
  if (!klass) return nullptr;
  const auto factory = factories_.find(*klass);
  if (factory == factories_.end()) {
    report(path, "unknown class " + *klass);
    return nullptr;
  }
  const auto widgetOptions = merged(node, options);
  auto widget = factory->second(Record(widgetOptions));
  // Children come from the file's node, not from the merged options, so a caller cannot replace
  // them through its options.
  if (widget && !omitChildren) buildChildren(*widget, node, path);
  return widget;
}

void LayoutLoader::buildChildren(Widget& widget, const nlohmann::json& node, std::string_view path) {
  const auto children = node.find("children");
  if (children == node.end() || !children->is_array()) return;
  for (const auto& childNode : *children) {
    // Children get empty caller options: what the caller passed applies to the top node alone.
    auto child = loadFromData(childNode, {}, false, path);
    if (!child) {
      if (childNode.is_object() && !childNode.contains("klass")) report(path, "a child has no class");
      continue;
    }
    // By now the child has its own children. Its links come from inside "layout", whereas
    // "exposeAs" is read from the node itself.
    child->attachTo(widget, 0, 0, linksOf(childNode, path));
    if (const auto name = Record(childNode).text("exposeAs")) widget.expose(*name, child);
  }
}

}  // namespace ostrel
