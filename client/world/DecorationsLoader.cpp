/*
 * Turns the id a script returns for the current map into placed decorations and a weighted
 * accessory table. Start either finishes at once on a blank id or hands over to a coroutine, which
 * requests the templates, places the decorations in list order, fills the table and then calls
 * Finish. Two optionals carry the state between these steps: the accessory table, whose presence
 * decides whether a person is served now or queued, and the queue itself, which exists from
 * construction until Finish empties it. The table must therefore be created before Finish runs,
 * because serving the queue reads it.
 */
#include "world/DecorationsLoader.h"

#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "tuning/JSONNodeExtension.h"
#include "tuning/MapsTuning.h"
#include "world/AssetManager.h"
#include "world/MapLoader.h"

#include "boot/GameManager.h"
#include "core/GameDebug.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Quaternion.h"
#include "Engine/Random.h"
#include "Engine/Transform.h"

#include <cctype>
#include <memory>
#include <utility>

namespace
{
using TemplateRequest = std::shared_ptr<AssetManager::AssetRequest<Engine::GameObject>>;

// An empty string counts as blank too, since the loop then finds no character to object to.
bool IsBlank(const std::string& text)
{
    // The cast matters because isspace is undefined for negative values, which a plain char can
    // hold for non-ASCII bytes.
    for (const char c : text)
        if (std::isspace(static_cast<unsigned char>(c)) == 0)
            return false;
    return true;
}

// A forced load of the template named by the entry's "Asset"; null when the entry names none.
TemplateRequest RequestTemplate(const QSDK::JSONNode& entry)
{
    if (!entry.HasKey(DecorationsLoader::ASSET))
        return nullptr;
    AssetManager* assets = AssetManager::Instance();
    if (assets == nullptr)
    {
        GameDebug::LogError("DecorationsLoader: no asset manager; the template " +
                            entry.Get(DecorationsLoader::ASSET).GetString() + " is not loaded");
        return nullptr;
    }
    return assets->LoadAsync<Engine::GameObject>(entry.Get(DecorationsLoader::ASSET).GetString());
}

// "S" when it is an array of three numbers; a decoration without it keeps scale 1 (a scale read as
// zero would make the object invisible).
Engine::Vector3 ScaleOf(const QSDK::JSONNode& decoration, std::size_t index)
{
    // Length and element types are checked before conversion, so a malformed scale costs a warning
    // and not the decoration.
    const Engine::Vector3 one{1.0f, 1.0f, 1.0f};
    if (!decoration.HasKey(DecorationsLoader::SCALE))
        return one;
    QSDK::JSONNode scale = decoration.Get(DecorationsLoader::SCALE);
    if (!scale.IsArray() || scale.GetChildCount() != 3 || !scale.Get(0).IsNumber() ||
        !scale.Get(1).IsNumber() || !scale.Get(2).IsNumber())
    {
        GameDebug::LogWarning("DecorationsLoader: decoration " + std::to_string(index) +
                              " has an \"S\" that is not three numbers; it keeps scale 1");
        return one;
    }
    return JSONNodeExtension::GetVector3(scale);
}
} // namespace

// The queue exists before Start, so people can be added as soon as the component is constructed.
// Reserving room up front avoids regrowing the list while a crowd spawns.
DecorationsLoader::DecorationsLoader()
{
    m_WaitingPeople.emplace();
    m_WaitingPeople->reserve(WAITING_PEOPLE_CAPACITY);
}

void DecorationsLoader::Start()
{
    const std::string id =
        QSDK::Plugin::CallQSDKFunction(GET_DECORATIONS_ID, MapsTuning::CurrentMapDataID(),
                                       MapsTuning::CurrentMapTuningID(), MapsTuning::CurrentMapSceneID())
            .GetString();
    if (IsBlank(id))
    {
        // Nothing to load: people waiting now and later get no accessory.
        m_PeopleAccessoryPrefabs.emplace();
        Finish();
        return;
    }
    StartCoroutine(LoadDecorations(id));
}

