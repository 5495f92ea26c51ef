/*
 * Keeps a list of the screens that want the button column hidden, and slides the column out or in
 * as that list fills or empties. Joining the screen layers is tried on waking and again on start,
 * and a flag stops it once it has succeeded. Start also listens for map changes, each of which
 * refreshes the children and the layout; OnDestroy ends that listening.
 */
#include "ui/SideButtons.h"

#include "boot/GameManager.h"
#include "core/GameEvents/BootEvents.h"
#include "ui/HideScreenList.h"
#include "ui/ISideButtonMapChanged.h"
#include "ui/ISideButtonRepositioned.h"
#include "ui/ScreenBase.h"
#include "ui/ScreenHandler.h"
#include "ui/ScreenManager.h"
#include "ui/UIAnimator.h"
#include "ui/VerticalList.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"

const AnimationKey SideButtons::SLIDE_ON{"SlideOn"};
const AnimationKey SideButtons::SLIDE_OFF{"SlideOff"};

void SideButtons::Awake()
{
    AddToLayers();
}

void SideButtons::AddToLayers()
{
    // The flag is set only after a screen manager was found, so a failed try in Awake leaves the
    // one in Start free to run, while a successful one is not repeated.
    if (!m_AddToLayers || m_AddedToLayers)
        return;
    const ScreenManager* screens = ScreenManager::Instance();
    if (screens == nullptr)
        return;
    m_AddedToLayers = true;
    // The bound is inclusive, so DebugScreen is visited too. A layer that is null or not a
    // ScreenHandler gives null from the cast and is skipped.
    for (int layer = 0; layer <= static_cast<int>(ScreenManager::Layer::DebugScreen); ++layer)
        if (auto* handler =
                dynamic_cast<ScreenHandler*>(screens->GetLayer(static_cast<ScreenManager::Layer>(layer))))
            handler->AddSideButtons(this);
}

void SideButtons::Start()
{
    // The screen manager may wake after the column.
    AddToLayers();
    if (UIAnimator* animator = m_Animator.Get())
        animator->EndAnim(SLIDE_ON);
    m_MapChangedHandle = EventManager::AddListener(this, &SideButtons::OnMapChangedEvent);
    // A map change sent before the listener was added would be missed, so once boot has finished
    // the refresh is run directly.
    if (const GameManager* game = GameManager::Instance(); game != nullptr && game->BootflowComplete)
        MapChanged();
}

void SideButtons::OnDestroy()
{
    EventManager::RemoveListener(m_MapChangedHandle);
    m_MapChangedHandle = {};
}

void SideButtons::OnMapChangedEvent(const GameEvents::MapChangedEvent&)
{
    MapChanged();
}

void SideButtons::MapChanged()
{
    // The order matters: children may change in OnMapChanged before the list is laid out, and
    // OnReposition must come after the new layout is in place.
    for (ISideButtonMapChanged* child : GetGameObject()->GetComponentsInChildren<ISideButtonMapChanged>(true))
        child->OnMapChanged();
    if (VerticalList* list = m_VerticalList.Get())
        list->Reposition();
    for (ISideButtonRepositioned* child :
         GetGameObject()->GetComponentsInChildren<ISideButtonRepositioned>(true))
        child->OnReposition();
}

void SideButtons::Toggle(ScreenBase* screen)
{
    if (screen == nullptr)
    {
        return;
    }
    // The list is updated even without an animator. With two hiding screens, removing one leaves
    // an entry and the column stays away; removing the second empties the list and brings it back.
    HideScreenList::Toggle(m_HideScreens, screen, screen->HideButtons());
    UIAnimator* animator = m_Animator.Get();
    if (animator == nullptr)
    {
        return;
    }
    if (!m_HideScreens.empty() && !animator->IsInState(SLIDE_OFF))
    {
        animator->PlayAnim(SLIDE_OFF);
    }
    else if (m_HideScreens.empty() && !animator->IsInState(SLIDE_ON))
    {
        animator->PlayAnim(SLIDE_ON);
    }
}

std::vector<ScreenBase*> SideButtons::HideScreens() const
{
    return HideScreenList::Live(m_HideScreens);
}

void SideButtons::SetAnimator(UIAnimator* animator)
{
    m_Animator = animator;
}

void SideButtons::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<SideButtons>("SideButtons")
        .Field("m_Animator", &SideButtons::m_Animator)
        .Field("m_VerticalList", &SideButtons::m_VerticalList)
        .Field("m_AddToLayers", &SideButtons::m_AddToLayers);
}
