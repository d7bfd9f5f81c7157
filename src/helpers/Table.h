#pragma once
// List helpers whose exact results callers rely on. Most table mechanics are the standard
// algorithms; what is here is what they do not give.

#include <cstddef>
#include <functional>
#include <iterator>
#include <utility>

namespace ostrel {

// Sorts [first, last) in place with the first element of each range as pivot, and places elements
// exactly as the channel and programme lists expect: the elements that compare true against the pivot
// (`compare(element, pivot)`) end before it in the order they were met, so under an "at most"
// comparison an element equal to the pivot lands before it. The default comparison is "at most".
//
// `compare` must be "less" or "at most" of an ordering. A range that is already in order is
// recognised in one pass and left alone; recursion goes into the smaller side only, so even a long
// list in reverse order cannot exhaust the stack.
template <std::random_access_iterator It, class Compare = std::less_equal<>>
void quicksort(It first, It last, Compare compare = {}) {
  while (last - first >= 2) {
    // Under such a comparison, no neighbour comparing true means no element compares true against
    // any pivot: every partition below would move nothing.
    bool ordered = true;
    for (It i = first + 1; i != last; ++i) {
      if (compare(*i, *(i - 1))) {
        ordered = false;
        break;
      }
    }
    if (ordered) return;

    It p = first;
    for (It i = first + 1; i != last; ++i) {
      if (!compare(*i, *p)) continue;
      auto aside = std::move(*(p + 1));
      *(p + 1) = std::move(*p);
      if (i == p + 1) {
        *p = std::move(aside);
      } else {
        *p = std::move(*i);
        *i = std::move(aside);
      }
      ++p;
    }
    if (p - first < last - (p + 1)) {
      quicksort(first, p, compare);
      first = p + 1;
    } else {
      quicksort(p + 1, last, compare);
      last = p;
    }
  }
}

template <class Container, class Compare = std::less_equal<>>
void quicksort(Container& list, Compare compare = {}) {
  quicksort(std::begin(list), std::end(list), std::move(compare));
}

}  // namespace ostrel
