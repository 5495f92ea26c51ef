/*
 * Fills one reward row from values the caller has already worked out and registers the component
 * under the name by which the engine finds it. A reference that is not set is skipped, so a row
 * may leave out its icon, label or tooltip button.
 */
#include "offers/SpecialOfferPopupItem.h"

#include "ui/ToolTipButton.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

void SpecialOfferPopupItem::Initialize(const std::string& rewardID, const std::string& toolTipID,
                                       const std::string& labelText, Engine::World::Sprite* icon)
{
    if (Engine::UI::Image* image = m_Icon.Get())
        image->SetSprite(icon);
    if (Engine::UI::Text* label = m_Label.Get())
    {
        label->SetText(labelText);
        // The width is read after the text is set, because it is measured from that text; label
        // and container then get the same value.
        const float width = label->GetPreferredWidth();
        if (Engine::UI::RectTransform* labelRT = m_LabelRT.Get())
            labelRT->SetSizeWithCurrentAnchors(Engine::UI::RectTransform::Axis::Horizontal, width);
        if (Engine::UI::RectTransform* container = m_LabelContainer.Get())
            container->SetSizeWithCurrentAnchors(Engine::UI::RectTransform::Axis::Horizontal, width);
    }
    if (ToolTipButton* button = m_ToolTipButton.Get())
        button->Initialize(rewardID, toolTipID);
}

void SpecialOfferPopupItem::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<SpecialOfferPopupItem>("SpecialOfferPopupItem")
        .Field("m_Icon", &SpecialOfferPopupItem::m_Icon)
        .Field("m_Label", &SpecialOfferPopupItem::m_Label)
        .Field("m_LabelContainer", &SpecialOfferPopupItem::m_LabelContainer)
        .Field("m_LabelRT", &SpecialOfferPopupItem::m_LabelRT)
        .Field("m_ToolTipButton", &SpecialOfferPopupItem::m_ToolTipButton);
}