// The id is taken by value so that the coroutine's frame owns it; a reference to Start's local
// string could dangle once Start returns.
Engine::Coroutine DecorationsLoader::LoadDecorations(std::string decorationsID)
{
    MapLoader* loader = MapLoader::Instance();
    if (loader != nullptr)
        loader->Lock(LOCK);
    // The lock is released even if this component goes away while it waits.
    Engine::WeakRef<MapLoader> lockHolder(loader);
    // Destroying the coroutine's frame runs this destructor. On a normal end that happens after
    // Finish, so queued people are served before the lock goes. The weak reference covers a map
    // loader that is destroyed during a wait.
    struct Release
    {
        Engine::WeakRef<MapLoader> Loader;
        ~Release()
        {
            if (MapLoader* held = Loader.Get())
                held->Release(LOCK);
        }
    } release{lockHolder};

    QSDK::JSONNode tuning = GameManager::GetTuning(DECORATIONS_TUNING).Get(decorationsID);
    if (!tuning.IsValid())
        GameDebug::LogWarning("DecorationsLoader: tuning \"decorations\" has no entry " + decorationsID);
    QSDK::JSONNode decorations = tuning.Get(DECORATIONS);
    QSDK::JSONNode accessories = tuning.Get(PEOPLE_ACCESSORIES);
    // Anything but an array counts as zero entries, so a missing list skips its loops and the
    // coroutine still reaches Finish.
    const std::int64_t decorationCount = decorations.IsArray() ? decorations.GetChildCount() : 0;
    const std::int64_t accessoryCount = accessories.IsArray() ? accessories.GetChildCount() : 0;

    // Every request before the first wait.
    std::vector<TemplateRequest> decorationRequests;
    // A null request is pushed as well, which keeps index i the same in the request list and the
    // tuning list.
    for (std::int64_t i = 0; i < decorationCount; ++i)
        decorationRequests.push_back(RequestTemplate(decorations.Get(i)));
    // From here on AddPeopleAccessory stops queueing and draws from whatever the table holds at
    // that moment.
    m_PeopleAccessoryPrefabs.emplace();
    std::vector<TemplateRequest> accessoryRequests;
    for (std::int64_t i = 0; i < accessoryCount; ++i)
        accessoryRequests.push_back(RequestTemplate(accessories.Get(i)));

    for (std::int64_t i = 0; i < decorationCount; ++i)
    {
        const TemplateRequest& request = decorationRequests[static_cast<std::size_t>(i)];
        if (request == nullptr)
            continue;
        co_await request;
        Engine::GameObject* prefab = request->Asset();
        // The asset is tested as well as the failure flag, because Instantiate needs a real
        // template.
        if (request->Failed() || prefab == nullptr)
            continue;
        QSDK::JSONNode decoration = decorations.Get(i);
        Engine::GameObject* placed = Engine::Instantiate(prefab, GetTransform());
        Engine::Transform* transform = placed->GetTransform();
        transform->SetPosition(JSONNodeExtension::GetVector3(decoration.Get(POSITION)));
        transform->SetRotation(
            Engine::Quaternion::Euler(JSONNodeExtension::GetVector3(decoration.Get(ROTATION))));
        transform->SetLocalScale(ScaleOf(decoration, static_cast<std::size_t>(i)));
    }

    for (std::int64_t i = 0; i < accessoryCount; ++i)
    {
        QSDK::JSONNode accessory = accessories.Get(i);
        // A missing or non-numeric probability becomes weight 0, which the draw cannot pick
        // because it requires the roll to be below the weight.
        const double weight =
            accessory.Get(PROBABILITY).IsNumber() ? accessory.Get(PROBABILITY).GetDouble() : 0.0;
        // The weight is added before the template is known to exist. An entry without an asset, or
        // whose load fails, thus keeps its share of the total as a chance of no accessory and does
        // not raise the odds of the others.
        m_PeopleAccessoryTotalProbability += weight;
        const TemplateRequest& request = accessoryRequests[static_cast<std::size_t>(i)];
        if (request == nullptr)
            continue;
        co_await request;
        Engine::GameObject* prefab = request->Asset();
        if (!request->Failed() && prefab != nullptr)
            m_PeopleAccessoryPrefabs->push_back({weight, prefab});
    }
    Finish();
}

void DecorationsLoader::Finish()
{
    // The queue is moved out and reset first, so WaitingPeopleCount already reads 0 while the
    // people are being served.
    std::vector<Engine::WeakRef<Engine::GameObject>> waiting = std::move(*m_WaitingPeople);
    m_WaitingPeople.reset();
    for (const auto& person : waiting)
        if (Engine::GameObject* alive = person.Get())
            GiveAccessory(alive);
    m_Loaded = true;
}

void DecorationsLoader::AddPeopleAccessory(Engine::GameObject* person)
{
    if (!Engine::IsAlive(person))
        return;
    if (!m_PeopleAccessoryPrefabs)
    {
        // The queue is still present here, since Finish resets it only after the table has been
        // created.
        m_WaitingPeople->emplace_back(person);
        return;
    }
    GiveAccessory(person);
}

// Picks by walking the table and subtracting weights. With weights 2, 3 and 5 where the second
// failed to load, the total is 10 and the table holds 2 and 5: a roll of 1 takes the first, a roll
// of 6 becomes 4 and takes the second, and a roll of 8 becomes 6, then 1, and yields nothing. An
// empty table also yields nothing.
void DecorationsLoader::GiveAccessory(Engine::GameObject* person)
{
    double roll = m_PeopleAccessoryTotalProbability * static_cast<double>(Engine::Random::Value());
    for (const AccessoryData& accessory : *m_PeopleAccessoryPrefabs)
    {
        if (roll < accessory.m_Probabilitiy)
        {
            if (Engine::GameObject* prefab = accessory.m_Prefab.Get())
                Engine::Instantiate(prefab, person->GetTransform());
            // The draw ends here even if the chosen template is gone; the roll does not pass on to
            // the next entry.
            return;
        }
        roll -= accessory.m_Probabilitiy;
    }
}

void DecorationsLoader::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<DecorationsLoader>("DecorationsLoader");
}
