/*
 * Shows the player's owned posters on one randomly chosen billboard model, two at a time, and
 * fades between them. Start picks the model and fills the two texture slots; OnUpdate waits, moves
 * the blend value to the other end and then has SetNextPoster refill the slot that is out of
 * sight. Indexes into m_ownedPosters are either shown in a slot or kept in
 * m_availablePosterIndexes to be drawn from. Texture changes are collected in
 * m_materialPropertyBlock and reach the renderer only through ApplyPropertyBlock. OnUpdate also
 * times the customers who look at the billboard and tells them when they are done.
 */
#include "simulation/BillboardPoster.h"

#include "collectibles/CollectiblesPopup.h"
#include "core/GameDebug.h"
#include "core/GameEvents/CollectibleEvents.h"
#include "core/Updater.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "simulation/Customer.h"
#include "simulation/EmojiData.h"
#include "simulation/SimManager.h"
#include "stations/Waypoint.h"
#include "tutorials/TutorialManager.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"
#include "world/SpriteAssetLookup.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Sprite.h"
#include "Engine/Texture.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"
#include "Engine/World/BoxCollider.h"
#include "Engine/World/MeshRenderer.h"

#include <algorithm>

namespace
{
constexpr const char* POSTER_TEXTURES[2] = {"_Poster0", "_Poster1"};
constexpr const char* POSTER_ST[2] = {"_Poster0_ST", "_Poster1_ST"};
constexpr const char* LERP = "_Lerp";

// Appends every key of every group of the answer's "Owned", in order.
void AppendOwned(const char* function, std::vector<std::string>& posters)
{
    const QSDK::JSONNode answer = QSDK::Plugin::CallQSDKFunction(QSDK::Param(function)).GetJSONNode();
    if (answer == nullptr || !answer.IsObject())
    {
        GameDebug::LogWarning(std::string("BillboardPoster: \"") + function + "\" answered no object; no poster of it");
        return;
    }
    // No "Owned" object adds no posters and logs nothing, unlike an answer that is no object at
    // all.
    const QSDK::JSONNode owned = answer.Get("Owned");
    if (!owned.IsObject())
        return;
    for (const std::string& group : owned.GetKeys())
    {
        const QSDK::JSONNode posters_of_group = owned.Get(group);
        if (posters_of_group.IsObject())
            for (const std::string& poster : posters_of_group.GetKeys())
                posters.push_back(poster);
    }
}
} // namespace

std::vector<std::string> BillboardPoster::ReadOwnedPosters()
{
    // Main posters come before event posters; the poster indexes used elsewhere are positions in
    // this joined list.
    std::vector<std::string> posters;
    AppendOwned("GetMainPostersData", posters);
    AppendOwned("GetEventPostersData", posters);
    return posters;
}

void BillboardPoster::Awake()
{
    Updater::Instance()->RegisterForUpdate(this);
}

void BillboardPoster::Start()
{
    m_OnPosterUnlockedHandle = EventManager::AddListener<GameEvents::PosterUnlocked>(
        EventManager::EventDelegate<GameEvents::PosterUnlocked>([this](const GameEvents::PosterUnlocked&)
                                                                { OnPosterUnlocked(); }));
    // A generator of its own: the shared one is left as it was.
    const Engine::Random::State shared = Engine::Random::GetState();
    // Each billboard takes its own seed and moves the shared one on by SEED_STEP, so that
    // billboards started one after another do not begin from the same seed. The shared generator
    // is put back before anything else draws from it.
    Engine::Random::InitState(s_seedValue);
    m_Random = Engine::Random::GetState();
    Engine::Random::SetState(shared);
    s_seedValue += SEED_STEP;

    UpdatePosterData();
    for (const auto& model : m_billboardPosters)
        if (Engine::GameObject* object = model.Get())
        {
            // The parent is what gets switched, so that whatever hangs beside the model goes with
            // it; a model without a parent is switched itself. All are turned off first, and only
            // the chosen one is turned on again below.
            Engine::Transform* parent = object->GetTransform()->GetParent();
            (parent != nullptr ? parent->GetGameObject() : object)->SetActive(false);
        }
    m_posterDisplayTimer = m_posterDisplayTime;
    m_materialPropertyBlock = Engine::World::MaterialPropertyBlock();
    if (!m_billboardPosters.empty())
    {
        Engine::GameObject* chosen = m_billboardPosters[static_cast<std::size_t>(
                                                            DrawIndex(static_cast<int>(m_billboardPosters.size())))]
                                         .Get();
        if (chosen != nullptr)
        {
            Engine::Transform* parent = chosen->GetTransform()->GetParent();
            (parent != nullptr ? parent->GetGameObject() : chosen)->SetActive(true);
            m_billboardRenderer = chosen->GetComponent<Engine::World::MeshRenderer>();
            if (m_billboardRenderer.Get() == nullptr)
                m_billboardRenderer = chosen->GetComponentInChildren<Engine::World::MeshRenderer>(true);
        }
    }
    // The block starts from what the renderer already has, so that setting it back later does not
    // drop those values.
    if (Engine::World::MeshRenderer* renderer = m_billboardRenderer.Get())
        renderer->GetPropertyBlock(m_materialPropertyBlock);
    else
        GameDebug::LogWarning("BillboardPoster " + GetGameObject()->GetName() +
                              ": no billboard model with a mesh renderer; its posters are not drawn");
    // Needs the posters from UpdatePosterData and the block filled above; the call after it hands
    // the result to the renderer.
    SetInitalPosters();
    ApplyPropertyBlock();
}

