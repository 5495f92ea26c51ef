/*
 * Fills the manager panel of one station slot and opens the info screen for the manager on it.
 * Initialize works in stages, each of which can end the call: the station title and the empty or
 * occupied look, then the portrait, badge, power button and tool tip, then the name, and last the
 * rarity and production texts. The manager it stores is what OnInfoPressed later passes on, so the
 * info action follows the latest Initialize call.
 */
#include "managers/ManagerPanel.h"

#include "core/GameDebug.h"
#include "core/GameDocuments.h"
#include "core/GameEvents/UIEvents.h"
#include "managers/ManagerBoostButton.h"
#include "managers/ManagerInfo.h"
#include "managers/ManagerLookups.h"
#include "managers/ManagerPreference.h"
#include "managers/ManagerStarPortrait.h"
#include "qsdk/JSONNode.h"
#include "tuning/Rarity.h"
#include "tuning/RarityLookup.h"
#include "tuning/maps/ManagerRarity.h"
#include "tuning/maps/Manager.h"
#include "tuning/maps/Map.h"
#include "tuning/maps/Station.h"
#include "ui/AnimatedButton.h"
#include "ui/ImageTextCenter.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"
#include "world/SpriteLookup.h"
#include "ui/ToolTipButton.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

void ManagerPanel::Initialize(MapsTuning::Manager* manager, const MapsTuning::Station* station,
                              std::function<void()> onBoostChange)
{
    // Stored before the station check, so Manager() and OnInfoPressed use the new manager even
    // when the call stops at a null station.
    m_Manager = manager;
    if (station == nullptr)
    {
        GameDebug::LogError("Null value for Station in ManagerPanel.Initialize");
        return;
    }
    if (Engine::UI::Text* name = m_StationName.Get())
        name->SetText(station->Title());
    if (Engine::GameObject* has = m_HasManager.Get())
        has->SetActive(manager != nullptr);
    if (Engine::GameObject* none = m_NoManager.Get())
        none->SetActive(manager == nullptr);
    // An empty slot ends here. The fields below keep their earlier contents, and the setting is
    // not read again.
    if (manager == nullptr)
        return;
    // Read without a presence test: an absent key reads false.
    m_ManagersBoostUnlikedStations = GameDocuments::GetTuning("game").Get("ManagersBoostUnlikedStations").GetBool();
    if (ManagerStarPortrait* portrait = m_StarPortrait.Get())
        portrait->Initialize(manager, false, false);
    // The station is known and no recommendation is passed, so the badge ends up either satisfied
    // or unsatisfied.
    if (ManagerPreference* badge = m_Preference.Get())
        badge->Initialize(manager, station, nullptr);
    ManagerBoostButton* power = m_BoostButton.Get();
    // The callback is moved into the button, so onBoostChange must not be used after this line.
    // Without a button it is dropped when the call ends.
    if (power != nullptr)
        power->Initialize(manager, station, std::move(onBoostChange), false, m_ManagersBoostUnlikedStations);
    ToolTipButton* tip = m_ToolTipButton.Get();
    // Either condition is enough to hide the tool tip: the setting lifts the restriction for all
    // stations, and a LikesStation result above 0 means this station suits the manager.
    if (m_ManagersBoostUnlikedStations || manager->LikesStation(*station) > 0)
    {
        if (tip != nullptr)
            tip->GetGameObject()->SetActive(false);
    }
    else
    {
        if (tip != nullptr)
        {
            tip->GetGameObject()->SetActive(true);
            tip->Initialize(TOOL_TIP_BUTTON_ID, ASSIGNED_WRONG);
        }
        // Runs after the power button's own Initialize, so nothing in that call can undo the block
        // on presses.
        if (power != nullptr)
            if (AnimatedButton* button = power->Button())
                button->SetInteractive(false, true);
    }
    if (Engine::UI::Text* name = m_NameLabel.Get())
        name->SetText(manager->Title());
    Rarity* rarity = ManagerLookups::RarityOf(m_RarityLookup, *manager);
    // Without a rarity asset or a rarity row the colour, rarity label and production text stay as
    // they were, while the name above is already the new one.
    if (rarity == nullptr || manager->Rarity() == nullptr)
    {
        GameDebug::LogError("Null value for Rarity in ManagerPanel.Initialize");
        return;
    }
    const std::vector<MapsTuning::ManagerLevel>& levels = manager->GetMap().ManagerLevels();
    const int level = manager->GetManagerStats().Level;
    // Level 3 reads levels[2]. A level outside the table falls back to 1.0, which shows the
    // rarity's base benefit unscaled, and the warning below records it.
    const double multiplier = level >= 1 && level <= static_cast<int>(levels.size())
                                  ? levels[static_cast<std::size_t>(level - 1)].BaseBenefitMultiplier
                                  : 1.0;
    if (level < 1 || level > static_cast<int>(levels.size()))
        GameDebug::LogWarning("ManagerPanel: " + manager->ManagerID() + " is at level " + std::to_string(level) +
                              ", which the level table does not hold");
    if (Engine::UI::Image* image = m_RarityImage.Get())
        image->SetColor(rarity->Color());
    if (Engine::UI::Text* label = m_RarityLabel.Get())
        label->SetText(rarity->ToString());
    if (Engine::UI::Text* production = m_ProductionText.Get())
    {
        std::string format = LocalizationManager::Get(m_ProductionTextID);
        const std::string value = ManagerLookups::F1(manager->Rarity()->BaseBenefit() * multiplier);
        // Replaces the first {0}, three characters long, in the localized text: "x{0}" with base 2
        // and multiplier 1.5 becomes "x3.0". A text without the placeholder is dropped and the
        // bare number shown, so the value is never lost.
        const std::size_t at = format.find("{0}");
        production->SetText(at == std::string::npos ? value : format.replace(at, 3, value));
    }
    // Comes last, once the rarity label holds its new text; the early return for a missing rarity
    // skips it.
    if (ImageTextCenter* center = m_RarityCenter.Get())
        center->Apply();
}

