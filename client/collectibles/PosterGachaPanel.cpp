/*
 * Decides which poster boxes the store panel offers and fills in their names, icons and prices
 * from tuning and the catalog. Initialize is the entry point: it checks whether the panel may show
 * at all, hides the box groups, then runs ShowBox for each box, which either returns early and
 * leaves its group hidden or reveals it and sets its labels. Results are not cached, so a change
 * in tuning, acts or tutorial state shows only after another Initialize. The selection handlers
 * pass just a box name to the popup.
 */
#include "collectibles/PosterGachaPanel.h"

#include "collectibles/CollectibleJSON.h"
#include "core/GameDebug.h"
#include "core/GameDocuments.h"
#include "goals/ActsManager.h"
#include "qsdk/JSONNode.h"
#include "store/Catalog.h"
#include "store/CatalogItem.h"
#include "store/CatalogProduct.h"
#include "store/ProductID.h"
#include "tutorials/TutorialManager.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenInitInfo.h"
#include "world/SpriteAssetLookup.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <algorithm>
#include <cctype>

namespace
{
using namespace CollectibleJSON;

QSDK::JSONNode Posters()
{
    return At(GameDocuments::GetTuning("collectibles"), "posters");
}

void SetText(const Engine::WeakRef<Engine::UI::Text>& label, const std::string& text)
{
    // A reference that is unset or whose object is gone is skipped, so a layout may leave out a
    // label.
    if (Engine::UI::Text* shown = label.Get())
        shown->SetText(text);
}

void SetActive(const Engine::WeakRef<Engine::GameObject>& object, bool active)
{
    if (Engine::GameObject* shown = object.Get())
        shown->SetActive(active);
}
} // namespace

void PosterGachaPanel::Initialize()
{
    // A missing or non-boolean value counts as off; the checks run in this order so that GetBool
    // is reached only for a real boolean.
    const QSDK::JSONNode enabled = At(Posters(), "Enabled");
    const bool on = enabled.IsValid() && enabled.IsBool() && enabled.GetBool();
    if (!on || !TutorialManager::Instance().IsCollectiblesTutorialComplete())
    {
        GetGameObject()->SetActive(false);
        return;
    }
    GetGameObject()->SetActive(true);
    const std::int64_t acts = ActsManager::AllCompletedActsCount();
    const bool actsEnabled = ActsManager::IsEnabled();
    // ShowBox only ever switches a group on, so without this reset a box that no longer qualifies
    // would stay visible from an earlier call.
    SetActive(m_RegularBox, false);
    SetActive(m_PremiumBox, false);
    SetActive(m_ExpertBox, false);
    ShowBox(ROOKIE, m_RegularBox, m_RegularBoxIcon, m_RegularBoxName, m_RegularBoxCost, acts, actsEnabled);
    ShowBox(BASIC, m_PremiumBox, m_PremiumBoxIcon, m_PremiumBoxName, m_PremiumBoxCost, acts, actsEnabled);
    ShowBox(EXPERT, m_ExpertBox, m_ExpertBoxIcon, m_ExpertBoxName, m_ExpertBoxCost, acts, actsEnabled);
}