void BillboardPoster::OnDestroy()
{
    // The listener captures this, so it must not outlive the billboard.
    m_OnPosterUnlockedHandle.Remove();
    Updateable::OnDestroy();
}

int BillboardPoster::DrawIndex(int count)
{
    // The shared state is saved, swapped for the billboard's own and restored after a single draw.
    // The advanced state goes back into m_Random, or every draw would give the same result. The
    // count has to be above 0 for the index to be usable.
    const Engine::Random::State shared = Engine::Random::GetState();
    Engine::Random::SetState(m_Random);
    const int index = Engine::Random::Range(0, count);
    m_Random = Engine::Random::GetState();
    Engine::Random::SetState(shared);
    return index;
}

int BillboardPoster::TakeAvailableIndex()
{
    if (m_availablePosterIndexes.empty())
        return 0;
    const auto at = static_cast<std::size_t>(DrawIndex(static_cast<int>(m_availablePosterIndexes.size())));
    const int index = m_availablePosterIndexes[at];
    // Taking the index out of the list is what keeps a poster from being drawn for both slots.
    // From {0, 1, 2} a draw at position 1 returns 1 and leaves {0, 2}.
    m_availablePosterIndexes.erase(m_availablePosterIndexes.begin() + static_cast<std::ptrdiff_t>(at));
    return index;
}

Engine::World::MeshRenderer* BillboardPoster::BillboardRenderer() const
{
    return m_billboardRenderer.Get();
}

void BillboardPoster::UpdatePosterData()
{
    m_ownedPosters = ReadOwnedPosters();
}

void BillboardPoster::SetInitalPosters()
{
    m_availablePosterIndexes.clear();
    for (int i = 0; i < static_cast<int>(m_ownedPosters.size()); ++i)
        m_availablePosterIndexes.push_back(i);
    // With nothing owned, the first slot gets the placeholder texture. With one poster only that
    // slot is filled, which is enough because OnUpdate does not fade below two posters.
    if (m_ownedPosters.empty())
    {
        m_materialPropertyBlock.SetTexture(POSTER_TEXTURES[0], m_noPosterTexture.Get());
        return;
    }
    if (m_ownedPosters.size() == 1)
    {
        m_poster1Index = 0;
        ShowPoster(m_poster1Index, 0);
        return;
    }
    m_poster1Index = TakeAvailableIndex();
    m_poster2Index = TakeAvailableIndex();
    ShowPoster(m_poster1Index, 0);
    ShowPoster(m_poster2Index, 1);
}

void BillboardPoster::ShowPoster(int posterIndex, int slot)
{
    // An index outside the owned list leaves the slot as it was.
    if (posterIndex < 0 || posterIndex >= static_cast<int>(m_ownedPosters.size()))
        return;
    Engine::Sprite* sprite = nullptr;
    if (SpriteAssetLookup* icons = m_PosterIconsAssets.Get())
        sprite = icons->Get(m_ownedPosters[static_cast<std::size_t>(posterIndex)]);
    // Without an icon asset the sprite is null, and the slot gets a null texture with the neutral
    // scale and offset.
    UpdatePosterSize(sprite, slot);
}

void BillboardPoster::UpdatePosterSize(Engine::Sprite* sprite, int slot)
{
    const int s = slot == 0 ? 0 : 1;
    // The scale and offset belong to the sprite's place in its texture, so both are written
    // together with it; otherwise the new texture would be cut with the old sprite's rectangle.
    m_materialPropertyBlock.SetVector(POSTER_ST[s], ResizePoster(sprite));
    m_materialPropertyBlock.SetTexture(POSTER_TEXTURES[s], sprite != nullptr ? sprite->GetTexture() : nullptr);
}