void ManagerPanel::OnInfoPressed()
{
    // An empty slot or an unset info screen makes the press do nothing, and no interaction event
    // is raised either.
    ScreenIDObject* info = m_ManagerInfo.Get();
    if (m_Manager == nullptr || info == nullptr)
        return;
    // The arguments are a key and its value: the info screen gets the manager by ID, not by
    // pointer.
    info->Show({std::string(ManagerInfo::MANAGER_ID), m_Manager->ManagerID()});
    EventManager::Raise(GameEvents::UIInteractionEvent("click-info"));
}

void ManagerPanel::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<ManagerPanel>("ManagerPanel")
        .Field("m_RarityLookup", &ManagerPanel::m_RarityLookup)
        .Field("m_ManagerInfo", &ManagerPanel::m_ManagerInfo)
        .Field("m_HasManager", &ManagerPanel::m_HasManager)
        .Field("m_NoManager", &ManagerPanel::m_NoManager)
        .Field("m_StationName", &ManagerPanel::m_StationName)
        .Field("m_NameLabel", &ManagerPanel::m_NameLabel)
        .Field("m_RarityLabel", &ManagerPanel::m_RarityLabel)
        .Field("m_RarityImage", &ManagerPanel::m_RarityImage)
        .Field("m_ProductionText", &ManagerPanel::m_ProductionText)
        .Field("m_ProductionTextID", &ManagerPanel::m_ProductionTextID)
        .Field("m_BoostButton", &ManagerPanel::m_BoostButton)
        .Field("m_Preference", &ManagerPanel::m_Preference)
        .Field("m_StarPortrait", &ManagerPanel::m_StarPortrait)
        .Field("m_ToolTipButton", &ManagerPanel::m_ToolTipButton)
        .Field("m_RarityCenter", &ManagerPanel::m_RarityCenter);
    // UI events find the method by this string, so renaming it breaks whatever refers to the old
    // name.
    Engine::UI::EventMethodRegistry::Register<ManagerPanel>("OnInfoPressed", &ManagerPanel::OnInfoPressed);
}
