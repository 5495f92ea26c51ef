/*
 * Writes a currency reward into a single text label. SetData rejects any node that is not an
 * object, then writes the label anew for each key, so a later key replaces an earlier one.
 */
#include "hud/HorizontalRewardItem.h"

#include "core/BigNumber.h"
#include "core/Currency.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/UI/Text.h"

void HorizontalRewardItem::SetData(const std::string& type, const QSDK::JSONNode& reward)
{
    if (type != "currencies" || reward == nullptr || !reward.IsValid() || !reward.IsObject())
        return;
    Engine::UI::Text* text = m_CurrencyRewardText.Get();
    for (const std::string& key : reward.GetKeys())
    {
        // A key without a prefix still gets its line; the empty prefix just leaves the blank in
        // front of the amount.
        const auto prefix = Currency::PREFIXES().find(key);
        const QSDK::JSONNode amount = reward.Get(key);
        // An amount that is not a number is shown as zero, not skipped.
        const double value = amount.IsNumber() ? amount.GetDouble() : 0.0;
        if (text != nullptr)
            text->SetText((prefix != Currency::PREFIXES().end() ? prefix->second : std::string()) + " " +
                          BigNumber(value).ToString(false, false, false));
    }
}

void HorizontalRewardItem::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<HorizontalRewardItem>("HorizontalRewardItem")
        .Field("m_CurrencyRewardText", &HorizontalRewardItem::m_CurrencyRewardText);
}