Engine::Vector4 BillboardPoster::ResizePoster(const Engine::Sprite* sprite)
{
    // Returns the scale in x and y and then the offset in x and y, as fractions of the texture.
    // The rectangle's y is turned over, from one edge of the texture to the other. In a 1024 by
    // 1024 texture, a sprite at (256, 0) sized 512 by 256 gives (0.5, 0.25, 0.25, 0.75). Without a
    // usable texture the result is the whole area, which also avoids dividing by zero.
    const Engine::Texture* texture = sprite != nullptr ? sprite->GetTexture() : nullptr;
    if (texture == nullptr || texture->GetWidth() <= 0 || texture->GetHeight() <= 0)
        return {1.0f, 1.0f, 0.0f, 0.0f};
    const Engine::Rect rect = sprite->GetRect();
    const auto width = static_cast<float>(texture->GetWidth());
    const auto height = static_cast<float>(texture->GetHeight());
    return {rect.width / width, rect.height / height, rect.x / width, (height - (rect.y + rect.height)) / height};
}

void BillboardPoster::ApplyPropertyBlock()
{
    if (Engine::World::MeshRenderer* renderer = m_billboardRenderer.Get())
        renderer->SetPropertyBlock(m_materialPropertyBlock);
}

void BillboardPoster::SetNextPoster()
{
    // With two posters or fewer, all are already in the slots and the fade just goes back and
    // forth between them.
    if (m_ownedPosters.size() <= 2)
        return;
    // OnUpdate has already turned the direction round, so it names the slot of the coming fade:
    // Right fades to slot 1, Left to slot 0. That slot is out of sight now and can be changed
    // unnoticed.
    const int slot = m_crossfadeDirection == ECrossfadeDirection::Right ? 1 : 0;
    int& shown = slot == 0 ? m_poster1Index : m_poster2Index;
    // Drawn before the replaced poster goes back into the list, so that the same poster cannot
    // return at once. With 0 and 1 shown and {2} available, replacing 0 draws 2 and leaves {0}.
    const int next = TakeAvailableIndex();
    m_availablePosterIndexes.push_back(shown);
    shown = next;
    // Only the block changes here; the renderer gets the new poster with the next
    // ApplyPropertyBlock, at the latest on the first step of the next fade.
    ShowPoster(shown, slot);
}

void BillboardPoster::OnPosterUnlocked()
{
    UpdatePosterData();
    const std::size_t count = m_ownedPosters.size();
    // The first and second poster go straight into their slots, since SetNextPoster does nothing
    // for so few. From the third on, a new poster only joins the list of available ones and
    // appears when it is drawn.
    if (count == 1)
    {
        m_poster1Index = 0;
        ShowPoster(0, 0);
        ApplyPropertyBlock();
    }
    else if (count == 2)
    {
        m_poster2Index = 1;
        ShowPoster(1, 1);
        ApplyPropertyBlock();
    }
    else
    {
        // The shown slots stay, a fade under way included; the others are drawn from later.
        m_availablePosterIndexes.clear();
        for (int i = 0; i < static_cast<int>(count); ++i)
            if (i != m_poster1Index && i != m_poster2Index)
                m_availablePosterIndexes.push_back(i);
    }
}

void BillboardPoster::OnWorldSelect()
{
    if (!TutorialManager::Instance().IsCollectiblesTutorialComplete())
        return;
    ScreenIDObject* screen = m_postersScreen.Get();
    ScreenManager* screens = ScreenManager::Instance();
    if (screen == nullptr || screens == nullptr)
        return;
    // The screen is pushed before its popup is asked to go to the main posters.
    screens->PushNewFullScreen(screen, true);
    if (auto* popup = screen->GetScreen<CollectiblesPopup>())
        popup->OnMainPosterQuickLink();
}

Waypoint* BillboardPoster::GetLookAtWaypoint() const
{
    return m_lookAtWaypoint.Get();
}

