#pragma once

#include "Engine/Coroutine.h"
#include "Engine/DataAsset.h"

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// The asset library: the data asset "AssetLibrary.asset" of bundle "library", authored with the
// bundles (tools/pack_bundles.py writes it). It maps every asset key to the bundle that holds the asset
// and the asset's path inside it. A record is reachable by its GUID and by its path; a key that occurs
// twice maps to the later record.
//
//   co_await library->Initialize();                       // builds Records, a slice per frame
//   if (library->ContainsKey(key)) AssetLibrary::Record r = *(*library)[key];
class AssetLibrary final : public Engine::DataAsset
{
public:
    // Stored under one-letter names: {"g": GUID, "p": path in the bundle, "b": bundle name}.
    struct Record
    {
        std::string g;
        std::string p;
        std::string b;

        Record() = default;
        Record(std::string guid, std::string path = "", std::string bundle = "")
            : g(std::move(guid)), p(std::move(path)), b(std::move(bundle))
        {
        }
        const std::string& GUID() const { return g; }
        const std::string& Path() const { return p; }
        const std::string& Bundle() const { return b; }
    };
    using RecordMap = std::unordered_map<std::string, Record>;

    // A routine: stores every record under its GUID and its path. With tuning "game"
    // "AssetLibraryStepSize" N of at least 1 it waits a frame after every N + 1 records; 0 or less
    // stores all in one frame.
    Engine::Coroutine Initialize();

    // Null until Initialize has run to its end.
    const RecordMap* Records() const { return m_Built ? &m_Records : nullptr; }
    // Authored records stored so far by the running or last Initialize.
    std::size_t RecordsStored() const { return m_Stored; }
    void SetRecords(RecordMap records);
    // The record, or nothing with the error "Asset not found with key: " + key.
    std::optional<Record> operator[](const std::string& key) const;
    bool ContainsKey(const std::string& key) const;

    const std::vector<Record>& AssetRecords() const { return m_AssetRecords; }
    void SetAssetRecords(std::vector<Record> records) { m_AssetRecords = std::move(records); }

private:
    friend void RegisterWorldTypes();

    std::vector<Record> m_AssetRecords;
    RecordMap m_Records;
    std::size_t m_Stored = 0;
    bool m_Built = false;
};
