/*
 * Checks LruCache against a slow but plain model and then at its edges. The first test sends the
 * same random finds, inserts, erases and budget changes to both and compares size, total cost and
 * the keys held after each step, so a wrong eviction shows at the step that caused it. The second
 * covers what the random run does not reach: keys out of range, an entry dearer than the whole
 * budget, and values still held after eviction.
 */
#include "map/lru_cache.h"

#include <gtest/gtest.h>
#include <list>
#include <random>

namespace m27 {
namespace {

// The least-recently-used rule written the plain way: an ordered list,
// most recent first.
class ListLru {
public:
    explicit ListLru(std::size_t budget) : budget_(budget) {}
    bool find(std::size_t key) {
        for (auto it = order_.begin(); it != order_.end(); ++it) {
            if (it->key == key) {
                // The node is relinked at the front, not copied, so a hit changes only the
                // eviction order.
                order_.splice(order_.begin(), order_, it);
                return true;
            }
        }
        return false;
    }
    void insert(std::size_t key, int value, std::size_t cost) {
        // An old entry under this key goes first, cost included; otherwise the key would be listed
        // twice and counted twice in used_.
        erase(key);
        order_.push_front({key, value, cost});
        used_ += cost;
        trim();
    }
    void erase(std::size_t key) {
        for (auto it = order_.begin(); it != order_.end(); ++it) {
            if (it->key == key) {
                used_ -= it->cost;
                order_.erase(it);
                return;
            }
        }
    }
    void setBudget(std::size_t budget) {
        budget_ = budget;
        trim();
    }
    // Leaves the order alone, unlike find(), so the test can ask for every key after each step
    // without changing what is evicted next. -1 means absent, which works because the stored
    // values are step numbers from 0 up.
    int valueOf(std::size_t key) const {
        for (const Entry& e : order_)
            if (e.key == key)
                return e.value;
        return -1;
    }
    std::size_t size() const { return order_.size(); }
    std::size_t used() const { return used_; }

private:
    void trim() {
        // The last entry stays whatever it costs. With budget 12 and three entries of cost 4,
        // inserting one of cost 3 makes 15, so the oldest goes and 11 remain.
        while (used_ > budget_ && order_.size() > 1) {
            used_ -= order_.back().cost;
            order_.pop_back();
        }
    }
    struct Entry {
        std::size_t key;
        int value;
        std::size_t cost;
    };
    std::list<Entry> order_;
    std::size_t budget_;
    std::size_t used_ = 0;
};

TEST(LruCache, DropsExactlyWhatAnOrderedListWouldDrop) {
    constexpr std::size_t kKeys = 40;
    LruCache<int> cache(kKeys, 12);
    ListLru model(12);
    // The fixed seed repeats the same sequence on each run, so a reported step can be reproduced.
    std::mt19937 random(7);
    for (int step = 0; step < 20000; ++step) {
        const std::size_t key = random() % kKeys;
        switch (random() % 10) {
        case 0:
        case 1:
        case 2:
        case 3: {
            const int* found = cache.find(key);
            // The model's find() must run on a hit as well, since it moves the key to the front
            // there too.
            ASSERT_EQ(found != nullptr, model.find(key)) << step;
            if (found) {
                ASSERT_EQ(*found, model.valueOf(key)) << step;
            }
            break;
        }
        case 4:
        case 5:
        case 6:
        case 7: {
            const std::size_t cost = 1 + random() % 4;
            cache.insert(key, std::make_shared<int>(step), cost);
            model.insert(key, step, cost);
            break;
        }
        case 8:
            cache.erase(key);
            model.erase(key);
            break;
        default: {
            // Budgets run from 4 to 23 and costs from 1 to 4, so a lone entry always fits here.
            const std::size_t budget = 4 + random() % 20;
            cache.setBudget(budget);
            model.setBudget(budget);
            break;
        }
        }
        ASSERT_EQ(cache.size(), model.size()) << step;
        ASSERT_EQ(cache.used(), model.used()) << step;
        for (std::size_t k = 0; k < kKeys; ++k)
            ASSERT_EQ(cache.contains(k), model.valueOf(k) >= 0) << step << " key " << k;
    }
}

TEST(LruCache, KeysBeyondTheCountAreNotKeptAndHandedOutValuesOutliveTheCache) {
    LruCache<int> cache(4, 1);
    EXPECT_FALSE(cache.accepts(4));
    cache.insert(4, std::make_shared<int>(1), 1);
    cache.insert(SIZE_MAX, std::make_shared<int>(1), 1);
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(cache.find(4), nullptr);

    cache.insert(0, std::make_shared<int>(10), 5); // the newest stays even over the budget
    ASSERT_EQ(cache.size(), 1u);
    std::shared_ptr<int> held = cache.findShared(0);
    // The total becomes 6 against a budget of 1, so key 0 is dropped while held still owns its
    // value.
    cache.insert(1, std::make_shared<int>(11), 1);
    EXPECT_FALSE(cache.contains(0));
    ASSERT_TRUE(held);
    EXPECT_EQ(*held, 10);
    cache.clear();
    EXPECT_EQ(cache.used(), 0u);
    EXPECT_EQ(cache.peek(1), nullptr);
}

} // namespace
} // namespace m27
