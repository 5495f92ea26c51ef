#pragma once

// AdPassButton: a display of the ad pass's product (tuning "assistants"."assistants"."Ad_Pass"
// "product_id"): its icon by item id, name and description, and the limited-pass countdown format
// "ASSISTANT_TIME_YELLOW".

#include "core/ITimer.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <memory>
#include <string>

namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI
class SpriteAssetLookup;

class AdPassButton final : public Engine::Behaviour
{
public:
    const std::string& LimitedTimeFormat() const { return m_limitedTimeStr; }

    // Registers the component type "AdPassButton" and its fields.
    static void RegisterType();

    Engine::WeakRef<Engine::UI::Image> m_IAPIcon;
    Engine::WeakRef<Engine::UI::Text> m_IAPNameLabel;
    Engine::WeakRef<Engine::UI::Text> m_IAPDescLabel;
    Engine::WeakRef<SpriteAssetLookup> m_CatalogAssetLookup;

protected:
    void Awake() override;

private:
    std::shared_ptr<ITimer> m_limitedTimer;
    std::string m_limitedTimeStr;
};
