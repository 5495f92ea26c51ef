#include "store/NewStore.h"

#include "boot/GameManager.h"
#include "core/GameEvents/BoostEvents.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/OfferEvents.h"
#include "core/GameEvents/StoreEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "economy/AssistantItem.h"
#include "economy/AssistantsManager.h"
#include "economy/DropCardActivePanel.h"
#include "economy/DropCardPanel.h"
#include "economy/GoldDropManager.h"
#include "events/EventsManager.h"
#include "offers/DailyRewards.h"
#include "offers/DailyRewardsReference.h"
#include "offers/SalesOffersManager.h"
#include "platform/AnalyticsManager.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "store/Catalog.h"
#include "store/ProductID.h"
#include "tutorials/TutorialManager.h"
#include "ui/ScreenIDObject.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

namespace
{
using Store::EStoreSection;

constexpr const char* INVENTORY_CAN_PURCHASE_ITEM = "inventory_can_purchase_item";

// Tile i of the design data sells this assistant type.
const std::array<const char*, 4>& TileTypes()
{
    static const std::array<const char*, 4> types{AssistantsManager::BANKER, AssistantsManager::AD_PASS,
                                                  AssistantsManager::MARKET_GURU,
                                                  AssistantsManager::FRANCHISE_ASSISTANT};
    return types;
}

const char* AssistantOfferKey(Store::EStoreAssistant offer)
{
    switch (offer)
    {
    case Store::EStoreAssistant::AdExec: return "AdExec";
    case Store::EStoreAssistant::MarketingGuru: return "MarketingGuru";
    case Store::EStoreAssistant::Banker: return "Banker";
    case Store::EStoreAssistant::Franchise: return "Franchise";
    case Store::EStoreAssistant::None: break;
    }
    return nullptr;
}

std::vector<std::string> StringList(const QSDK::JSONNode& node)
{
    std::vector<std::string> out;
    if (node == nullptr || !node.IsArray())
        return out;
    for (std::int64_t i = 0; i < node.GetChildCount(); ++i)
    {
        const QSDK::JSONNode entry = node.Get(i);
        if (entry.IsString())
            out.push_back(entry.GetString());
    }
    return out;
}

// The assistant type whose product an id of "store_layout"."Assistants" names: the type itself, or the
// type the catalog product sells; empty for neither.
std::string AssistantTypeOf(const std::string& id, const QSDK::JSONNode& products)
{
    for (const char* type : TileTypes())
        if (id == type)
            return id;
    if (products != nullptr && products.HasKey(id))
    {
        const std::string item = products.Get(id).Get("Item").GetString();
        for (const char* type : TileTypes())
            if (item == type)
                return item;
    }
    return {};
}
} // namespace

void NewStore::Awake()
{
    m_SectionLayout = {
        {EStoreSection::Assistants, m_AssistantsSection},   {EStoreSection::SAO, m_SpecialOffersSection},
        {EStoreSection::SpecialOffers, m_SpecialOffersSection}, {EStoreSection::PosterChests, m_PosterBoxesSection},
        {EStoreSection::Collectibles, m_CollectiblesSection}, {EStoreSection::Consumables, m_ConsumablesSection},
        {EStoreSection::Premium, m_GemPacksSection},        {EStoreSection::DailyReward, m_DailyRewardsSection},
        {EStoreSection::CashAdvancePacks, m_CashAdvanceSection}, {EStoreSection::AdPassTokens, m_AdTokenSection},
    };
    for (const auto& [section, node] : m_SectionLayout)
        if (section != EStoreSection::SAO)
            m_SectionCount[section] = 0;

    const GameManager* game = GameManager::Instance();
    if (game == nullptr || !game->BootflowComplete || !GameManager::ShowNewUI())
        return;
    m_LinkHandle = EventManager::AddListener<GameEvents::GoToStoreLink>(
        EventManager::EventDelegate<GameEvents::GoToStoreLink>([this](const GameEvents::GoToStoreLink& e)
                                                               { OnStoreLink(e.storeSection); }));
}

void NewStore::OnDestroy()
{
    m_LinkHandle.Remove();
    RemovePushedListeners();
    ScreenBase::OnDestroy();
}

void NewStore::OnStoreLink(Store::EStoreSection section)
{
    if (IsPushed() || GetGameObject()->GetActiveSelf())
    {
        ScrollToPanel(section);
        return;
    }
    if (ScreenIDObject* id = ScreenID())
        id->ShowNew(true, {section});
}

