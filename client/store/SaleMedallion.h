#pragma once

// SaleMedallion: the sale badge of store entries and offers: a header and a sub-header over a tinted
// image, from the product's "SaleMedallion". A product without badge texts hides the badge.
//
//   m_SaleMedallion->Initialize(product);

#include "Engine/Behaviour.h"
#include "Engine/Vector3.h"
#include "Engine/WeakRef.h"

#include <memory>
#include <string>

namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI
class CatalogProduct;

class SaleMedallion final : public Engine::Behaviour
{
public:
    // Both texts "": hidden; otherwise shown with the localized texts and the product's colour.
    void Initialize(const std::shared_ptr<CatalogProduct>& product);
    // A text object shows only with a text.
    void SetHeaderText(const std::string& text);
    void SetSubHeaderText(const std::string& text);
    // 0-255 per channel; (0,0,0) keeps the image's own colour, anything else becomes opaque.
    void SetMedallionColor(Engine::Vector3 rgb);

    // Registers the component type "SaleMedallion" and its fields.
    static void RegisterType();

    Engine::WeakRef<Engine::UI::Image> m_Image;
    Engine::WeakRef<Engine::UI::Text> m_Header;
    Engine::WeakRef<Engine::UI::Text> m_SubHeader;
};
