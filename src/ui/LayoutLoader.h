#pragma once
// Builds widget trees from layout files: each file names the class to build, its options and its
// children, and exposes chosen children to their parent under a name. Files are found under
// "layouts/<profile>/", a phone falling back to the tablet's, and each is parsed once for the run.
//
// Classes are found by the names that layout files use; every class a file names is registered
// before the file is loaded. A faulty layout (a file that is missing or does not parse, an unknown
// class, a node that is not an object) is reported with its path and builds nothing there.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "helpers/Record.h"
#include "platform/PackageFiles.h"
#include "ui/Widget.h"

namespace ostrel {

class LayoutLoader {
public:
  using Factory = std::function<WidgetPtr(const Record& options)>;

  LayoutLoader(const PackageFiles& package, std::string profile);
  LayoutLoader(const LayoutLoader&) = delete;
  LayoutLoader& operator=(const LayoutLoader&) = delete;
  ~LayoutLoader();

  [[nodiscard]] static LayoutLoader* current();
  static void setCurrent(LayoutLoader* loader);

  void registerClass(std::string name, Factory factory);
  template <class T>
  void registerClass(std::string name) {
    registerClass(std::move(name), [](const Record& options) -> WidgetPtr { return Widget::create<T>(options); });
  }
  [[nodiscard]] bool knows(std::string_view name) const { return factories_.contains(name); }

  // The layout of a class ("Button") or of one of its variants ("Button", "SideBarButton"), with the
  // caller's options over the file's top node; null when the file is faulty.
  WidgetPtr loadFromJson(std::string_view className, std::optional<std::string_view> variant = std::nullopt,
                         const Record& options = {});
  template <class T>
  std::shared_ptr<T> load(std::string_view className, std::optional<std::string_view> variant = std::nullopt,
                          const Record& options = {}) {
    return std::dynamic_pointer_cast<T>(loadFromJson(className, variant, options));
  }

  // A path without profile folder and extension, such as "PopUpWindow/Confirm".
  WidgetPtr loadFromJsonFile(std::string_view path, const Record& options = {}, bool omitChildren = false);
  // A parsed node; `path` names it in reports.
  WidgetPtr loadFromData(const nlohmann::json& node, const Record& options, bool omitChildren,
                         std::string_view path = "(data)");
  WidgetPtr loadFromJsonString(std::string_view text, const Record& options = {}, bool omitChildren = false);

private:
  const nlohmann::json* find(std::string_view path);
  std::optional<std::string> read(std::string_view path) const;
  void buildChildren(Widget& widget, const nlohmann::json& node, std::string_view path);

  const PackageFiles& package_;
  std::string profile_;
  std::map<std::string, Factory, std::less<>> factories_;
  std::map<std::string, nlohmann::json, std::less<>> layouts_;
};

}  // namespace ostrel
