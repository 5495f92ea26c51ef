#pragma once
// Selectable: the base of the toolkit's controls (Button, Toggle). It is interactable when its own
// flag is set and every enabled canvas group above it (up to one ignoring parent groups) is
// interactable. It follows whether a pointer is over it and down on it.
//
// A derived control registers the shared fields with RegisterSelectableFields.

#include "Engine/Behaviour.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/UI/EventSystemHandlers.h"

namespace Engine::UI
{
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler
{
public:
    bool GetInteractable() const { return m_Interactable; }
    void SetInteractable(bool interactable) { m_Interactable = interactable; }
    // Own flag, canvas groups, and active and enabled.
    bool IsInteractable() const;
    bool IsPointerInside() const { return m_PointerInside; }
    bool IsPointerDown() const { return m_PointerDown; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

    template <class T> static TypeBuilder<T>& RegisterSelectableFields(TypeBuilder<T>& builder)
    {
        return builder.Field("m_Interactable", &Selectable::m_Interactable);
    }

protected:
    Selectable() = default;
    void OnDisable() override;

    bool m_Interactable = true;

private:
    bool m_PointerInside = false;
    bool m_PointerDown = false;
};
} // namespace Engine::UI
