#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <unordered_map>
#include <utility>

namespace m27 {

// A least-recently-used cache of shared values (Value may be const) with a cost budget. Each
// entry has a cost (bytes, or 1 to count entries); inserting past the budget
// drops the entries used longest ago. A value handed out stays alive for its
// holder after it leaves the cache. Not thread-safe: the map is drawn on one
// thread.
template <typename Key, typename Value, typename Hash = std::hash<Key>> class LruCache {
public:
    explicit LruCache(std::size_t budget) : budget_(budget) {}

    std::shared_ptr<Value> find(const Key& key) {
        auto it = index_.find(key);
        if (it == index_.end())
            return nullptr;
        order_.splice(order_.begin(), order_, it->second);
        return it->second->value;
    }

    // Whether the key is cached, leaving the order as it is.
    bool contains(const Key& key) const { return index_.count(key) != 0; }

    // Stores the value (replacing one under the same key) and trims the
    // cache to its budget; the newest entry stays even when it alone is
    // over the budget.
    void insert(const Key& key, std::shared_ptr<Value> value, std::size_t cost) {
        erase(key);
        order_.push_front(Entry{key, std::move(value), cost});
        index_.emplace(key, order_.begin());
        used_ += cost;
        trim();
    }

    void erase(const Key& key) {
        auto it = index_.find(key);
        if (it == index_.end())
            return;
        used_ -= it->second->cost;
        order_.erase(it->second);
        index_.erase(it);
    }

    void clear() {
        order_.clear();
        index_.clear();
        used_ = 0;
    }

    std::size_t size() const { return order_.size(); }
    std::size_t used() const { return used_; }
    std::size_t budget() const { return budget_; }
    void setBudget(std::size_t budget) {
        budget_ = budget;
        trim();
    }

private:
    void trim() {
        while (used_ > budget_ && order_.size() > 1) {
            Entry& last = order_.back();
            used_ -= last.cost;
            index_.erase(last.key);
            order_.pop_back();
        }
    }

    struct Entry {
        Key key;
        std::shared_ptr<Value> value;
        std::size_t cost;
    };
    std::size_t budget_;
    std::size_t used_ = 0;
    std::list<Entry> order_; // most recent first
    std::unordered_map<Key, typename std::list<Entry>::iterator, Hash> index_;
};

} // namespace m27
