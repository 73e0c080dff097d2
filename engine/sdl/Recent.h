// The latest values by key, up to a number of them: keeping one more drops the least recently used.
#pragma once

#include <cstddef>
#include <iterator>
#include <list>
#include <map>
#include <utility>

namespace engine::sdl {

template <class Key, class Value>
class Recent {
 public:
  explicit Recent(size_t capacity) : capacity_(capacity) {}

  // The value kept for the key, now the most recently used; null when there is none.
  Value* Find(const Key& key) {
    const auto it = at_.find(key);
    if (it == at_.end()) return nullptr;
    order_.splice(order_.begin(), order_, it->second);
    return &it->second->second;
  }
  Value& Keep(const Key& key, Value value) {
    if (Value* kept = Find(key)) return *kept = std::move(value);
    if (order_.size() >= capacity_ && !order_.empty()) {
      at_.erase(order_.back().first);
      order_.pop_back();
    }
    order_.emplace_front(key, std::move(value));
    at_.emplace(key, order_.begin());
    return order_.front().second;
  }
  void Clear() {
    at_.clear();
    order_.clear();
  }
  size_t size() const { return order_.size(); }

 private:
  size_t capacity_;
  std::list<std::pair<Key, Value>> order_;  // most recently used first
  std::map<Key, typename std::list<std::pair<Key, Value>>::iterator> at_;
};

}  // namespace engine::sdl
