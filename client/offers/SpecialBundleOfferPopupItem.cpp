/*
 * Fills one reward row from plain values: it sets the icon, sizes or hides the amount label,
 * resolves the name and hands the ids to the tooltip button. Each widget is optional and is
 * skipped if its reference does not resolve.
 */
#include "offers/SpecialBundleOfferPopupItem.h"

#include "ui/LocalizationManager.h"
#include "ui/ToolTipButton.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

#include <algorithm>

// Can be called again on the same row, since the amount container is switched on or off each time.
// The icon is passed on as given, null included.
void SpecialBundleOfferPopupItem::Initialize(const std::string& rewardID, const std::string& rewardName,
                                             const std::string& toolTipID, const std::string& labelText,
                                             Engine::World::Sprite* icon)
{
    if (Engine::UI::Image* image = m_Icon.Get())
        image->SetSprite(icon);
    Engine::UI::RectTransform* container = m_LabelContainer.Get();
    if (labelText.empty())
    {
        if (container != nullptr)
            container->GetGameObject()->SetActive(false);
    }
    else
    {
        // Shown explicitly, because an earlier call with an empty text may have hidden it.
        if (container != nullptr)
            container->GetGameObject()->SetActive(true);
        if (Engine::UI::Text* label = m_Label.Get())
        {
            // The text has to be set before the width is read, as the preferred width depends on
            // it.
            label->SetText(labelText);
            const float width = label->GetPreferredWidth();
            if (Engine::UI::RectTransform* labelRT = m_LabelRT.Get())
                labelRT->SetSizeWithCurrentAnchors(Engine::UI::RectTransform::Axis::Horizontal, width);
            // The container only grows: a text 80 wide in a container 50 wide gives 80, a text 30
            // wide leaves it at 50. On a reused row it therefore keeps the widest size reached so
            // far.
            if (container != nullptr)
                container->SetSizeWithCurrentAnchors(Engine::UI::RectTransform::Axis::Horizontal,
                                                     std::max(width, container->GetRect().width));
        }
    }
    // The name may be a text id or finished text, such as one the popup has already put together;
    // what the localization table does not contain is shown unchanged.
    if (Engine::UI::Text* description = m_ItemDescription.Get())
        description->SetText(LocalizationManager::Contains(rewardName) ? LocalizationManager::Get(rewardName)
                                                                     : rewardName);
    if (ToolTipButton* button = m_ToolTipButton.Get())
        button->Initialize(rewardID, toolTipID);
}

void SpecialBundleOfferPopupItem::RegisterType()
{
    // The strings tie the scene's data to the members, so they should stay as they are when a
    // member is renamed.
    Engine::ComponentRegistry::RegisterComponent<SpecialBundleOfferPopupItem>("SpecialBundleOfferPopupItem")
        .Field("m_ItemRT", &SpecialBundleOfferPopupItem::m_ItemRT)
        .Field("m_Icon", &SpecialBundleOfferPopupItem::m_Icon)
        .Field("m_Label", &SpecialBundleOfferPopupItem::m_Label)
        .Field("m_LabelContainer", &SpecialBundleOfferPopupItem::m_LabelContainer)
        .Field("m_LabelRT", &SpecialBundleOfferPopupItem::m_LabelRT)
        .Field("m_ItemDescription", &SpecialBundleOfferPopupItem::m_ItemDescription)
        .Field("m_ToolTipButton", &SpecialBundleOfferPopupItem::m_ToolTipButton);
}