void BillboardPoster::AddNewCustomerLookingAtBillboard(Customer* customer)
{
    if (customer == nullptr)
        return;
    // A customer who is already looking is taken out and added again with a full timer, so nobody
    // is listed twice. The two vectors run in parallel, so each erase and append has to be done on
    // both.
    for (std::size_t i = 0; i < m_customersLooking.size(); ++i)
        if (m_customersLooking[i].Get() == customer)
        {
            m_customersLooking.erase(m_customersLooking.begin() + static_cast<std::ptrdiff_t>(i));
            m_customersLookingTimer.erase(m_customersLookingTimer.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    m_customersLooking.emplace_back(customer);
    m_customersLookingTimer.push_back(m_lookAtTimer);
}

EmojiData* BillboardPoster::GetEmojiData() const
{
    const auto& owns = SimManager::GetServices().OwnsPosters;
    // An unset service counts as owning no posters.
    return owns && owns() ? m_hasPosterEmoji.Get() : m_noPosterEmoji.Get();
}

void BillboardPoster::OnUpdate()
{
    const float delta = Engine::Time::GetDeltaTime();
    if (m_ownedPosters.size() > 1)
    {
        if (!m_crossfade)
        {
            // The display timer runs only between fades; it is refilled when a fade starts and
            // stands still until that fade is over.
            m_posterDisplayTimer -= delta;
            if (m_posterDisplayTimer <= 0.0f)
            {
                m_crossfade = true;
                m_posterDisplayTimer = m_posterDisplayTime;
            }
        }
        else
        {
            const float step = delta * m_posterCrossFadeSpeed;
            m_crossfadeValue += m_crossfadeDirection == ECrossfadeDirection::Right ? step : -step;
            // The clamp makes the value land exactly on 0 or 1, which the comparisons below rely
            // on. At 0.98 a step of 0.05 gives 1.0 and ends the fade.
            m_crossfadeValue = std::clamp(m_crossfadeValue, 0.0f, 1.0f);
            m_materialPropertyBlock.SetFloat(LERP, m_crossfadeValue);
            ApplyPropertyBlock();
            if (m_crossfadeValue == 1.0f || m_crossfadeValue == 0.0f)
            {
                m_crossfade = false;
                // Has to be turned round before SetNextPoster, which reads it to find the hidden
                // slot.
                m_crossfadeDirection =
                    m_crossfadeValue == 1.0f ? ECrossfadeDirection::Left : ECrossfadeDirection::Right;
                SetNextPoster();
            }
        }
    }
    if (m_customersLooking.empty())
        return;
    // Those whose time ran out are taken out first: their OnStateComplete may start another look.
    std::vector<Engine::WeakRef<Customer>> done;
    // Runs from the back, so that erasing an entry does not shift one that is still to be visited.
    for (std::size_t i = m_customersLooking.size(); i-- > 0;)
    {
        Customer* customer = m_customersLooking[i].Get();
        // A customer who is destroyed or inactive is dropped without a callback, whatever time was
        // left.
        const bool gone = customer == nullptr || !customer->GetGameObject()->GetActiveInHierarchy();
        if (!gone)
            m_customersLookingTimer[i] -= delta;
        if (gone || m_customersLookingTimer[i] <= 0.0f)
        {
            if (!gone)
                done.push_back(m_customersLooking[i]);
            m_customersLooking.erase(m_customersLooking.begin() + static_cast<std::ptrdiff_t>(i));
            m_customersLookingTimer.erase(m_customersLookingTimer.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // The weak references are checked again, because one customer's callback may have removed
    // another. By now both vectors are settled, so a callback can add a customer to them.
    for (const auto& entry : done)
        if (Customer* customer = entry.Get())
            customer->OnStateComplete();
}

void BillboardPoster::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<BillboardPoster>("BillboardPoster")
        .Field("m_billboardPosters", &BillboardPoster::m_billboardPosters)
        .Field("m_noPosterTexture", &BillboardPoster::m_noPosterTexture)
        .Field("m_PosterIconsAssets", &BillboardPoster::m_PosterIconsAssets)
        .Field("m_posterDisplayTime", &BillboardPoster::m_posterDisplayTime)
        .Field("m_posterCrossFadeSpeed", &BillboardPoster::m_posterCrossFadeSpeed)
        .Field("m_lookAtWaypoint", &BillboardPoster::m_lookAtWaypoint)
        .Field("m_lookAtTimer", &BillboardPoster::m_lookAtTimer)
        .Field("m_noPosterEmoji", &BillboardPoster::m_noPosterEmoji)
        .Field("m_hasPosterEmoji", &BillboardPoster::m_hasPosterEmoji)
        .Field("m_boxCollider", &BillboardPoster::m_boxCollider)
        .Field("m_postersScreen", &BillboardPoster::m_postersScreen);
}
