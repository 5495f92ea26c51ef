/*
 * Turns the authored record list into one hash map, storing a record under both its g and its p so
 * that either finds it in one step. While Initialize is spread over frames, operator[] and
 * ContainsKey already read the partly filled map; only Records() waits for m_Built.
 */
#include "world/AssetLibrary.h"

#include "boot/GameManager.h"
#include "core/GameDebug.h"

namespace
{
const GameDebug::CustomLogger& Logger()
{
    static const GameDebug::CustomLogger logger("Assets");
    return logger;
}
} // namespace

Engine::Coroutine AssetLibrary::Initialize()
{
    QSDK::JSONNode step = GameManager::GetTuning("game").Get("AssetLibraryStepSize");
    const std::int64_t stepSize = step.IsNumber() ? step.GetLong() : 0;
    m_Records.clear();
    m_Records.reserve(m_AssetRecords.size() * 2);
    m_Built = false;
    m_Stored = 0;
    std::int64_t counter = 0;
    // The list is copied: a slice boundary hands the frame to other code, which may replace it.
    const std::vector<Record> authored = m_AssetRecords;
    for (const Record& record : authored)
    {
        m_Records[record.g] = record;
        m_Records[record.p] = record;
        ++m_Stored;
        ++counter;
        // With a step size of 2 the third record raises the counter to 3, so the wait comes after
        // three stored records and the count restarts.
        if (stepSize >= 1 && counter > stepSize)
        {
            counter = 0;
            co_await Engine::NextFrame{};
        }
    }
    m_Built = true;
}

void AssetLibrary::SetRecords(RecordMap records)
{
    m_Records = std::move(records);
    m_Built = true;
}

std::optional<AssetLibrary::Record> AssetLibrary::operator[](const std::string& key) const
{
    if (const auto found = m_Records.find(key); found != m_Records.end())
        return found->second;
    Logger().LogError("Asset not found with key: " + key);
    return std::nullopt;
}

bool AssetLibrary::ContainsKey(const std::string& key) const
{
    return m_Records.count(key) != 0;
}
