/*
 * Fills or hides a sale badge from a product's texts and colour. Initialize decides whether the
 * whole badge is active, and the text setters then switch each label's own object, so a badge with
 * only a header shows no empty sub-header.
 */
#include "store/SaleMedallion.h"

#include "store/CatalogProduct.h"
#include "ui/LocalizationManager.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

namespace
{
void SetShownText(Engine::UI::Text* label, const std::string& text)
{
    if (label == nullptr)
        return;
    label->SetText(text);
    label->GetGameObject()->SetActive(!text.empty());
}
} // namespace

void SaleMedallion::Initialize(const std::shared_ptr<CatalogProduct>& product)
{
    if (product == nullptr || (product->SaleHeader().empty() && product->SaleSubHeader().empty()))
    {
        GetGameObject()->SetActive(false);
        return;
    }
    // Activated explicitly, since an earlier product without texts may have hidden this same
    // badge.
    GetGameObject()->SetActive(true);
    // An empty key skips the localization lookup and passes "", which hides the label.
    SetHeaderText(product->SaleHeader().empty() ? std::string()
                                                : LocalizationManager::Get(product->SaleHeader()));
    SetSubHeaderText(product->SaleSubHeader().empty() ? std::string()
                                                      : LocalizationManager::Get(product->SaleSubHeader()));
    SetMedallionColor(product->SaleMedallionColor());
}

void SaleMedallion::SetHeaderText(const std::string& text)
{
    SetShownText(m_Header.Get(), text);
}

void SaleMedallion::SetSubHeaderText(const std::string& text)
{
    SetShownText(m_SubHeader.Get(), text);
}

void SaleMedallion::SetMedallionColor(Engine::Vector3 rgb)
{
    Engine::UI::Image* image = m_Image.Get();
    if (image == nullptr || (rgb.x == 0.0f && rgb.y == 0.0f && rgb.z == 0.0f))
        return;
    // Scaled from 0-255 to 0-1: (255, 51, 0) becomes (1.0, 0.2, 0.0) with alpha 1.
    image->SetColor({rgb.x / 255.0f, rgb.y / 255.0f, rgb.z / 255.0f, 1.0f});
}

void SaleMedallion::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<SaleMedallion>("SaleMedallion")
        .Field("m_Image", &SaleMedallion::m_Image)
        .Field("m_Header", &SaleMedallion::m_Header)
        .Field("m_SubHeader", &SaleMedallion::m_SubHeader);
}
