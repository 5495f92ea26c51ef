/*
 * Fills the calendar once per push and afterwards refreshes only the countdown text. Tiles and
 * timer both come from the live DailyRewards reached through the reference, and without one the
 * push leaves the tiles untouched.
 */
#include "offers/DailyRewardDisplay.h"

#include "core/ServerTimer.h"
#include "hud/RewardDisplay.h"
#include "offers/DailyRewards.h"
#include "offers/DailyRewardsReference.h"
#include "store/CatalogItem.h"
#include "ui/ScreenIDObject.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

// Defined here, where ServerTimer is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
DailyRewardDisplay::DailyRewardDisplay() = default;
DailyRewardDisplay::~DailyRewardDisplay() = default;

void DailyRewardDisplay::OnPush(const ScreenInitInfo&)
{
    // Dropped first, so a push that returns early does not keep the countdown of an earlier one.
    m_Timer.reset();
    const DailyRewardsReference* reference = m_DailyRewardsReference.Get();
    const DailyRewards* daily = reference != nullptr ? reference->Reference() : nullptr;
    if (daily == nullptr)
        return;
    const auto items = daily->GetRewardsList();
    const std::int64_t index = daily->GetCurrentIndex();
    // Runs over the tiles, not the rewards: with 7 tiles and 5 rewards, tiles 5 and 6 are hidden.
    for (std::size_t i = 0; i < m_RewardDisplays.size(); ++i)
    {
        RewardDisplay* tile = m_RewardDisplays[i].Get();
        if (tile == nullptr)
            continue;
        const bool has = i < items.size() && items[i] != nullptr;
        tile->GetGameObject()->SetActive(has);
        if (has)
            tile->Initialize(*items[i], static_cast<int>(i) + 1, static_cast<std::int64_t>(i) < index, false);
    }
    // The screen keeps its own copy, because DailyRewards destroys its timer when it elapses or is
    // read again.
    if (const auto* timer = dynamic_cast<const ServerTimer*>(daily->Timer()))
        m_Timer = std::make_unique<ServerTimer>(*timer);
}

void DailyRewardDisplay::Update()
{
    if (m_Timer == nullptr)
        return;
    Engine::UI::Text* label = m_TimerLabel.Get();
    if (label == nullptr)
        return;
    std::string text = m_Timer->ToString();
    if (label->GetText() != text)
        label->SetText(std::move(text));
}

void DailyRewardDisplay::RegisterType()
{
    RegisterScreenFields(
        Engine::ComponentRegistry::RegisterComponent<DailyRewardDisplay>("DailyRewardDisplay"))
        .Field("m_DailyRewardsReference", &DailyRewardDisplay::m_DailyRewardsReference)
        .Field("m_TimerLabel", &DailyRewardDisplay::m_TimerLabel)
        .Field("m_RewardDisplays", &DailyRewardDisplay::m_RewardDisplays);
    Engine::UI::EventMethodRegistry::Register<DailyRewardDisplay>("Close", &DailyRewardDisplay::Close);
}
