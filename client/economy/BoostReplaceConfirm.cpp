/*
 * Waits for a replace request, opens itself through its own screen id and runs the caller's action
 * when the player confirms. Request and screen meet in a two-element init info: the event handler
 * packs the boost and the action, and OnPush unpacks them by position and exact type. The refresh
 * subscription lasts only from enable to disable, while the request subscription lasts until
 * destruction, so a disabled screen can still answer a request.
 */
#include "economy/BoostReplaceConfirm.h"

#include "boot/GameManager.h"
#include "core/GameEvents/BoostEvents.h"
#include "core/ITimer.h"
#include "core/StringExtension.h"
#include "economy/BoostManager.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

void BoostReplaceConfirm::Awake()
{
    const GameManager* game = GameManager::Instance();
    if (game == nullptr || !game->BootflowComplete)
        return;
    m_ConfirmHandle = EventManager::AddListener<GameEvents::ReplaceBoostConfirmEvent>(
        EventManager::EventDelegate<GameEvents::ReplaceBoostConfirmEvent>(
            [this](const GameEvents::ReplaceBoostConfirmEvent& e)
            {
                if (!BoostManager::IsProdBoostActive())
                    return;
                // This call reads the lists again, so a boost seen by the check above may be gone
                // by now. Calling front() on an empty vector would be undefined behaviour, hence
                // the second test.
                const BoostManager::BoostList& running = BoostManager::GetActiveProdBoosts();
                if (running.empty())
                    return;
                if (ScreenIDObject* id = ScreenID())
                    id->Show({running.front(), e.m_replaceAction});
            }));
}

void BoostReplaceConfirm::OnDestroy()
{
    // Both handlers capture this, so neither subscription may outlive the component.
    m_ConfirmHandle.Remove();
    m_RefreshHandle.Remove();
    ScreenBase::OnDestroy();
}

void BoostReplaceConfirm::OnEnable()
{
    // Removing first keeps a single subscription even if enabling happens twice in a row.
    m_RefreshHandle.Remove();
    m_RefreshHandle = EventManager::AddListener<GameEvents::ActiveBoostRefreshEvent>(
        EventManager::EventDelegate<GameEvents::ActiveBoostRefreshEvent>(
            [this](const GameEvents::ActiveBoostRefreshEvent&)
            {
                if (IsPushed())
                    Close();
            }));
}

void BoostReplaceConfirm::OnDisable()
{
    m_RefreshHandle.Remove();
}

void BoostReplaceConfirm::OnPush(const ScreenInitInfo& screenInitInfo)
{
    // Cleared before unpacking, so a push with missing or differently typed arguments cannot show
    // or run what an earlier push left behind. The pointer form of any_cast gives null on a type
    // mismatch instead of throwing.
    m_CurrentBoost.reset();
    m_ReplaceAction = nullptr;
    if (!screenInitInfo.empty())
        if (const auto* boost = std::any_cast<std::shared_ptr<ProductionBoost>>(&screenInitInfo[0]))
            m_CurrentBoost = *boost;
    if (screenInitInfo.size() > 1)
        if (const auto* action = std::any_cast<std::function<void()>>(&screenInitInfo[1]))
            m_ReplaceAction = *action;
    if (m_CurrentBoost == nullptr)
        return;
    const BoostInfo info = BoostManager::GetBoostInfo(m_CurrentBoost->id(), "");
    if (Engine::UI::Image* icon = m_BoostIcon.Get())
        icon->SetSprite(info.Icon);
    if (Engine::UI::Text* mult = m_BoostMult.Get())
        mult->SetText(
            StringExtension::FormatSafe(LocalizationManager::Get("BOOST_NAME"), info.MultiplierText));
}

void BoostReplaceConfirm::Update()
{
    if (m_CurrentBoost == nullptr)
        return;
    if (Engine::UI::Text* left = m_BoostTimeRemaining.Get())
    {
        // Compared first, so the label is written only when the visible text changes although this
        // runs every frame.
        const std::string text = m_CurrentBoost->timer().ToString();
        if (left->GetText() != text)
            left->SetText(text);
    }
}

void BoostReplaceConfirm::OnActivate()
{
    // Taken first: the replacement's refresh event closes the screen.
    std::function<void()> action = std::move(m_ReplaceAction);
    // A moved-from std::function has an unspecified value; setting null ensures that a second
    // confirm runs nothing.
    m_ReplaceAction = nullptr;
    if (action)
        action();
    Close();
}

void BoostReplaceConfirm::OnCancel()
{
    Close();
}

void BoostReplaceConfirm::RegisterType()
{
    RegisterScreenFields(
        Engine::ComponentRegistry::RegisterComponent<BoostReplaceConfirm>("BoostReplaceConfirm"))
        .Field("m_BoostIcon", &BoostReplaceConfirm::m_BoostIcon)
        .Field("m_BoostMult", &BoostReplaceConfirm::m_BoostMult)
        .Field("m_BoostTimeRemaining", &BoostReplaceConfirm::m_BoostTimeRemaining);
    Engine::UI::EventMethodRegistry::Register<BoostReplaceConfirm>("OnActivate",
                                                                   &BoostReplaceConfirm::OnActivate);
    Engine::UI::EventMethodRegistry::Register<BoostReplaceConfirm>("OnCancel",
                                                                   &BoostReplaceConfirm::OnCancel);
}
