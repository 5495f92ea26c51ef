#pragma once

// RewardItem: a reward icon with an amount text and an optional tooltip button, as reward screens show
// a reward. Three ways to fill it:
//
//   item->SetData("currencies", entry.Get("value"), "Reward0");     // a typed reward entry's value
//   item->SetData("currencies", "Premium", 25.0, "Reward0");        // one currency amount: "x25"
//   item->SetData(icon, "Act 2", "Reward0", "ACT_REWARD");          // a ready icon and text
//
// The icon of a currency is the sprite of the m_CurrencyImages entry named by its key, which is also
// the tooltip id; an entry of any other type than "currencies" leaves icon and text as they were. An
// entry's value that holds several currencies shows each amount with its own icon and tooltip: this
// item shows the first, and one copy of the item per further currency is made beside it (under the
// same parent, right after it; the caller repositions its layout). The copies are removed when the
// item is filled again or destroyed. Amounts are whole numbers in plain digits for an entry, big-number
// text for one amount.

#include "qsdk/JSONNode.h"

#include "Engine/Behaviour.h"
#include "Engine/FieldTraits.h"
#include "Engine/WeakRef.h"

#include <string>
#include <vector>

namespace Engine
{
class GameObject;
class Sprite;
} // namespace Engine
namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI
class ToolTipButton;

class RewardItem final : public Engine::Behaviour
{
public:
    struct CurrencyImages
    {
        // A currency key.
        std::string name;
        Engine::WeakRef<Engine::Sprite> Image;
    };

    void SetData(const std::string& type, const QSDK::JSONNode& reward, const std::string& toolTipButtonID);
    void SetData(const std::string& type, const std::string& key, double quantity,
                 const std::string& toolTipButtonID);
    void SetData(Engine::Sprite* icon, const std::string& bottomText, const std::string& toolTipButtonID,
                 const std::string& toolTipID);
    // The amount text in white.
    void SetTextColor();

    // The copies made for the further currencies of the last entry, in order.
    const std::vector<Engine::WeakRef<RewardItem>>& ExtraItems() const { return m_Extras; }
    // The tooltip id the item's tooltip button was given ("" for none).
    const std::string& ToolTipID() const { return m_ToolTipID; }

    // Registers the component type "RewardItem", its fields and the record "RewardItem.CurrencyImages".
    static void RegisterType();

    Engine::WeakRef<Engine::UI::Image> m_rewardImage;
    Engine::WeakRef<Engine::UI::Text> m_costText;
    std::vector<CurrencyImages> m_CurrencyImages;
    Engine::WeakRef<ToolTipButton> m_ToolTipButton;

protected:
    void OnDestroy() override;

private:
    // The sprite of the currency key, or null.
    Engine::Sprite* CurrencySprite(const std::string& key) const;
    void ShowAmount(const std::string& key, const std::string& amountText);
    void SetToolTip(const std::string& toolTipButtonID, const std::string& toolTipID);
    void RemoveExtras();

    std::vector<Engine::WeakRef<RewardItem>> m_Extras;
    std::string m_ToolTipID;
};

ENGINE_STRUCT_FIELDS(RewardItem::CurrencyImages)
