#include "helpers/Url.h"

#include "helpers/Percent.h"

namespace ostrel {

Url::Url(std::string_view base) {
  const auto mark = base.find('?');
  path_ = std::string(base.substr(0, mark));
  if (mark != std::string_view::npos) query_ = std::string(base.substr(mark + 1));
}

Url Url::api(std::string_view path) {
  Url url(path);
  url.api_ = true;
  return url;
}

Url& Url::path(std::string_view segment) {
  if (path_.empty() || path_.back() != '/') path_ += '/';
  path_ += percent::encode(segment);
  return *this;
}

Url& Url::query(std::string_view key, std::string_view value) {
  if (!query_.empty()) query_ += '&';
  query_.append(key);
  query_ += '=';
  query_ += percent::encode(value);
  return *this;
}

std::string Url::str() const { return query_.empty() ? path_ : path_ + '?' + query_; }

std::string Url::resolve(std::string_view apiBase) const {
  if (!api_) return str();
  if (!apiBase.empty() && apiBase.back() == '/' && !path_.empty() && path_.front() == '/') apiBase.remove_suffix(1);
  return std::string(apiBase) + str();
}

}  // namespace ostrel
