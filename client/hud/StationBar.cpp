#include "hud/StationBar.h"

#include "core/AnimationKey.h"
#include "core/Cost.h"
#include "core/EventManager.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/StationEvents.h"
#include "economy/ProductionRateData.h"
#include "goals/ActsManager.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "simulation/SimManager.h"
#include "stations/Station.h"
#include "store/PurchaseButton.h"
#include "tuning/MapsTuning.h"
#include "tuning/maps/Map.h"
#include "tuning/maps/Station.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <memory>

namespace
{
void SetText(const Engine::WeakRef<Engine::UI::Text>& label, const std::string& text)
{
    if (Engine::UI::Text* shown = label.Get())
        shown->SetText(text);
}

void SetShown(const Engine::WeakRef<Engine::GameObject>& object, bool shown)
{
    if (Engine::GameObject* target = object.Get())
        target->SetActive(shown);
}

const MapsTuning::Station* Record(const std::string& stationID)
{
    const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
    return map != nullptr ? map->GetStation(stationID) : nullptr;
}
} // namespace

void StationBar::Initialize(const std::string& stationID, BoughtCallback onStationBought)
{
    m_StationID = stationID;
    m_OnStationBought = std::move(onStationBought);
    InitInternal();
}

bool StationBar::UnderConstruction() const
{
    const Station* station = m_CurrentStation.Get();
    return station != nullptr && station->IsUnderConstruction();
}

void StationBar::InitInternal()
{
    const MapsTuning::Station* station = Record(m_StationID);
    if (station == nullptr)
    {
        Engine::Debug::LogError("StationBar: no station " + m_StationID + " on the current map");
        return;
    }
    m_CurrentAmount = station->GetCount();
    m_MaxAmount = station->Max();
    SetText(m_NameLabel, station->Title());
    SetText(m_DescriptionLabel, station->Description());
    SetText(m_UnlockProgress, std::to_string(m_CurrentAmount) + " / " + std::to_string(m_MaxAmount));
    if (UIRegister* entry = m_UnlockRegister.Get())
        entry->SetDynamicKeys({AnimationKey(m_StationID)});
    SetShown(m_IconConstructionOverlay, false);
    SetShown(m_StationLockedButton, false);

    m_CurrentStation = nullptr;
    if (const SimManager* sim = SimManager::Instance(); sim != nullptr && m_CurrentAmount > 0)
        m_CurrentStation = sim->GetStationById(m_StationID, static_cast<int>(m_CurrentAmount - 1));

    PurchaseButton* price = m_UnlockButton.Get();
    Engine::GameObject* priceObject = price != nullptr ? price->GetGameObject() : nullptr;
    bool forSale = false;
    if (UnderConstruction())
    {
        SetShown(m_IconConstructionOverlay, true);
        SetShown(m_ConstructionButton, true);
        SetShown(m_CompleteCheck, false);
    }
    else if (m_CurrentAmount >= m_MaxAmount)
    {
        SetShown(m_CompleteCheck, true);
        SetShown(m_ConstructionButton, false);
    }
    else if (const std::int64_t acts =
                 ActsManager::IsEnabled()
                     ? QSDK::Plugin::CallQSDKFunction(QSDK::Param(IS_STATION_LOCKED_WITH_ACTS),
                                                      QSDK::Param(m_StationID))
                           .GetLong()
                     : 0;
             acts != 0)
    {
        SetShown(m_StationLockedButton, true);
        std::string text = LocalizationManager::Get("UNLOCK_WITH_ACTS");
        if (const std::size_t at = text.find("{0}"); at != std::string::npos)
            text.replace(at, 3, std::to_string(acts));
        SetText(m_StationLockedText, text);
        SetShown(m_ConstructionButton, false);
        SetShown(m_CompleteCheck, false);
    }
    else
    {
        forSale = true;
        SetShown(m_ConstructionButton, false);
        SetShown(m_CompleteCheck, false);
    }
    if (priceObject != nullptr)
        priceObject->SetActive(forSale);
    if (forSale && price != nullptr)
        if (const std::optional<Cost> cost = station->GetCost())
            price->Initialize(*cost, std::nullopt, "", "");
}