void NewStore::ReadPushArguments(const ScreenInitInfo& screenInitInfo)
{
    std::size_t next = 0;
    if (!screenInitInfo.empty())
    {
        next = 1;
        if (const auto* section = std::any_cast<EStoreSection>(&screenInitInfo[0]))
            m_Section = *section;
        else
            Engine::Debug::LogWarning("NewStore: the first push argument is not a store section; the store "
                                      "opens at Default");
    }
    for (std::size_t i = next; i < screenInitInfo.size(); ++i)
    {
        const auto* key = std::any_cast<std::string>(&screenInitInfo[i]);
        if (key == nullptr || i + 1 >= screenInitInfo.size())
            continue;
        const std::any& value = screenInitInfo[i + 1];
        if (*key == ASSISTANT_OFFER_TO_OPEN)
        {
            if (const auto* offer = std::any_cast<Store::EStoreAssistant>(&value))
                m_AssistantOffer = *offer;
            ++i;
        }
        else if (*key == SPECIAL_OFFER_TO_OPEN)
        {
            if (const auto* offer = std::any_cast<std::string>(&value))
                m_SpecialOfferIdToOpen = *offer;
            ++i;
        }
        else if (*key == RETURN_SCREEN)
        {
            if (const auto* id = std::any_cast<ScreenIDObject*>(&value))
                m_ReturnScreen = *id;
            ++i;
        }
    }
}

void NewStore::ApplySectionLayout()
{
    const QSDK::JSONNode layout = QSDK::JSONNode::GetJSONTuningRoot(STORE_LAYOUT_TUNING).Get(SECTION_LAYOUT);
    if (layout == nullptr || !layout.IsArray())
        return;
    for (std::int64_t i = 0; i < layout.GetChildCount(); ++i)
    {
        const QSDK::JSONNode pair = layout.Get(i);
        const QSDK::JSONNode name = pair.Get(std::int64_t{0});
        const std::optional<EStoreSection> section =
            name.IsString() ? Store::ParseStoreSection(name.GetString()) : std::nullopt;
        const auto node = section.has_value() ? m_SectionLayout.find(*section) : m_SectionLayout.end();
        if (node == m_SectionLayout.end())
        {
            Engine::Debug::LogWarning("NewStore: \"store_layout\".\"SectionLayout\" entry " + pair.WriteJson(false) +
                                      " names no store section; it is skipped");
            continue;
        }
        const QSDK::JSONNode count = pair.Get(std::int64_t{1});
        if (!count.IsNumber())
        {
            Engine::Debug::LogWarning("NewStore: \"store_layout\".\"SectionLayout\" entry " + pair.WriteJson(false) +
                                      " has no count; it is skipped");
            continue;
        }
        m_SectionCount[*section] = static_cast<int>(count.GetDouble());
        if (Engine::GameObject* object = node->second.Get())
            object->GetTransform()->SetAsLastSibling();
    }
}

void NewStore::OnPush(const ScreenInitInfo& screenInitInfo)
{
    EventManager::Raise(GameEvents::UIInteractionEvent(VIEW_STORE));
    m_CanReturnToScreen = true;
    m_ReturnScreen = nullptr;
    m_Section = EStoreSection::Default;
    m_AssistantOffer = Store::EStoreAssistant::None;
    m_AssistantToOpenItem = nullptr;
    m_SpecialOfferIdToOpen.clear();
    SetCloseButtonShown(true);
    ReadPushArguments(screenInitInfo);
    ApplySectionLayout();
    if (DropCardActivePanel* expanded = m_DropCardExpanded.Get())
        expanded->GetGameObject()->SetActive(false);
    if (Engine::UI::Text* label = m_SectionLabel.Get())
        label->SetText(std::string(Store::ToString(m_Section)));
    PopulateAll();

    RemovePushedListeners();
    m_Handles.push_back(EventManager::AddListener(this, &NewStore::OnAssistantPurchased));
    m_Handles.push_back(EventManager::AddListener(this, &NewStore::OnStoreRefresh));
    m_Handles.push_back(EventManager::AddListener(this, &NewStore::OnDailyRewardsToggled));
    m_Handles.push_back(EventManager::AddListener(this, &NewStore::OnDropCardToggled));
    m_Handles.push_back(EventManager::AddListener(this, &NewStore::OnCloseStore));
    m_Handles.push_back(EventManager::AddListener(this, &NewStore::OnSalesOfferRefreshed));

    if (!GoldDropManager::GetActiveGoldIdsInOrder().empty())
        m_DropCardFlag = DropCardReady();
    m_DailyRewardsFlag = DailyRewardClaimable();
    ScrollToPanel(m_Section);

    if (!m_SpecialOfferIdToOpen.empty())
        Engine::Debug::Log("NewStore: no special-offer bundle " + m_SpecialOfferIdToOpen +
                           " stands in the store; the assistant offer is tried");
    if (AssistantItem* tile = m_AssistantToOpenItem.Get())
        tile->OnClick();
    AnalyticsManager::OnOpenStore();
}

