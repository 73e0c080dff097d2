// The latest values by key, up to a capacity: keeping one more drops the least recently used until the kept ones
// fit. Each value weighs 1 unless a weight is given (bytes, say); the latest value is kept whatever it weighs.
#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <list>
#include <map>
#include <utility>

namespace engine::sdl {

template <class Key, class Value>
class Recent {
 public:
  explicit Recent(size_t capacity, std::function<size_t(const Value&)> weight = {})
      : capacity_(capacity), weight_(std::move(weight)) {}

  // The value kept for the key, now the most recently used; null when there is none.
  Value* Find(const Key& key) {
    const auto it = at_.find(key);
    if (it == at_.end()) return nullptr;
    order_.splice(order_.begin(), order_, it->second);
    return &it->second->second;
  }
  Value& Keep(const Key& key, Value value) {
    if (const auto it = at_.find(key); it != at_.end()) Drop(it->second);
    total_ += Weigh(value);
    order_.emplace_front(key, std::move(value));
    at_.emplace(key, order_.begin());
    while (total_ > capacity_ && order_.size() > 1) Drop(std::prev(order_.end()));
    return order_.front().second;
  }
  void Clear() {
    at_.clear();
    order_.clear();
    total_ = 0;
  }
  size_t size() const { return order_.size(); }
  size_t weight() const { return total_; }

 private:
  using Order = std::list<std::pair<Key, Value>>;
  size_t Weigh(const Value& value) const { return weight_ ? weight_(value) : 1; }
  void Drop(typename Order::iterator it) {
    total_ -= Weigh(it->second);
    at_.erase(it->first);
    order_.erase(it);
  }

  size_t capacity_;
  std::function<size_t(const Value&)> weight_;
  size_t total_ = 0;
  Order order_;  // most recently used first
  std::map<Key, typename Order::iterator> at_;
};

}  // namespace engine::sdl
