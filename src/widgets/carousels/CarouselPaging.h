#pragma once
// The paging rule of every list bound to a node: a list holds the pages it has shown, ten entries a
// page, and asks its node for the next page when the selection comes within a given distance of the
// last entry it holds.

namespace ostrel {

class CarouselBase;

class CarouselPaging {
public:
  static constexpr int kPageLength = 10;

  // Moves the node's cursor to the page after what the carousel holds when `index` has come within
  // `downloadOffset` entries of its end and the node has more. A page that the node had loaded
  // already is handed to the carousel here; one that it loads now reaches the carousel as the
  // node's notice.
  static void getNextPage(CarouselBase& carousel, int index, int downloadOffset);
};

}  // namespace ostrel
