/*
 * Fills a screen that offers to swap a chosen boost for one already running. OnPush stores the
 * boost id from the init item, shows that boost's details and has PopulateActiveContent build the
 * rows, whose buttons call BoostManager::ReplaceBoost with that id and the row's position. Update
 * then rewrites each row's countdown from the boost object held in m_ActiveBoosts. OnPopOut drops
 * the rows through ClearRows, which also runs before a rebuild. The id must be stored before the
 * rows are built, because each button copies it.
 */
#include "economy/BoostLimitDisplay.h"

#include "core/GameDebug.h"
#include "core/ITimer.h"
#include "core/StringExtension.h"
#include "economy/BoostManager.h"
#include "store/StoreRewardItem.h"
#include "ui/AnimatedButton.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

void BoostLimitDisplay::Awake()
{
    if (Engine::UI::Text* text = m_ActiveBoostText.Get())
        text->SetText(StringExtension::FormatSafe(LocalizationManager::Get("ACTIVE_BOOST_TEXT_1"),
                                                  BoostManager::SimultaneousBoostLimit()));
}

void BoostLimitDisplay::OnPush(const ScreenInitInfo& screenInitInfo)
{
    // Cleared first, so that a push without an init item, or with one that is not exactly a
    // std::string, does not reuse the id of the previous push.
    m_ReplaceBoostID.clear();
    if (!screenInitInfo.empty())
        if (const auto* id = std::any_cast<std::string>(&screenInitInfo[0]))
            m_ReplaceBoostID = *id;
    if (StoreRewardItem* added = m_ReplaceBoostScript.Get())
    {
        const BoostInfo info = BoostManager::GetBoostInfo(m_ReplaceBoostID, "");
        added->SetData(info.Icon, info.MultiplierText, info.TimerText, "", "");
    }
    PopulateActiveContent();
}

void BoostLimitDisplay::PopulateActiveContent()
{
    ClearRows();
    Engine::GameObject* content = m_ActiveContent.Get();
    Engine::GameObject* prefab = m_ReplaceItemPrefab.Get();
    if (content == nullptr || prefab == nullptr)
    {
        GameDebug::LogWarning("BoostLimitDisplay: no row container or row template; no rows are shown");
        return;
    }
    // This call reads the boosts from the backend again and rebuilds the list, so the reference is
    // taken once and the loop must not call it again.
    const BoostManager::BoostList& running = BoostManager::GetActiveProdBoosts();
    for (std::size_t i = 0; i < running.size(); ++i)
    {
        Engine::GameObject* row = Engine::Instantiate(prefab, content->GetTransform());
        row->SetName("ActiveBoost" + std::to_string(i));
        Engine::Transform* itemChild = row->GetTransform()->Find("Earnings Boosts");
        Engine::Transform* buttonChild = row->GetTransform()->Find("Button");
        StoreRewardItem* item =
            itemChild != nullptr ? itemChild->GetGameObject()->GetComponent<StoreRewardItem>() : nullptr;
        AnimatedButton* button =
            buttonChild != nullptr ? buttonChild->GetGameObject()->GetComponent<AnimatedButton>() : nullptr;
        if (item == nullptr || button == nullptr)
        {
            GameDebug::LogWarning("BoostLimitDisplay: the row template lacks \"Earnings Boosts\" with a "
                                  "StoreRewardItem or \"Button\" with a button; no rows are shown");
            Engine::Destroy(row);
            ClearRows();
            return;
        }
        const BoostInfo info = BoostManager::GetBoostInfo(running[i]->id(), "");
        item->SetData(info.Icon, info.MultiplierText, info.TimerText, "", "");
        // Drops whatever listeners the row came with, so that a press runs just the one added
        // below.
        button->OnClick().RemoveAllListeners();
        const std::string boostID = m_ReplaceBoostID;
        const int position = static_cast<int>(i);
        // The listener holds a weak reference and its own copy of the id, because ReplaceBoost
        // raises an event and the screen may be gone once it returns.
        Engine::WeakRef<BoostLimitDisplay> self(this);
        button->OnClick().AddListener(
            [self, boostID, position]
            {
                BoostManager::ReplaceBoost(boostID, position);
                if (BoostLimitDisplay* screen = self.Get())
                    screen->Close();
            });
        // The shared pointer keeps the boost and its timer alive after BoostManager drops it from
        // its list, so Update can go on reading the timer.
        m_ActiveBoosts.emplace_back(Engine::WeakRef<StoreRewardItem>(item), running[i]);
    }
    if (Engine::UI::RectTransform* rect = Engine::UI::RectTransform::Of(content))
        Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

void BoostLimitDisplay::Update()
{
    for (const auto& [item, boost] : m_ActiveBoosts)
        if (StoreRewardItem* shown = item.Get())
            shown->SetTimerText(boost->timer().ToString());
}

void BoostLimitDisplay::OnPopOut()
{
    ScreenBase::OnPopOut();
    ClearRows();
}

void BoostLimitDisplay::ClearRows()
{
    // Emptied before the container check, so that the boosts are released and Update has nothing
    // left to refresh even when the container is gone.
    m_ActiveBoosts.clear();
    Engine::GameObject* content = m_ActiveContent.Get();
    if (content == nullptr)
        return;
    // Destroyed at the end of the frame; hidden now, so that a rebuild in the same frame shows only the
    // new rows.
    for (Engine::Transform* child : std::vector<Engine::Transform*>(content->GetTransform()->GetChildren()))
    {
        child->GetGameObject()->SetActive(false);
        Engine::Destroy(child->GetGameObject());
    }
}

void BoostLimitDisplay::RegisterType()
{
    RegisterScreenFields(Engine::ComponentRegistry::RegisterComponent<BoostLimitDisplay>("BoostLimitDisplay"))
        .Field("m_ActiveBoostText", &BoostLimitDisplay::m_ActiveBoostText)
        .Field("m_ReplaceBoostScript", &BoostLimitDisplay::m_ReplaceBoostScript)
        .Field("m_ActiveContent", &BoostLimitDisplay::m_ActiveContent)
        .Field("m_ReplaceItemPrefab", &BoostLimitDisplay::m_ReplaceItemPrefab);
    Engine::UI::EventMethodRegistry::Register<BoostLimitDisplay>("Close", &BoostLimitDisplay::Close);
}
