#pragma once
// Text helpers: type strings to builder names, splitting at a separator, plurals and numbers
// written the way users and servers read them.

#include <string>
#include <string_view>
#include <vector>

namespace ostrel::str {

// `text` + "s" unless `count` is 1.
[[nodiscard]] std::string pluralize(std::string_view text, double count);

// The method name made from a middleware type string: "services::internet_radio::category" gives
// "servicesInternetRadioCategory", "favorites::addList" gives "favoritesAddlist", "TV" gives "tv".
// Every run of ASCII letters and digits that starts with a letter is capitalised with the rest
// lowered, ASCII punctuation goes, the first character is lowered and white space goes, in that
// order (so a leading blank leaves the first letter in upper case).
[[nodiscard]] std::string camelize(std::string_view text);

// The pieces between occurrences of `separator`. An empty piece at the very start or the very end
// is left out; empty pieces between two separators stay. The empty text gives no piece.
[[nodiscard]] std::vector<std::string> split(std::string_view text, std::string_view separator);

// Every occurrence of `from` replaced by `to`, taken literally.
[[nodiscard]] std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);

// Every run of white space (blanks, tabs, line and page breaks) as one `replacement`: "ann \t lee"
// with "%20" gives "ann%20lee".
[[nodiscard]] std::string collapseWhiteSpace(std::string_view text, std::string_view replacement);

// A number in decimal: whole numbers without a fraction or exponent ("20", "-3"), others with up to
// 15 significant digits ("0.5").
[[nodiscard]] std::string formatNumber(double value);

}  // namespace ostrel::str
