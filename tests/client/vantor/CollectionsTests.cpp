/*
 * Checks how the dictionaries report missing and repeated keys, and when the cache evicts, counts
 * references and refuses calls. A template runs the same key checks on both dictionary types. The
 * cache fixture gives each entry it adds callbacks that write into two vectors, so the tests read
 * eviction order from one and reference changes from the other.
 */
#include "vantor/LRUCache.h"
#include "vantor/vtCollectionDebuggerView.h"
#include "vantor/vtDictionary.h"
#include "vantor/vtSortedDictionary.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Works for a dictionary with string keys and int values. A refused Add must leave the stored 3
// alone, while Set replaces it with 5.
template <class Dictionary> void ExpectFailuresNameTheKey()
{
    Dictionary ids;
    ids.Add("Music", 3);
    EXPECT_EQ(ids.Get("Music"), 3);
    try
    {
        ids.Get("Sound");
        ADD_FAILURE() << "a missing key must throw";
    }
    catch (const Vantor::vtKeyNotFoundException<std::string>& failure)
    {
        EXPECT_EQ(failure.Key(), "Sound");
        // rfind from position 0 can match nowhere but at the start, so a result of 0 means the
        // text begins with this prefix. The next check asks for more text after it without fixing
        // the wording.
        EXPECT_EQ(std::string(failure.what()).rfind("Key='Sound'.  ", 0), 0u) << failure.what();
        EXPECT_GT(std::string(failure.what()).size(), std::string("Key='Sound'.  ").size());
    }
    try
    {
        ids.Add("Music", 4);
        ADD_FAILURE() << "a present key must throw";
    }
    catch (const Vantor::vtArgumentException<std::string>& failure)
    {
        EXPECT_EQ(failure.Key(), "Music");
        EXPECT_EQ(std::string(failure.what()).rfind("Key='Music'.  ", 0), 0u) << failure.what();
    }
    EXPECT_EQ(ids.Get("Music"), 3) << "a refused Add changes nothing";
    ids.Set("Music", 5);
    EXPECT_EQ(ids.Get("Music"), 5);
}

TEST(VantorDictionaryTest, FailuresNameTheKey)
{
    ExpectFailuresNameTheKey<Vantor::vtDictionary<std::string, int>>();
    ExpectFailuresNameTheKey<Vantor::vtSortedDictionary<std::string, int>>();
}

TEST(VantorDictionaryTest, NumericKeysAndTheDebuggerView)
{
    Vantor::vtSortedDictionary<int, std::string> names;
    names.Add(2, "two");
    names.Add(1, "one");
    try
    {
        names.Get(7);
        ADD_FAILURE();
    }
    catch (const Vantor::vtKeyNotFoundException<int>& failure)
    {
        EXPECT_EQ(failure.Key(), 7);
        EXPECT_EQ(std::string(failure.what()).rfind("Key='7'.  ", 0), 0u);
    }
    // The keys went in as 2 then 1, so "one" in front shows that the view follows key order and
    // not insertion order.
    const auto items = Vantor::vtCollectionDebuggerView(names).Items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].second, "one");
    EXPECT_EQ(items[1].second, "two");
}

struct Payload
{
    std::string m_Name;
};
using Cache = Vantor::LRUCache<std::shared_ptr<Payload>, std::string>;

class LRUCacheTest : public ::testing::Test
{
protected:
    // A new entry starts with one reference, held for the caller, so a test has to release it once
    // before the entry can be evicted.
    std::shared_ptr<Payload> Add(const std::string& id, std::int64_t size)
    {
        auto payload = std::make_shared<Payload>(Payload{id});
        EXPECT_TRUE(m_Cache.AddCacheObject(
            payload, size, id,
            [this](const std::shared_ptr<Payload>& p) { m_Destroyed.push_back(p->m_Name); },
            [this](const std::shared_ptr<Payload>& p) { m_Journal.push_back("zero " + p->m_Name); },
            [this](const std::shared_ptr<Payload>& p) { m_Journal.push_back("one " + p->m_Name); }));
        return payload;
    }

    Cache m_Cache{10};
    std::vector<std::string> m_Destroyed;
    std::vector<std::string> m_Journal;
};

TEST_F(LRUCacheTest, UnreferencedEntriesGoLeastRecentlyUsedFirst)
{
    auto a = Add("A", 4);
    auto b = Add("B", 4);
    auto c = Add("C", 4);
    EXPECT_EQ(m_Cache.TotalSize(), 12) << "entries in use are never evicted";

    // Dropping A's last reference while the total of 12 is over the budget of 10 evicts it at
    // once, which leaves 12 - 4 = 8.
    EXPECT_TRUE(m_Cache.ReleaseCachedObject(a));
    EXPECT_EQ(m_Destroyed, std::vector<std::string>{"A"});
    EXPECT_EQ(m_Cache.TotalSize(), 8);
    EXPECT_EQ(m_Cache.TryAcquireCachedObject("A"), nullptr);

    EXPECT_TRUE(m_Cache.ReleaseCachedObject(b));
    EXPECT_TRUE(m_Cache.ReleaseCachedObject(c));
    EXPECT_EQ(m_Cache.TotalSize(), 8) << "within the budget";

    // Taking and releasing B makes it more recent than C. The limit of 4 then has room for just
    // one of the two entries of size 4.
    EXPECT_EQ(m_Cache.TryAcquireCachedObject("B"), b);
    EXPECT_TRUE(m_Cache.ReleaseCachedObject(b));
    m_Cache.MaxSize(4);
    EXPECT_EQ(m_Destroyed, (std::vector<std::string>{"A", "C"})) << "B was used last, so C goes";
    EXPECT_EQ(m_Cache.TryAcquireCachedObject("B"), b);
}

TEST_F(LRUCacheTest, ReferenceCallbacksAndRefusals)
{
    auto a = Add("A", 1);
    EXPECT_FALSE(m_Cache.AddCacheObject(std::make_shared<Payload>(), 1, "A")) << "duplicate id";
    EXPECT_EQ(m_Cache.TotalSize(), 1);

    m_Cache.TryAcquireCachedObject("A"); // 1 -> 2: no callback
    m_Cache.ReleaseCachedObject(a);
    m_Cache.ReleaseCachedObject(a);      // 1 -> 0
    m_Cache.TryAcquireCachedObject("A"); // 0 -> 1
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"zero A", "one A"}));

    EXPECT_FALSE(m_Cache.ReleaseCachedObject(std::make_shared<Payload>()));
    EXPECT_EQ(m_Cache.TryAcquireCachedObject("missing"), nullptr);
    // The last acquire left A with one reference, so even a target of 0 cannot remove it.
    EXPECT_EQ(m_Cache.PruneCache(0), 0) << "nothing unreferenced to evict";

    try
    {
        m_Cache.MaxSize(-1);
        ADD_FAILURE();
    }
    catch (const std::invalid_argument& failure)
    {
        EXPECT_STREQ(failure.what(), "Invalid value passed into cache: -1");
    }
    EXPECT_EQ(m_Cache.MaxSize(), 10);
}
} // namespace
