// A lightweight range over one of the scene's look-up indices: iterates the index in place,
// skipping entries that do not count (hidden objects, removed components), without copying.
#pragma once

#include <cstddef>
#include <iterator>
#include <vector>

namespace engine {

/// Entries of `Stored` pointers, read as `Out`, for which `Keep{}(entry)` holds. The view
/// reads the scene's index itself: it is valid until objects or components are created or
/// removed; copy it with toVector() to create or remove while walking it.
template <class Out, class Stored, class Keep>
class IndexView {
 public:
  class iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Out;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Out;

    iterator() = default;
    iterator(const Stored* at, const Stored* end) : at_(at), end_(end) { skip(); }
    Out operator*() const { return static_cast<Out>(*at_); }
    iterator& operator++() {
      ++at_;
      skip();
      return *this;
    }
    iterator operator++(int) {
      iterator before = *this;
      ++*this;
      return before;
    }
    friend bool operator==(const iterator& a, const iterator& b) { return a.at_ == b.at_; }

   private:
    void skip() {
      while (at_ != end_ && !Keep{}(*at_)) ++at_;
    }
    const Stored* at_ = nullptr;
    const Stored* end_ = nullptr;
  };

  IndexView() = default;
  explicit IndexView(const std::vector<Stored>* index) {
    if (index && !index->empty()) {
      first_ = index->data();
      last_ = first_ + index->size();
    }
  }

  iterator begin() const { return iterator(first_, last_); }
  iterator end() const { return iterator(last_, last_); }
  bool empty() const { return begin() == end(); }
  /// Counts the entries (walks the index).
  std::size_t size() const { return static_cast<std::size_t>(std::distance(begin(), end())); }
  /// The first entry, or nullptr.
  Out front() const { return empty() ? nullptr : *begin(); }
  std::vector<Out> toVector() const { return std::vector<Out>(begin(), end()); }

 private:
  const Stored* first_ = nullptr;
  const Stored* last_ = nullptr;
};

}  // namespace engine