void NewStore::OnPushIn()
{
    EventManager::Raise(GameEvents::DisplayAdPassTokenEvent(true));
    EventManager::Raise(GameEvents::DisplayManagerTokenEvent(true));
}

void NewStore::PopulateAll()
{
    FillAssistants();
    FillDropCards();
    // The daily reward panel is the section's content: it shows whenever the section is switched on.
    ShowSection(EStoreSection::DailyReward, true);
    // Sections whose store entries this client does not build have no layout node; should design data
    // give them one, they stay hidden rather than show an empty frame.
    for (const EStoreSection empty : {EStoreSection::PosterChests, EStoreSection::Collectibles,
                                      EStoreSection::Consumables, EStoreSection::Premium,
                                      EStoreSection::CashAdvancePacks, EStoreSection::AdPassTokens})
        ShowSection(empty, false);
}

void NewStore::ShowSection(Store::EStoreSection section, bool hasContent)
{
    m_SectionHasContent[section] = hasContent;
    const auto node = m_SectionLayout.find(section);
    if (node == m_SectionLayout.end())
        return;
    if (Engine::GameObject* object = node->second.Get())
        object->SetActive(hasContent && SectionCount(section) != 0);
}

void NewStore::FillAssistants()
{
    m_AssistantToOpenItem = nullptr;
    std::vector<bool> shown(m_AssistantItems.size(), false);
    const bool fill = SectionCount(EStoreSection::Assistants) != 0 && !EventsManager::IsInEvents();
    const QSDK::JSONNode tuning = QSDK::JSONNode::GetJSONTuningRoot(STORE_LAYOUT_TUNING);
    std::vector<std::string> openTypes;
    if (const char* key = AssistantOfferKey(m_AssistantOffer))
        openTypes = StringList(tuning.Get(key));
    const QSDK::JSONNode products = Catalog::ProductsData();
    for (const std::string& id : fill ? StringList(tuning.Get(ASSISTANTS)) : std::vector<std::string>())
    {
        const std::string type = AssistantTypeOf(id, products);
        std::size_t tileIndex = 0;
        while (tileIndex < TileTypes().size() && type != TileTypes()[tileIndex])
            ++tileIndex;
        if (tileIndex >= m_AssistantItems.size() || shown[tileIndex] || m_AssistantItems[tileIndex].Get() == nullptr)
            continue;
        std::string productId;
        if (products != nullptr && products.HasKey(id))
            productId = id;
        else if (AssistantsManager::IsAssistantUnlocked(id))
        {
            bool owned = false;
            productId = AssistantsManager::GetAssistantProductID(id, owned);
            if (owned && !AssistantsManager::Upgradeable())
                productId.clear();
        }
        if (productId.empty())
            continue;
        const QSDK::JSONNode product = products.Get(productId);
        if (!product.Get("Active").GetBool())
            continue;
        const std::string item = product.Get("Item").GetString();
        if (!QSDK::Plugin::CallQSDKFunction(QSDK::Param(INVENTORY_CAN_PURCHASE_ITEM), QSDK::Param(item)).GetBool())
            continue;
        AssistantItem* tile = m_AssistantItems[tileIndex].Get();
        shown[tileIndex] = true;
        tile->InitializeProductID(ProductID(productId));
        for (const std::string& openType : openTypes)
        {
            if (m_AssistantToOpenItem.Get() != nullptr)
                break;
            bool owned = false;
            if (AssistantsManager::GetAssistantProductID(openType, owned) == productId)
                m_AssistantToOpenItem = tile;
        }
    }
    bool any = false;
    for (std::size_t i = 0; i < m_AssistantItems.size(); ++i)
        if (AssistantItem* tile = m_AssistantItems[i].Get())
        {
            tile->GetGameObject()->SetActive(shown[i]);
            any = any || shown[i];
        }
    ShowSection(EStoreSection::Assistants, any);
}

