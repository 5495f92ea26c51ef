/*
 * Joins a widget's animator to its list, with the two taking turns in opposite orders. On
 * enabling, the list acts first and calls OnIn, which starts the entrance; on disabling, the
 * animator acts first and its end callback reaches the list through OnAnimOut. SetInList skips
 * this exchange and sets both sides directly.
 */
#include "ui/DynamicListItem.h"

#include "ui/IDynamicList.h"
#include "ui/UIAnimator.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/UI/RectTransform.h"

IDynamicList* DynamicListItem::List() const
{
    // m_List holds a plain component, so one that does not implement IDynamicList counts as no
    // list.
    return dynamic_cast<IDynamicList*>(m_List.Get());
}

IDynamicList* DynamicListItem::RequireList() const
{
    IDynamicList* list = List();
    if (list == nullptr)
    {
        Engine::Debug::LogError("DynamicListItem " + GetGameObject()->GetName() + " has no list");
    }
    return list;
}

Engine::UI::RectTransform* DynamicListItem::RectTransform() const
{
    return Engine::UI::RectTransform::Of(this);
}

bool DynamicListItem::IsEnabled() const
{
    UIAnimator* animator = m_Animator.Get();
    // An item without an animator always counts as enabled.
    return animator == nullptr || !animator->IsInState(m_OutAnim);
}

void DynamicListItem::Enable()
{
    if (IDynamicList* list = RequireList())
    {
        list->EnableItem(this);
    }
}

void DynamicListItem::Disable()
{
    UIAnimator* animator = m_Animator.Get();
    // The callback may run after the item is gone, so it holds a weak reference rather than this.
    const Engine::WeakRef<DynamicListItem> self(this);
    if (animator == nullptr || !animator->PlayAnim(m_OutAnim,
                                                   [self]
                                                   {
                                                       if (DynamicListItem* item = self.Get())
                                                       {
                                                           item->OnAnimOut();
                                                       }
                                                   }))
    {
        // Reached when there is no animator or PlayAnim returns false; the item then leaves the
        // list directly.
        OnAnimOut();
    }
}

void DynamicListItem::Enable(bool enable)
{
    if (enable)
    {
        Enable();
    }
    else
    {
        Disable();
    }
}

void DynamicListItem::SetInList(bool enabled)
{
    if (IDynamicList* list = RequireList())
    {
        list->SetInList(this, enabled);
    }
    // The pose is set even when no list was found.
    if (UIAnimator* animator = m_Animator.Get())
    {
        animator->EndAnim(enabled ? m_InAnim : m_OutAnim);
    }
}

void DynamicListItem::OnIn()
{
    if (UIAnimator* animator = m_Animator.Get())
    {
        animator->PlayAnim(m_InAnim);
    }
}

// Harmless to repeat: DynamicList ignores a disable for an item that is not enabled.
void DynamicListItem::OnAnimOut()
{
    if (IDynamicList* list = RequireList())
    {
        list->DisableItem(this);
    }
}

void DynamicListItem::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<DynamicListItem>("DynamicListItem")
        .Field("m_Animator", &DynamicListItem::m_Animator)
        .Field("m_InAnim", &DynamicListItem::m_InAnim)
        .Field("m_OutAnim", &DynamicListItem::m_OutAnim)
        .Field("m_List", &DynamicListItem::m_List);
}
