/*
 * Fills one reward tile from typed entry data, a single currency amount, or a ready icon and text.
 * The three ways in first remove the copies left by an earlier fill, then set icon and text, and
 * end by handing ids to the tooltip button. An entry with several currencies uses this item for
 * the first key and clones its game object for the others. The item owns those clones through weak
 * references and destroys them on the next fill or with itself.
 */
#include "hud/RewardItem.h"

#include "core/BigNumber.h"
#include "ui/ToolTipButton.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Sprite.h"
#include "Engine/UI/Text.h"

#include <cmath>

namespace
{
bool Present(const QSDK::JSONNode& node)
{
    return node != nullptr && node.IsValid();
}

// A missing or non-numeric value becomes "0" rather than an error, so the tile still shows an
// amount.
std::string PlainAmount(const QSDK::JSONNode& value)
{
    if (!Present(value) || !value.IsNumber())
        return "0";
    const double amount = value.GetDouble();
    // Whole numbers are printed without a decimal part: 150.0 gives "150", while 2.5 falls through
    // to its JSON text. The 1e15 bound keeps the cast well inside the 64-bit range.
    if (std::floor(amount) == amount && std::fabs(amount) < 1e15)
        return std::to_string(static_cast<std::int64_t>(amount));
    return value.WriteJson(false);
}
} // namespace

// The first entry with a matching name decides, even if its sprite reference is empty; later
// duplicates are not tried.
Engine::Sprite* RewardItem::CurrencySprite(const std::string& key) const
{
    for (const CurrencyImages& image : m_CurrencyImages)
        if (image.name == key)
            return image.Image.Get();
    return nullptr;
}

void RewardItem::ShowAmount(const std::string& key, const std::string& amountText)
{
    // A key without a sprite keeps the icon shown before; the amount is still written.
    if (Engine::Sprite* sprite = CurrencySprite(key))
        if (Engine::UI::Image* image = m_rewardImage.Get())
            image->SetSprite(sprite);
    if (Engine::UI::Text* text = m_costText.Get())
    {
        // The icon-and-text overload hides this object for an empty text, so it has to be switched
        // on again here.
        text->GetGameObject()->SetActive(true);
        text->SetText("x" + amountText);
    }
}

void RewardItem::SetToolTip(const std::string& toolTipButtonID, const std::string& toolTipID)
{
    // The id is remembered even when there is no button or no button id, in which case the button
    // itself is left untouched.
    m_ToolTipID = toolTipID;
    if (ToolTipButton* button = m_ToolTipButton.Get(); button != nullptr && !toolTipButtonID.empty())
        button->Initialize(toolTipButtonID, toolTipID);
}

void RewardItem::RemoveExtras()
{
    // A copy that was already destroyed elsewhere yields null from its weak reference and is
    // skipped.
    for (const Engine::WeakRef<RewardItem>& extra : m_Extras)
        if (RewardItem* item = extra.Get())
            Engine::Destroy(item->GetGameObject());
    m_Extras.clear();
}

void RewardItem::OnDestroy()
{
    RemoveExtras();
}

void RewardItem::SetData(const std::string& type, const QSDK::JSONNode& reward,
                         const std::string& toolTipButtonID)
{
    RemoveExtras();
    if (type != "currencies" || !Present(reward) || !reward.IsObject())
    {
        SetToolTip(toolTipButtonID, "");
        return;
    }
    const std::vector<std::string> keys = reward.GetKeys();
    if (keys.empty())
    {
        SetToolTip(toolTipButtonID, "");
        return;
    }
    ShowAmount(keys[0], PlainAmount(reward.Get(keys[0])));
    // A currency without a sprite here gets an empty tooltip id.
    SetToolTip(toolTipButtonID, CurrencySprite(keys[0]) != nullptr ? keys[0] : std::string());
    Engine::Transform* parent = GetTransform()->GetParent();
    int sibling = GetTransform()->GetSiblingIndex();
    for (std::size_t i = 1; i < keys.size(); ++i)
    {
        // Made inactive, so that each copy registers only once, at a path of its own.
        Engine::GameObject* self = GetGameObject();
        const bool active = self->GetActiveSelf();
        self->SetActive(false);
        Engine::GameObject* copy = Engine::Instantiate(self, parent);
        self->SetActive(active);
        RewardItem* extra = copy != nullptr ? copy->GetComponent<RewardItem>() : nullptr;
        if (extra == nullptr)
            continue;
        // With this item at index 2, the copies land at 3, 4 and so on, in key order.
        copy->GetTransform()->SetSiblingIndex(++sibling);
        // The keys are set while the copy is still inactive, before the activation below can
        // register it.
        if (::UIRegister* entry = copy->GetComponent<::UIRegister>())
            entry->SetDynamicKeys({AnimationKey(keys[i])});
        copy->SetActive(active);
        // The copy must hold no extras of its own, or its OnDestroy would destroy its siblings.
        extra->m_Extras.clear();
        extra->ShowAmount(keys[i], PlainAmount(reward.Get(keys[i])));
        // The button id gets the currency as a suffix to stay distinct: "Reward0" becomes
        // "Reward0_Premium". An empty id stays empty.
        extra->SetToolTip(toolTipButtonID.empty() ? std::string() : toolTipButtonID + "_" + keys[i],
                          extra->CurrencySprite(keys[i]) != nullptr ? keys[i] : std::string());
        m_Extras.push_back(extra);
    }
}

void RewardItem::SetData(const std::string& type, const std::string& key, double quantity,
                         const std::string& toolTipButtonID)
{
    RemoveExtras();
    if (type == "currencies")
    {
        ShowAmount(key, BigNumber(quantity).ToString(false, false, false));
    }
    // Set for other types as well, although their icon and text are left alone.
    SetToolTip(toolTipButtonID, key);
}

void RewardItem::SetData(Engine::Sprite* icon, const std::string& bottomText,
                         const std::string& toolTipButtonID, const std::string& toolTipID)
{
    RemoveExtras();
    if (Engine::UI::Text* text = m_costText.Get())
    {
        text->GetGameObject()->SetActive(!bottomText.empty());
        if (!bottomText.empty())
            text->SetText(bottomText);
    }
    if (Engine::UI::Image* image = m_rewardImage.Get())
        image->SetSprite(icon);
    SetToolTip(toolTipButtonID, toolTipID);
}

void RewardItem::SetTextColor()
{
    if (Engine::UI::Text* text = m_costText.Get())
        text->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
}

void RewardItem::RegisterType()
{
    Engine::ComponentRegistry::RegisterStruct<CurrencyImages>("RewardItem.CurrencyImages")
        .Field("name", &CurrencyImages::name)
        .Field("Image", &CurrencyImages::Image);
    Engine::ComponentRegistry::RegisterComponent<RewardItem>("RewardItem")
        .Field("m_rewardImage", &RewardItem::m_rewardImage)
        .Field("m_costText", &RewardItem::m_costText)
        .Field("m_CurrencyImages", &RewardItem::m_CurrencyImages)
        .Field("m_ToolTipButton", &RewardItem::m_ToolTipButton);
}