void PosterGachaPanel::ShowBox(const char* name, const Engine::WeakRef<Engine::GameObject>& group,
                               const Engine::WeakRef<Engine::UI::Image>& icon, const Engine::WeakRef<Engine::UI::Text>& label,
                               const Engine::WeakRef<Engine::UI::Text>& cost, std::int64_t acts, bool actsEnabled)
{
    const QSDK::JSONNode box = At(At(Posters(), "GachaBoxes"), name);
    const std::string productID = Text(box, "id");
    // An empty id skips the catalog and ends in the same warning as an unknown one; the other
    // boxes are still handled.
    const std::shared_ptr<CatalogProduct> product = productID.empty() ? nullptr : Catalog::GetProduct(ProductID(productID));
    if (product == nullptr)
    {
        GameDebug::LogWarning(std::string("PosterGachaPanel: the poster box \"") + name + "\" names no catalog product (\"" +
                              productID + "\"); it is not offered");
        return;
    }
    // With a requirement of 3, two completed acts leave the box hidden and three reveal it.
    if (actsEnabled && acts < Whole(box, "AllMapsActsCompleted", 0))
        return;
    SetActive(group, true);
    // Upper-cased in a copy because the icon lookup below still needs the id as written;
    // "Gacha_Posters_Basic" gives the text key "GACHA_POSTERS_BASIC_NAME". The lambda takes
    // unsigned char because std::toupper is undefined for most negative values.
    std::string upper = productID;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    SetText(label, LocalizationManager::Get(upper + "_NAME"));
    if (Engine::UI::Image* image = icon.Get())
    {
        // Stays null without a lookup, and SetSprite still runs, so the image does not keep a
        // picture from an earlier call.
        Engine::Sprite* sprite = nullptr;
        if (SpriteAssetLookup* lookup = m_CatalogAssetLookup.Get())
            if (!lookup->TryGetValue(productID, sprite) && product->CatalogItem() != nullptr)
                lookup->TryGetValue(product->CatalogItem()->Icon(), sprite);
        image->SetSprite(sprite);
    }
    // The conversion to std::string makes this compare characters; two const char pointers would
    // compare addresses.
    const bool free = std::string(name) == BASIC && TutorialManager::Instance().IsInTutorial(COLLECTIBLE_TUTORIAL);
    SetText(cost, free ? LocalizationManager::Get(m_FreeLocID) : product->CurrentCost().ToString());
}

// Hands over the box's tuning name, not its product id, as a std::string.
void PosterGachaPanel::Select(const char* name)
{
    // The screen id pushes its screen on the layer whose lookup holds it (the bundled poster box popup
    // is a full-screen popup).
    if (ScreenIDObject* odds = m_GachaOdds.Get())
        odds->Show({std::string(name)});
}

void PosterGachaPanel::OnRegularBoxSelected()
{
    Select(ROOKIE);
}

void PosterGachaPanel::OnPremiumBoxSelected()
{
    Select(BASIC);
}

void PosterGachaPanel::OnExpertBoxSelected()
{
    Select(EXPERT);
}

void PosterGachaPanel::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<PosterGachaPanel>("PosterGachaPanel")
        .Field("m_CatalogAssetLookup", &PosterGachaPanel::m_CatalogAssetLookup)
        .Field("m_GachaOdds", &PosterGachaPanel::m_GachaOdds)
        .Field("m_RegularBox", &PosterGachaPanel::m_RegularBox)
        .Field("m_RegularBoxIcon", &PosterGachaPanel::m_RegularBoxIcon)
        .Field("m_RegularBoxName", &PosterGachaPanel::m_RegularBoxName)
        .Field("m_RegularBoxCost", &PosterGachaPanel::m_RegularBoxCost)
        .Field("m_PremiumBox", &PosterGachaPanel::m_PremiumBox)
        .Field("m_PremiumBoxIcon", &PosterGachaPanel::m_PremiumBoxIcon)
        .Field("m_PremiumBoxName", &PosterGachaPanel::m_PremiumBoxName)
        .Field("m_PremiumBoxCost", &PosterGachaPanel::m_PremiumBoxCost)
        .Field("m_ExpertBox", &PosterGachaPanel::m_ExpertBox)
        .Field("m_ExpertBoxIcon", &PosterGachaPanel::m_ExpertBoxIcon)
        .Field("m_ExpertBoxName", &PosterGachaPanel::m_ExpertBoxName)
        .Field("m_ExpertBoxCost", &PosterGachaPanel::m_ExpertBoxCost)
        .Field("m_FreeLocID", &PosterGachaPanel::m_FreeLocID);
    Engine::UI::EventMethodRegistry::Register<PosterGachaPanel>("OnRegularBoxSelected", &PosterGachaPanel::OnRegularBoxSelected);
    Engine::UI::EventMethodRegistry::Register<PosterGachaPanel>("OnPremiumBoxSelected", &PosterGachaPanel::OnPremiumBoxSelected);
    Engine::UI::EventMethodRegistry::Register<PosterGachaPanel>("OnExpertBoxSelected", &PosterGachaPanel::OnExpertBoxSelected);
}
