#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace m27 {

// A least-recently-used cache of shared values (Value may be const) with a
// cost budget, for keys that are small non-negative integers below a fixed
// count (a mesh's cell, a mesh and road group). Each entry has a cost (bytes,
// or 1 to count entries); inserting past the budget drops the entries used
// longest ago. A value handed out stays alive for its holder after it leaves
// the cache. Not thread-safe: the map is drawn on one thread.
//
// A redraw of a wide view asks for tens of thousands of entries in a row, so
// finding one must not chase pointers: the key indexes a table of slots, the
// entries lie side by side, and a use only stamps its entry. The order of
// use is worked out when something must be dropped, from a queue of the
// entries sorted by stamp; an entry used or replaced since the queue was
// made is newer than every entry still in it and is skipped, so that what is
// dropped is exactly what an ordered list would drop.
template <typename Value> class LruCache {
public:
    LruCache(std::size_t keyCount, std::size_t budget) : keyCount_(keyCount), budget_(budget) {}

    // Whether `key` can be cached at all (below the key count).
    bool accepts(std::size_t key) const { return key < keyCount_; }

    // The cached value, or null; marks it as just used.
    Value* find(std::size_t key) {
        Entry* entry = use(key);
        return entry ? entry->value.get() : nullptr;
    }
    std::shared_ptr<Value> findShared(std::size_t key) {
        Entry* entry = use(key);
        return entry ? entry->value : nullptr;
    }

    // The cached value, or null, leaving the order as it is.
    const Value* peek(std::size_t key) const {
        const Entry* entry = entryOf(key);
        return entry ? entry->value.get() : nullptr;
    }

    // Whether the key is cached, leaving the order as it is.
    bool contains(std::size_t key) const { return entryOf(key) != nullptr; }

    // Stores the value (replacing one under the same key) and trims the
    // cache to its budget; the newest entry stays even when it alone is
    // over the budget. A key the cache does not accept is not stored.
    void insert(std::size_t key, std::shared_ptr<Value> value, std::size_t cost) {
        if (!accepts(key))
            return;
        erase(key);
        if (slots_.empty())
            slots_.assign(keyCount_, kNoEntry);
        slots_[key] = std::uint32_t(entries_.size());
        entries_.push_back(Entry{key, std::move(value), cost, ++clock_});
        used_ += cost;
        trim();
    }

    void erase(std::size_t key) {
        if (!contains(key))
            return;
        const std::uint32_t at = slots_[key];
        used_ -= entries_[at].cost;
        slots_[key] = kNoEntry;
        // The last entry takes the freed place, so that entries stay side by side.
        if (at + 1 != entries_.size()) {
            entries_[at] = std::move(entries_.back());
            slots_[entries_[at].key] = at;
        }
        entries_.pop_back();
    }

    void clear() {
        slots_.clear();
        entries_.clear();
        queue_.clear();
        queueNext_ = 0;
        used_ = 0;
    }

    std::size_t size() const { return entries_.size(); }
    std::size_t used() const { return used_; }
    std::size_t budget() const { return budget_; }
    void setBudget(std::size_t budget) {
        budget_ = budget;
        trim();
    }

private:
    static constexpr std::uint32_t kNoEntry = UINT32_MAX;

    struct Entry {
        std::size_t key;
        std::shared_ptr<Value> value;
        std::size_t cost;
        std::uint64_t stamp; // the clock at its last use
    };

    const Entry* entryOf(std::size_t key) const {
        if (key >= slots_.size() || slots_[key] == kNoEntry)
            return nullptr;
        return &entries_[slots_[key]];
    }
    // The entry of `key`, stamped as just used; null when there is none.
    Entry* use(std::size_t key) {
        Entry* entry = const_cast<Entry*>(entryOf(key));
        if (entry)
            entry->stamp = ++clock_;
        return entry;
    }

    void trim() {
        while (used_ > budget_ && entries_.size() > 1)
            erase(oldestKey());
    }

    // The key of the entry used longest ago; there are at least two entries.
    std::size_t oldestKey() {
        for (;;) {
            if (queueNext_ == queue_.size()) {
                queue_.clear();
                queueNext_ = 0;
                for (const Entry& e : entries_)
                    queue_.emplace_back(e.stamp, e.key);
                std::sort(queue_.begin(), queue_.end());
            }
            const auto [stamp, key] = queue_[queueNext_++];
            const Entry* entry = entryOf(key);
            if (entry && entry->stamp == stamp)
                return key;
        }
    }

    std::size_t keyCount_;
    std::size_t budget_;
    std::size_t used_ = 0;
    std::uint64_t clock_ = 0;
    std::vector<std::uint32_t> slots_; // by key: the index in entries_, made at the first insert
    std::vector<Entry> entries_;
    // Entries by stamp, oldest first, as they were when the queue was made.
    std::vector<std::pair<std::uint64_t, std::size_t>> queue_;
    std::size_t queueNext_ = 0;
};

} // namespace m27