void NewStore::FillDropCards()
{
    const bool enabled = GoldDropManager::IsEnabled();
    const bool offersOn = enabled && SectionCount(EStoreSection::SpecialOffers) != 0;
    const std::vector<std::string> offers = offersOn ? GoldDropManager::GetAvailabelGoldIDs() : std::vector<std::string>();
    for (std::size_t i = 0; i < m_DropCardOffers.size(); ++i)
        if (DropCardPanel* panel = m_DropCardOffers[i].Get())
        {
            panel->GetGameObject()->SetActive(i < offers.size());
            if (i < offers.size())
                panel->Initialize(offers[i]);
        }
    const std::vector<std::string> owned = enabled ? GoldDropManager::GetUniqueActiveGoldIDs() : std::vector<std::string>();
    for (std::size_t i = 0; i < m_DropCardActivePanels.size(); ++i)
        if (DropCardActivePanel* panel = m_DropCardActivePanels[i].Get())
        {
            panel->GetGameObject()->SetActive(i < owned.size());
            if (i < owned.size())
                panel->Initialize(owned[i], false);
        }
    bool expandedShown = false;
    if (DropCardActivePanel* expanded = m_DropCardExpanded.Get())
    {
        // An expanded card that is no longer owned (retired, or the cards went off) closes.
        const std::string& shown = expanded->GoldDropID();
        bool stillOwned = false;
        for (const std::string& id : owned)
            stillOwned = stillOwned || id == shown;
        expandedShown = expanded->GetGameObject()->GetActiveSelf() && stillOwned;
        if (expandedShown)
            expanded->Initialize(shown, false);
        else
            expanded->GetGameObject()->SetActive(false);
    }
    // The drop-card group holds the cards on sale and the owned ones' panels.
    ShowSection(EStoreSection::SpecialOffers, !offers.empty() || !owned.empty() || expandedShown);
}

void NewStore::ScrollToPanel(Store::EStoreSection section)
{
    StartCoroutine(RaiseLinkAdjusted());
    const bool tutorial = TutorialManager::Instance().IsInTutorial();
    if (section == EStoreSection::Assistants && EventsManager::IsInEvents())
        section = EStoreSection::Default;
    if (section == EStoreSection::DailyReward && tutorial)
        SetCloseButtonShown(false);
    if (section == EStoreSection::Default)
    {
        if (tutorial || (!m_DailyRewardsFlag && !m_DropCardFlag))
        {
            m_ScrolledTo = EStoreSection::Default;
            return;
        }
        section = EStoreSection::DailyReward;
    }
    m_ScrolledTo = section;
}

Engine::Coroutine NewStore::RaiseLinkAdjusted()
{
    co_await Engine::NextFrame{};
    EventManager::Raise(GameEvents::StoreLinkAdjusted());
}

void NewStore::SetCloseButtonShown(bool shown)
{
    if (Engine::GameObject* close = m_CloseButton.Get())
        close->SetActive(shown);
}

void NewStore::RemovePushedListeners()
{
    for (EventManager::EventListenerHandle& handle : m_Handles)
        handle.Remove();
    m_Handles.clear();
}

bool NewStore::DailyRewardClaimable() const
{
    const DailyRewardsReference* reference = m_DailyRewardsReference.Get();
    const DailyRewards* daily = reference != nullptr ? reference->Reference() : nullptr;
    return daily != nullptr && daily->Claimable();
}

bool NewStore::DropCardReady() const
{
    for (const std::string& id : GoldDropManager::GetActiveGoldIdsInOrder())
        if (GoldDropManager::GetGoldDropIntervalState(id, GoldDropManager::GetGoldDropCurrentIntervalIdx(id)) ==
            GoldDropManager::GD_Interval_State::Ready)
            return true;
    return false;
}

void NewStore::OnStoreRefresh(const GameEvents::StoreRefreshEvent&)
{
    PopulateAll();
}

void NewStore::OnAssistantPurchased(const GameEvents::AssistantPurchasedEvent&)
{
    FillAssistants();
}

void NewStore::OnSalesOfferRefreshed(const GameEvents::SalesOfferRefreshed&)
{
    FillAssistants();
    FillDropCards();
}

void NewStore::OnDailyRewardsToggled(const GameEvents::DailyRewardsToggled& e)
{
    if (!e.m_shouldExpand)
        SetCloseButtonShown(true);
}

void NewStore::OnDropCardToggled(const GameEvents::DropCardToggled& e)
{
    DropCardActivePanel* expanded = m_DropCardExpanded.Get();
    if (expanded == nullptr)
        return;
    expanded->GetGameObject()->SetActive(e.m_shouldExpand);
    if (e.m_shouldExpand)
        expanded->Initialize(e.m_DropCardID, true);
    else
        FillDropCards();
}

