// A set of the 91 cells, numbered in grid order (x outer, y inner), as a two-word bitset.
#pragma once

#include <bit>
#include <cstdint>

namespace board {

struct CellMask {
  std::uint64_t w[2] = {0, 0};

  void Set(int i) { w[i >> 6] |= std::uint64_t{1} << (i & 63); }
  bool Test(int i) const { return (w[i >> 6] >> (i & 63)) & 1u; }
  bool Any() const { return (w[0] | w[1]) != 0; }
  int Count() const { return std::popcount(w[0]) + std::popcount(w[1]); }
  // The lowest cell in the set; the set must not be empty.
  int First() const { return w[0] ? std::countr_zero(w[0]) : 64 + std::countr_zero(w[1]); }
  CellMask Without(const CellMask& o) const { return {{w[0] & ~o.w[0], w[1] & ~o.w[1]}}; }

  CellMask& operator|=(const CellMask& o) {
    w[0] |= o.w[0];
    w[1] |= o.w[1];
    return *this;
  }
  friend CellMask operator&(const CellMask& a, const CellMask& b) { return {{a.w[0] & b.w[0], a.w[1] & b.w[1]}}; }
  friend CellMask operator|(const CellMask& a, const CellMask& b) { return {{a.w[0] | b.w[0], a.w[1] | b.w[1]}}; }

  template <class F>
  void ForEach(F&& f) const {
    for (int word = 0; word < 2; ++word)
      for (std::uint64_t bits = w[word]; bits; bits &= bits - 1) f(word * 64 + std::countr_zero(bits));
  }
};

}  // namespace board