void StationBar::OnUnlockPressed()
{
    if (UnderConstruction())
        return;
    const MapsTuning::Station* station = Record(m_StationID);
    if (station == nullptr)
        return;
    if (!QSDK::Plugin::CallQSDKFunction(QSDK::Param(CAN_PURCHASE_STATION), QSDK::Param(m_StationID))
             .GetBool())
        return;
    const std::optional<Cost> cost = station->GetCost();
    if (!cost)
        return;
    const auto price = std::make_shared<const Cost>(*cost);
    const QSDK::JSONNode answer =
        QSDK::Plugin::CallQSDKFunction(QSDK::Param(COMAND_PURCHASE_STATION), QSDK::Param(m_StationID))
            .GetJSONNode();
    if (answer == nullptr || !answer.IsValid() || !answer.IsObject())
    {
        // A refused command bought nothing: no event may tell the world otherwise.
        Engine::Debug::LogError(std::string("\"") + COMAND_PURCHASE_STATION + "\" for " + m_StationID +
                                " was refused; nothing is bought");
        return;
    }
    const std::int64_t index = station->GetCount() - 1;
    if (index < 0)
        return;
    const std::string stationID = m_StationID;
    EventManager::Raise(GameEvents::UpdateStationEvent(stationID, static_cast<int>(index), "", price,
                                                       QSDK::JSONNode(), false),
                        stationID);
    EventManager::Raise(GameEvents::StationPurchasedEvent());
    const std::string currency = price->GetCurrencyType();
    const QSDK::JSONNode balanceNode = answer.Get({"CurrencyData", "Currencies", currency});
    const double balance = balanceNode != nullptr && balanceNode.IsValid() && balanceNode.IsNumber()
                               ? balanceNode.GetDouble()
                               : 0.0;
    if (currency == "Regular")
        EventManager::Raise(GameEvents::CurrencyUpdated(balance));
    else
        EventManager::Raise(GameEvents::PremiumUpdated(balance));
    ProductionRateData::BroadcastFromAnswer(answer);
    if (m_OnStationBought)
        m_OnStationBought(stationID, static_cast<std::int32_t>(index));
    InitInternal();
}

void StationBar::Update()
{
    if (UnderConstruction())
    {
        if (const ServerTimer* timer = m_CurrentStation.Get()->GetConstructionTimer())
            SetText(m_ConstructionProgress, timer->ToString());
        return;
    }
    const Engine::GameObject* construction = m_ConstructionButton.Get();
    if (construction == nullptr || !construction->GetActiveInHierarchy())
        return;
    // The construction has just ended.
    if (m_OnStationBought)
        m_OnStationBought(m_StationID, static_cast<std::int32_t>(m_CurrentAmount - 1));
    InitInternal();
}

void StationBar::OnConstructionPressed()
{
    if (!UnderConstruction())
        return;
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->PushNewFullScreen(
            m_StationConstructionScreen.Get(), false,
            {std::string("Station"), m_CurrentStation, std::string("ReturnManager"), true});
}

void StationBar::OnLockedWithActsPressed()
{
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->ShowOkPopup("{ Locked with acts}", "{describe}", nullptr, false);
}

void StationBar::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<StationBar>("StationBar")
        .Field("m_NameLabel", &StationBar::m_NameLabel)
        .Field("m_DescriptionLabel", &StationBar::m_DescriptionLabel)
        .Field("m_UnlockProgress", &StationBar::m_UnlockProgress)
        .Field("m_UnlockButton", &StationBar::m_UnlockButton)
        .Field("m_UnlockRegister", &StationBar::m_UnlockRegister)
        .Field("m_IconConstructionOverlay", &StationBar::m_IconConstructionOverlay)
        .Field("m_ConstructionButton", &StationBar::m_ConstructionButton)
        .Field("m_ConstructionProgress", &StationBar::m_ConstructionProgress)
        .Field("m_CompleteCheck", &StationBar::m_CompleteCheck)
        .Field("m_StationLockedButton", &StationBar::m_StationLockedButton)
        .Field("m_StationLockedText", &StationBar::m_StationLockedText)
        .Field("m_StationConstructionScreen", &StationBar::m_StationConstructionScreen);
    Engine::UI::EventMethodRegistry::Register<StationBar>("OnUnlockPressed", &StationBar::OnUnlockPressed);
    Engine::UI::EventMethodRegistry::Register<StationBar>("onConstructionPressed",
                                                          &StationBar::OnConstructionPressed);
    Engine::UI::EventMethodRegistry::Register<StationBar>("OnLockedWithActsPressed",
                                                          &StationBar::OnLockedWithActsPressed);
}
