/*
 * Sets up a level-up button from a manager's stats in one pass. A single comparison of level and
 * maximum level drives both the button and the mark, so they are switched in opposite directions;
 * ownership changes the mark's wording and plays no part in that comparison.
 */
#include "managers/ManagerLevelUpButton.h"

#include "core/StringExtension.h"
#include "tuning/maps/Manager.h"
#include "ui/ButtonBase.h"
#include "ui/LocalizationManager.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Text.h"

void ManagerLevelUpButton::Init(const MapsTuning::Manager* manager)
{
    if (manager == nullptr)
        return;
    if (Engine::UI::Text* text = levelUpText.Get())
        text->SetText(LocalizationManager::Get("LEVEL_UP_LABEL"));
    if (Engine::UI::Text* text = maxLevelText.Get())
        text->SetText(LocalizationManager::Get(manager->Owned() ? "MAX_LEVEL" : "NOT_OWNED_LABEL"));
    const MapsTuning::Manager::ManagerStats stats = manager->GetManagerStats();
    // Level 3 of 10 shows the button and hides the mark; level 10 of 10 does the reverse.
    const bool below = stats.Level < stats.MaxLevel;
    if (ButtonBase* control = button.Get())
        control->GetGameObject()->SetActive(below);
    if (Engine::GameObject* mark = maxLevel.Get())
        mark->SetActive(!below);
    // At the maximum level the counter keeps its earlier text, since there is no next level to
    // count towards.
    if (Engine::UI::Text* text = cardsAmountText.Get(); text != nullptr && below)
        text->SetText(StringExtension::FormatSafe("{0}/{1}", stats.LevelProgress.currentDupes,
                                                  stats.LevelProgress.totalDupesRequired));
}

void ManagerLevelUpButton::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<ManagerLevelUpButton>("ManagerLevelUpButton")
        .Field("button", &ManagerLevelUpButton::button)
        .Field("levelUpText", &ManagerLevelUpButton::levelUpText)
        .Field("maxLevelText", &ManagerLevelUpButton::maxLevelText)
        .Field("cardsAmountText", &ManagerLevelUpButton::cardsAmountText)
        .Field("maxLevel", &ManagerLevelUpButton::maxLevel);
}
