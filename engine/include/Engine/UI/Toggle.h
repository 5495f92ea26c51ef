#pragma once
// Toggle: a selectable on/off switch. A click flips it; the value-changed event gets the new value.
// Its graphic (the check mark) is shown at alpha 1 while on and 0 while off (the renderer alpha).
//
//   toggle->SetIsOn(true);                  // raises m_OnValueChanged when the value changes
//   toggle->SetIsOnWithoutNotify(false);    // silent

#include "Engine/UI/Selectable.h"
#include "Engine/UI/UIEvent.h"

namespace Engine::UI
{
namespace detail
{
struct Registration;
}
class Graphic;

class Toggle final : public Selectable, public IPointerClickHandler
{
public:
    bool GetIsOn() const { return m_IsOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    UIEvent<bool>& GetOnValueChanged() { return m_OnValueChanged; }
    Graphic* GetGraphic() const;
    void SetGraphic(Graphic* graphic);

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnEnable() override;

private:
    friend struct detail::Registration;
    void ShowGraphic();

    bool m_IsOn = true;
    WeakRef<Graphic> m_Graphic;
    UIEvent<bool> m_OnValueChanged;
};
} // namespace Engine::UI
