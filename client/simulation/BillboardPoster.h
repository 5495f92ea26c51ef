#pragma once

// BillboardPoster: a billboard of the map. It shows the player's owned posters (the script's
// "GetMainPostersData" then "GetEventPostersData", every key of every group of "Owned") on one of its
// alternative models, cross-fading from one to the next through the model's material property block
// ("_Poster0"/"_Poster1", their "_ST" scale-and-offset vectors, "_Lerp"); with none it shows the
// no-poster texture. Customers stop at its waypoint and look for m_lookAtTimer seconds; its tick
// counts each looker's time down and, at 0 or below, calls that customer's OnStateComplete. A tap
// opens the collectibles screen on its main posters once the collectibles tutorial is complete.
//
// Every random draw (the model shown, the posters picked) comes from a generator of the billboard's
// own, seeded 10 for the first billboard of the process, 29 for the next, and so on; the engine's
// shared generator is left alone.

#include "core/EventManager.h"
#include "core/Updateable.h"
#include "world/IWorldSelector.h"

#include "Engine/Random.h"
#include "Engine/Vector4.h"
#include "Engine/WeakRef.h"
#include "Engine/World/MaterialPropertyBlock.h"

#include <string>
#include <vector>

namespace Engine
{
class GameObject;
class Sprite;
class Texture;
} // namespace Engine
namespace Engine::World
{
class BoxCollider;
class MeshRenderer;
} // namespace Engine::World
class Customer;
class EmojiData;
class ScreenIDObject;
class SpriteAssetLookup;
class Waypoint;

class BillboardPoster : public Updateable, public IWorldSelector
{
public:
    enum class ECrossfadeDirection : int
    {
        Left = 0,
        Right = 1,
    };

    // The owned poster ids as the billboards read them: the main posters' groups first, then the
    // event posters'.
    static std::vector<std::string> ReadOwnedPosters();

    // Where a customer stands to look at the billboard.
    Waypoint* GetLookAtWaypoint() const;
    // Appends the customer with the billboard's look time (a customer already looking starts again).
    void AddNewCustomerLookingAtBillboard(Customer* customer);
    // The emoji of a looker: m_noPosterEmoji while no poster is owned, else m_hasPosterEmoji.
    EmojiData* GetEmojiData() const;
    int GetNumberOfCustomersLooking() const { return static_cast<int>(m_customersLooking.size()); }
    const std::vector<Engine::WeakRef<Customer>>& CustomersLooking() const { return m_customersLooking; }

    bool CanSelect() const override { return true; }
    int Priority() const override { return 2; }
    void OnWorldSelect() override;

    void UpdatePosterData();
    void SetInitalPosters();
    void SetNextPoster();
    void UpdatePosterSize(Engine::Sprite* sprite, int slot);
    // The slot's scale and offset onto the sprite's rectangle of its texture, the vertical offset
    // counted from the texture's top; (1, 1, 0, 0) for a sprite without a texture.
    static Engine::Vector4 ResizePoster(const Engine::Sprite* sprite);
    void OnPosterUnlocked();
    void OnUpdate() override;

    const std::vector<std::string>& OwnedPosters() const { return m_ownedPosters; }
    const std::vector<int>& AvailablePosterIndexes() const { return m_availablePosterIndexes; }
    int Poster1Index() const { return m_poster1Index; }
    int Poster2Index() const { return m_poster2Index; }
    bool IsCrossfading() const { return m_crossfade; }
    ECrossfadeDirection CrossfadeDirection() const { return m_crossfadeDirection; }
    Engine::World::MeshRenderer* BillboardRenderer() const;
    // The seed of the next billboard made (10 at process start, then 19 more each time).
    static int NextSeed() { return s_seedValue; }
    static void ResetSeedForTests() { s_seedValue = FIRST_SEED; }

    // Registers the component type "BillboardPoster" and its fields for scene files.
    static void RegisterType();

    std::vector<Engine::WeakRef<Engine::GameObject>> m_billboardPosters;
    Engine::WeakRef<Engine::Texture> m_noPosterTexture;
    Engine::WeakRef<SpriteAssetLookup> m_PosterIconsAssets;
    float m_posterDisplayTime = 5.0f;
    float m_posterCrossFadeSpeed = 1.0f;
    Engine::WeakRef<Waypoint> m_lookAtWaypoint;
    // Seconds a customer looks.
    float m_lookAtTimer = 2.5f;
    Engine::WeakRef<EmojiData> m_noPosterEmoji;
    Engine::WeakRef<EmojiData> m_hasPosterEmoji;
    Engine::WeakRef<Engine::World::BoxCollider> m_boxCollider;
    Engine::WeakRef<ScreenIDObject> m_postersScreen;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static constexpr int FIRST_SEED = 10;
    static constexpr int SEED_STEP = 19;

    // A draw in [0, count) from the billboard's own generator.
    int DrawIndex(int count);
    // Draws an index of the available list and takes it out.
    int TakeAvailableIndex();
    void ShowPoster(int posterIndex, int slot);
    void ApplyPropertyBlock();

    std::vector<std::string> m_ownedPosters;
    std::vector<int> m_availablePosterIndexes;
    std::vector<Engine::WeakRef<Customer>> m_customersLooking;
    std::vector<float> m_customersLookingTimer;
    Engine::WeakRef<Engine::World::MeshRenderer> m_billboardRenderer;
    Engine::World::MaterialPropertyBlock m_materialPropertyBlock;
    ECrossfadeDirection m_crossfadeDirection = ECrossfadeDirection::Right;
    int m_poster1Index = 0;
    int m_poster2Index = 0;
    float m_posterDisplayTimer = 0.0f;
    float m_crossfadeValue = 0.0f;
    bool m_crossfade = false;
    Engine::Random::State m_Random;
    EventManager::EventListenerHandle m_OnPosterUnlockedHandle;

    static inline int s_seedValue = FIRST_SEED;
};
