/*
 * Mirrors the live DailyRewards in the panel's objects and turns presses into claims or toggle
 * requests. Initialize sets the claim and timer state, FillTiles sets the day tiles of an expanded
 * panel, and Update only keeps the countdown text current. DailyRewards must be refreshed before
 * either of the first two runs, since both show what it last read; OnEnable refreshes it directly
 * and OnPress does so through Claim.
 */
#include "offers/DailyRewardPanel.h"

#include "core/EventManager.h"
#include "core/GameEvents/CollectibleEvents.h"
#include "core/GameEvents/OfferEvents.h"
#include "core/ITimer.h"
#include "hud/RewardDisplay.h"
#include "offers/DailyRewards.h"
#include "offers/DailyRewardsReference.h"
#include "qsdk/Plugin.h"
#include "store/CatalogItem.h"
#include "ui/UIGreyscale.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

namespace
{
void SetShown(const Engine::WeakRef<Engine::GameObject>& object, bool shown)
{
    if (Engine::GameObject* target = object.Get())
        target->SetActive(shown);
}
} // namespace

// Looked up on every use and never stored, because DailyRewards withdraws its reference when it is
// disabled.
DailyRewards* DailyRewardPanel::Live() const
{
    const DailyRewardsReference* reference = m_DailyRewardsReference.Get();
    return reference != nullptr ? reference->Reference() : nullptr;
}

void DailyRewardPanel::OnEnable()
{
    DailyRewards* daily = Live();
    if (daily == nullptr)
        return;
    // Reads the script's state again first, so the tiles and texts below do not show values from
    // before the panel was hidden.
    daily->Initialize();
    if (m_IsExpanded)
        FillTiles(*daily);
    // The panel's address is the key by which OnDisable removes this handler.
    daily->AddTimerElapsedHandler(this, [this] { Initialize(); });
    Initialize();
}

void DailyRewardPanel::OnDisable()
{
    if (DailyRewards* daily = Live())
        daily->RemoveTimerElapsedHandler(this);
}

void DailyRewardPanel::FillTiles(const DailyRewards& daily)
{
    const auto items = daily.GetRewardsList();
    const std::int64_t index = daily.GetCurrentIndex();
    for (std::size_t i = 0; i < m_RewardDisplays.size(); ++i)
    {
        RewardDisplay* tile = m_RewardDisplays[i].Get();
        if (tile == nullptr)
            continue;
        const bool has = i < items.size() && items[i] != nullptr;
        tile->GetGameObject()->SetActive(has);
        if (has)
        {
            // With index 2 and a claimable reward, tiles 0 and 1 show as claimed and tile 2 is
            // highlighted as day 3. While the timer runs, no tile is highlighted.
            const auto day = static_cast<std::int64_t>(i);
            tile->Initialize(*items[i], static_cast<int>(i) + 1, day < index,
                             day == index && daily.Claimable());
        }
    }
}

void DailyRewardPanel::Initialize()
{
    const DailyRewards* daily = Live();
    if (daily == nullptr)
        return;
    const bool claimable = daily->Claimable();
    SetShown(m_Pip, claimable);
    SetShown(m_ClaimText, claimable);
    SetShown(m_ClaimText2, claimable);
    SetShown(m_NextText, !claimable);
    const ITimer* timer = daily->Timer();
    // Separate from claimable: when the wait is over but the list has no reward at the index, the
    // "next" object shows without a timer and the button is not greyed.
    const bool showTimer = timer != nullptr && !timer->Elapsed();
    if (Engine::UI::Text* label = m_TimerLabel.Get())
    {
        label->GetGameObject()->SetActive(showTimer);
        if (showTimer)
            SetTimerText(timer->ToStringModified(false));
    }
    if (UIGreyscale* greyscale = m_ButtonGreyscale.Get())
        greyscale->SetGreyscale(showTimer ? 1.0F : 0.0F);
}

void DailyRewardPanel::SetTimerText(const std::string& text)
{
    Engine::UI::Text* label = m_TimerLabel.Get();
    // Update comes here each frame, so unchanged text is not set again. The label's own text is
    // compared too, so a label changed from elsewhere is corrected.
    if (label == nullptr || (text == m_LastTimerText && label->GetText() == text))
        return;
    m_LastTimerText = text;
    label->SetText(text);
}

void DailyRewardPanel::Update()
{
    const DailyRewards* daily = Live();
    if (daily == nullptr)
        return;
    if (const ITimer* timer = daily->Timer())
        SetTimerText(timer->ToStringModified(false));
}

void DailyRewardPanel::OnPress()
{
    DailyRewards* daily = Live();
    if (daily == nullptr)
        return;
    if (!daily->Claimable())
    {
        // Only sends the wanted state; m_IsExpanded is not changed here.
        EventManager::Raise(GameEvents::DailyRewardsToggled(!m_IsExpanded));
        return;
    }
    // Read before the claim moves the calendar on: the reward the claim grants.
    const QSDK::JSONNode reward =
        QSDK::Plugin::CallQSDKFunction(DailyRewards::GET_DAILY_REWARD).GetJSONNode();
    // Claim calls the callback before it returns and does not keep it, so capturing the local
    // reward by reference holds. Storing the callback for later would need a copy of the reward.
    const bool granted = daily->Claim(
        [&reward]
        {
            EventManager::Raise(
                GameEvents::GachaPresentationEvent(reward, true, false, std::string(), std::string()));
        });
    // Claim has read the list and index again by now, whether it was granted or refused, so tiles
    // and texts show the state after the attempt.
    if (m_IsExpanded)
        FillTiles(*daily);
    Initialize();
    if (granted)
        EventManager::Raise(GameEvents::DailyRewardsToggled(true));
}

void DailyRewardPanel::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<DailyRewardPanel>("DailyRewardPanel")
        .Field("m_DailyRewardsReference", &DailyRewardPanel::m_DailyRewardsReference)
        .Field("m_ClaimText", &DailyRewardPanel::m_ClaimText)
        .Field("m_ClaimText2", &DailyRewardPanel::m_ClaimText2)
        .Field("m_NextText", &DailyRewardPanel::m_NextText)
        .Field("m_TimerLabel", &DailyRewardPanel::m_TimerLabel)
        .Field("m_ButtonGreyscale", &DailyRewardPanel::m_ButtonGreyscale)
        .Field("m_Pip", &DailyRewardPanel::m_Pip)
        .Field("m_IsExpanded", &DailyRewardPanel::m_IsExpanded)
        .Field("m_RewardDisplays", &DailyRewardPanel::m_RewardDisplays);
    Engine::UI::EventMethodRegistry::Register<DailyRewardPanel>("OnPress", &DailyRewardPanel::OnPress);
}