void NewStore::OnCloseStore(const GameEvents::CloseStoreEvent&)
{
    m_CanReturnToScreen = false;
    Close();
}

void NewStore::OnPopOut()
{
    ScreenBase::OnPopOut();
    RemovePushedListeners();
    if (m_CanReturnToScreen && m_ReturnScreen.Get() != nullptr)
    {
        ScreenIDObject* back = m_ReturnScreen.Get();
        m_ReturnScreen = nullptr;
        back->Show();
    }
    else if (m_CanReturnToScreen && !SalesOffersManager::LastDisplayedOfferID().empty())
    {
        const std::string offer = SalesOffersManager::LastDisplayedOfferID();
        const std::string context = SalesOffersManager::LastDisplayedContext();
        SalesOffersManager::DisplayOffer(offer, context, nullptr, nullptr);
    }
    m_ReturnScreen = nullptr;
    EventManager::Raise(GameEvents::DisplayAdPassTokenEvent(false));
    EventManager::Raise(GameEvents::DisplayManagerTokenEvent(false));
    m_DailyRewardsFlag = false;
    m_DropCardFlag = false;
}

int NewStore::SectionCount(Store::EStoreSection section) const
{
    // SAO only moves the special offers section; "SpecialOffers" switches it on.
    if (section == EStoreSection::SAO)
        section = EStoreSection::SpecialOffers;
    const auto it = m_SectionCount.find(section);
    return it != m_SectionCount.end() ? it->second : 0;
}

std::vector<Store::EStoreSection> NewStore::SectionOrder() const
{
    std::vector<std::pair<int, EStoreSection>> placed;
    for (const auto& [section, node] : m_SectionLayout)
        if (section != EStoreSection::SAO)
            if (const Engine::GameObject* object = node.Get())
                placed.emplace_back(object->GetTransform()->GetSiblingIndex(), section);
    std::sort(placed.begin(), placed.end());
    std::vector<EStoreSection> order;
    for (const auto& entry : placed)
        order.push_back(entry.second);
    return order;
}

bool NewStore::SectionShown(Store::EStoreSection section) const
{
    if (section == EStoreSection::SAO)
        section = EStoreSection::SpecialOffers;
    const auto node = m_SectionLayout.find(section);
    const Engine::GameObject* object = node != m_SectionLayout.end() ? node->second.Get() : nullptr;
    return object != nullptr && object->GetActiveSelf();
}

void NewStore::SetReturnScreenID(ScreenIDObject* screenID)
{
    m_ReturnScreen = screenID;
}

AssistantItem* NewStore::AssistantToOpenItem() const
{
    return m_AssistantToOpenItem.Get();
}

ScreenIDObject* NewStore::ReturnScreen() const
{
    return m_ReturnScreen.Get();
}

void NewStore::RegisterType()
{
    RegisterScreenFields(Engine::ComponentRegistry::RegisterComponent<NewStore>("NewStore"))
        .Field("m_SectionLabel", &NewStore::m_SectionLabel)
        .Field("m_AssistantsSection", &NewStore::m_AssistantsSection)
        .Field("m_SpecialOffersSection", &NewStore::m_SpecialOffersSection)
        .Field("m_PosterBoxesSection", &NewStore::m_PosterBoxesSection)
        .Field("m_CollectiblesSection", &NewStore::m_CollectiblesSection)
        .Field("m_ConsumablesSection", &NewStore::m_ConsumablesSection)
        .Field("m_GemPacksSection", &NewStore::m_GemPacksSection)
        .Field("m_DailyRewardsSection", &NewStore::m_DailyRewardsSection)
        .Field("m_CashAdvanceSection", &NewStore::m_CashAdvanceSection)
        .Field("m_AdTokenSection", &NewStore::m_AdTokenSection)
        .Field("m_CloseButton", &NewStore::m_CloseButton)
        .Field("m_DailyRewardsReference", &NewStore::m_DailyRewardsReference)
        .Field("m_AssistantItems", &NewStore::m_AssistantItems)
        .Field("m_DropCardOffers", &NewStore::m_DropCardOffers)
        .Field("m_DropCardActivePanels", &NewStore::m_DropCardActivePanels)
        .Field("m_DropCardExpanded", &NewStore::m_DropCardExpanded);
    Engine::UI::EventMethodRegistry::Register<NewStore>("Close", &NewStore::Close);
}
