#include "collectibles/GachaScreen.h"

#include "core/Currency.h"
#include "core/GameDebug.h"
#include "core/GameEvents/CollectibleEvents.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/GoalEvents.h"
#include "core/GameEvents/LiveEventEvents.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Plugin.h"
#include "tuning/MapsTuning.h"
#include "tuning/maps/Manager.h"
#include "tuning/maps/Map.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

namespace
{
constexpr const char* MANAGER_PREFIX = "Manager_";

const MapsTuning::Manager* ManagerOf(const std::string& reward)
{
    const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
    if (map == nullptr || reward.rfind(MANAGER_PREFIX, 0) != 0)
        return nullptr;
    return map->GetManager(reward.substr(std::char_traits<char>::length(MANAGER_PREFIX)));
}
} // namespace

void GachaScreen::Awake()
{
    ScreenBase::Awake();
    m_PresentationHandle.Remove();
    m_PresentationHandle = EventManager::AddListener<GameEvents::GachaPresentationEvent>(
        EventManager::EventDelegate<GameEvents::GachaPresentationEvent>(
            [this](const GameEvents::GachaPresentationEvent& e) { OnPresentation(e); }));
    m_PurchasedHandle.Remove();
    m_PurchasedHandle = EventManager::AddListener<GameEvents::GachaPurchasedEvent>(
        EventManager::EventDelegate<GameEvents::GachaPurchasedEvent>(
            [this](const GameEvents::GachaPurchasedEvent& e) { OnBoxPurchased(e); }));
}

void GachaScreen::OnBoxPurchased(const GameEvents::GachaPurchasedEvent& e)
{
    QSDK::JSONNode rewards = e.m_rewardData;
    if (rewards == nullptr || !rewards.IsArray())
        rewards = QSDK::Plugin::CallQSDKFunction(QSDK::Param("GetGachaRewards")).GetJSONNode();
    Box box{e.m_GachaID, {}};
    const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
    const std::int64_t count = rewards != nullptr && rewards.IsArray() ? rewards.GetChildCount() : 0;
    for (std::int64_t i = 0; i < count; ++i)
    {
        const QSDK::JSONNode reward = rewards.Get(i);
        if (!reward.IsString())
            continue;
        const std::string id = reward.GetString();
        if (id.rfind(MANAGER_PREFIX, 0) == 0 &&
            (map == nullptr || map->GetManager(id.substr(std::char_traits<char>::length(MANAGER_PREFIX))) == nullptr))
        {
            GameDebug::LogWarning("GachaScreen: the reward \"" + id + "\" of the box \"" + e.m_GachaID +
                                  "\" names no manager of the map; it is left out");
            continue;
        }
        box.m_RewardIDs.push_back(id);
    }
    m_WaitingBoxes.push_back(std::move(box));
    if (!IsPushed() && !IsTransitioning())
        OpenNextBox();
}

void GachaScreen::OpenNextBox()
{
    ScreenIDObject* id = ScreenID();
    if (m_WaitingBoxes.empty() || id == nullptr)
        return;
    Box box = std::move(m_WaitingBoxes.front());
    m_WaitingBoxes.erase(m_WaitingBoxes.begin());
    m_ShowsBox = true;
    m_BoxOpened = false;
    id->Show({std::move(box.m_RewardIDs), std::string("0"), std::string("0"), box.m_GachaID, std::string()});
}

void GachaScreen::OnPushIn()
{
    ScreenBase::OnPushIn();
    m_OpenBoxNextFrame = m_ShowsBox && !m_BoxOpened;
}

void GachaScreen::Update()
{
    // A frame after the box is shown, so that whoever bought it (the hire steps run after the purchase
    // event that showed it) hears it opened, however short the screen's transition.
    if (!m_OpenBoxNextFrame)
        return;
    m_OpenBoxNextFrame = false;
    m_BoxOpened = true;
    EventManager::Raise(GameEvents::GachaBoxOpenedEvent());
}

void GachaScreen::OnPresentation(const GameEvents::GachaPresentationEvent& e)
{
    // The list form without delay; the box forms arrive with the collectibles.
    if (e.m_hasDelay || e.m_rewards != nullptr)
        return;
    ScreenIDObject* id = ScreenID();
    if (id == nullptr)
    {
        GameDebug::LogWarning("GachaScreen: no screen id; the rewards are not presented");
        return;
    }
    id->Show({e.m_rewardsList, std::string("0"), std::string("0"), e.m_catalogProductId, e.m_actID});
}

void GachaScreen::OnPush(const ScreenInitInfo& screenInitInfo)
{
    ClearCards();
    m_RewardIDs.clear();
    m_CatalogProductID.clear();
    m_ActID.clear();
    if (!screenInitInfo.empty())
        if (const auto* ids = std::any_cast<std::vector<std::string>>(&screenInitInfo[0]))
            m_RewardIDs = *ids;
    if (screenInitInfo.size() > 3)
        if (const auto* product = std::any_cast<std::string>(&screenInitInfo[3]))
            m_CatalogProductID = *product;
    if (screenInitInfo.size() > 4)
        if (const auto* act = std::any_cast<std::string>(&screenInitInfo[4]))
            m_ActID = *act;
    if (Engine::UI::Text* title = m_Title.Get())
        title->SetText(m_ActID);
    Engine::GameObject* list = m_CardList.Get();
    Engine::GameObject* prefab = m_CardPrefab.Get();
    if ((list == nullptr || prefab == nullptr) && !m_RewardIDs.empty())
    {
        GameDebug::LogWarning("GachaScreen: no card list or card template; the rewards show no cards");
        return;
    }
    for (const std::string& reward : m_RewardIDs)
    {
        Engine::GameObject* card = Engine::Instantiate(prefab, list->GetTransform());
        card->SetName("Card" + std::to_string(m_Cards.size()));
        card->SetActive(true);
        Engine::UI::Text* text = card->GetComponent<Engine::UI::Text>();
        if (text == nullptr)
            text = card->GetComponentInChildren<Engine::UI::Text>();
        // A manager's name; an item's name text ("<id>_NAME") when there is one, else the id's own text.
        const MapsTuning::Manager* manager = ManagerOf(reward);
        if (text != nullptr)
            text->SetText(manager != nullptr ? manager->Title()
                          : LocalizationManager::Contains(reward + "_NAME")
                              ? LocalizationManager::Get(reward + "_NAME")
                              : LocalizationManager::Get(reward));
        m_Cards.emplace_back(card);
    }
}

std::size_t GachaScreen::CardCount() const
{
    std::size_t count = 0;
    for (const auto& card : m_Cards)
        if (card.Get() != nullptr)
            ++count;
    return count;
}

void GachaScreen::Close()
{
    if (!TryClose())
        return;
    EventManager::Raise(GameEvents::CurrencyCustomersDisableUpdates());
    Currency::RaiseCurrencyEvents(nullptr);
    EventManager::Raise(GameEvents::MilestoneRewardPresentationEndedEvent());
    EventManager::Raise(GameEvents::ChallengeClaimedEvent());
    EventManager::Raise(GameEvents::CurrencyCustomersEnableUpdates());
    // Kept: a listener may show this screen again for the next rewards.
    const std::string act = m_ActID;
    if (!act.empty())
        EventManager::Raise(GameEvents::ActCompletePresentationEndedEvent());
    m_ShowsBox = false;
    // A box bought while this one was shown opens next.
    OpenNextBox();
}

void GachaScreen::ClearCards()
{
    for (const auto& card : m_Cards)
        if (Engine::GameObject* object = card.Get())
        {
            object->SetActive(false);
            Engine::Destroy(object);
        }
    m_Cards.clear();
}

void GachaScreen::OnPopOut()
{
    ScreenBase::OnPopOut();
    ClearCards();
}

void GachaScreen::OnDestroy()
{
    m_PresentationHandle.Remove();
    m_PurchasedHandle.Remove();
    m_Cards.clear();
    ScreenBase::OnDestroy();
}

void GachaScreen::RegisterType()
{
    RegisterScreenFields(Engine::ComponentRegistry::RegisterComponent<GachaScreen>("GachaScreen"))
        .Field("m_Title", &GachaScreen::m_Title)
        .Field("m_CardList", &GachaScreen::m_CardList)
        .Field("m_CardPrefab", &GachaScreen::m_CardPrefab);
    Engine::UI::EventMethodRegistry::Register<GachaScreen>("Close", &GachaScreen::Close);
}
