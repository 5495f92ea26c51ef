/*
 * Shows what a poster box can contain and at what odds, and buys it. A push swaps a box name for
 * its product, collects the box's posters from tuning into m_PosterListData, computes the rarity
 * percentages and fills the odds rows, texts and button. SetCurrentPoster and SetBothPosters page
 * through that list by the shared m_PosterIndex, which a push resets. Buying goes from OnBuy
 * through a callback to OnPurchaseCompleted, which closes the popup and, on success, raises the
 * event that brings up the reward screen.
 */
#include "collectibles/PosterBoxPopup.h"

#include "collectibles/CollectibleJSON.h"
#include "core/Currency.h"
#include "core/EventManager.h"
#include "core/GameDebug.h"
#include "core/GameDocuments.h"
#include "core/GameEvents/CollectibleEvents.h"
#include "platform/AnalyticsManager.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "store/Catalog.h"
#include "store/CatalogItem.h"
#include "store/CatalogProduct.h"
#include "store/NewPurchaseButton.h"
#include "store/ProductID.h"
#include "store/SaleMedallion.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenInitInfo.h"
#include "ui/UIRegister.h"
#include "tuning/Rarity.h"
#include "tuning/RarityLookup.h"
#include "tutorials/TutorialManager.h"
#include "ui/LeftRightInfoBarScript.h"
#include "ui/LocalizationManager.h"
#include "ui/UIAnimator.h"
#include "world/SpriteAssetLookup.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/GridLayoutGroup.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <algorithm>
#include <any>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace
{
using namespace CollectibleJSON;

bool IsArray(const QSDK::JSONNode& node)
{
    return node.IsValid() && node.IsArray();
}

void SetText(const Engine::WeakRef<Engine::UI::Text>& label, const std::string& text)
{
    if (Engine::UI::Text* shown = label.Get())
        shown->SetText(text);
}

std::string Upper(std::string text)
{
    // The lambda takes unsigned char because toupper is undefined for negative char values, which
    // bytes above 127 can be.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// Fills {0}, {1} and so on, at every occurrence: "{0}: {1}" with "Box" and "3" gives "Box: 3".
std::string Formatted(std::string text, const std::vector<std::string>& values)
{
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        const std::string slot = "{" + std::to_string(i) + "}";
        // The search resumes behind the inserted value, so a value that contains its own slot
        // cannot loop forever.
        for (std::size_t at = text.find(slot); at != std::string::npos; at = text.find(slot, at + values[i].size()))
            text.replace(at, slot.size(), values[i]);
    }
    return text;
}

// "#.##": at most two decimals, no trailing zeros, no leading zero before the point.
std::string TwoDecimals(double value)
{
    // Two fixed decimals are printed and then trimmed: 12.5 gives "12.50" and then "12.5"; 0.25
    // ends as ".25".
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    std::string text = buffer;
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    // The point stops the zero trimming, so "100.00" becomes "100." and then "100", not "1".
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    // A value that rounds to zero gives an empty string, so a text slot filled with it shows
    // nothing.
    if (text == "0" || text == "-0")
        return "";
    if (text.rfind("0.", 0) == 0)
        text.erase(0, 1);
    else if (text.rfind("-0.", 0) == 0)
        text.erase(1, 1);
    return text;
}

QSDK::JSONNode CallJSON(const char* function, const QSDK::Param& a)
{
    // An answer that is invalid or of another type becomes an empty node, so callers need no type
    // check of their own.
    const QSDK::Param answer = QSDK::Plugin::CallQSDKFunction(QSDK::Param(function), a);
    return answer.IsValid() && answer.GetParamType() == QSDK::ParamType::JSONNode ? answer.GetJSONNode()
                                                                                  : QSDK::JSONNode();
}

// Exact, case-sensitive match against RARITY_ORDER. The position also indexes m_Values and the
// sums; -1 marks an unlisted rarity.
int RarityIndex(const std::string& rarity)
{
    for (std::size_t i = 0; i < PosterBoxPopup::RARITY_ORDER.size(); ++i)
        if (rarity == PosterBoxPopup::RARITY_ORDER[i])
            return static_cast<int>(i);
    return -1;
}

// Positions in RARITY_ORDER, so they must change together with that list. ComputeDropRates also
// relies on COMMON coming last.
constexpr int MYTHIC = 0;
constexpr int RARE = 2;
constexpr int COMMON = 3;
} // namespace

float PosterBoxPopup::DropRates::Of(const std::string& rarity) const
{
    // An unlisted rarity answers 0 instead of indexing with -1.
    const int index = RarityIndex(rarity);
    return index < 0 ? 0.0f : m_Values[static_cast<std::size_t>(index)];
}

// Works out each rarity's share of the box's posters in whole percents. Each pass spreads its
// probability evenly over its items, the shares are summed per rarity and scaled by the total, and
// what rounding leaves short of 100 goes to one rarity. Because of the scaling, the probabilities
// need not add up to any fixed number.
PosterBoxPopup::DropRates PosterBoxPopup::ComputeDropRates(const QSDK::JSONNode& probabilityData,
                                                           const QSDK::JSONNode& posterItems)
{
    DropRates rates;
    std::array<double, 4> sums{0.0, 0.0, 0.0, 0.0};
    double total = 0.0;
    const std::int64_t passes = IsArray(probabilityData) ? probabilityData.GetChildCount() : 0;
    for (std::int64_t k = 0; k < passes; ++k)
    {
        const QSDK::JSONNode pass = probabilityData.Get(k);
        const QSDK::JSONNode items = At(pass, "randomItems");
        const std::int64_t n = IsArray(items) ? items.GetChildCount() : 0;
        // An empty pass adds nothing and would otherwise divide by zero.
        if (n == 0)
            continue;
        // A pass of probability 0.6 with three items gives each 0.2. Ids without poster tuning
        // count in n, but their part enters neither the sums nor the total.
        const double share = Number(pass, PROBABILITY, 0.0) / static_cast<double>(n);
        for (std::int64_t r = 0; r < n; ++r)
        {
            const QSDK::JSONNode id = items.Get(r);
            if (!id.IsString() || !Has(posterItems, id.GetString().c_str()))
                continue;
            total += share;
            const int index = RarityIndex(Text(At(posterItems, id.GetString()), "catagory"));
            if (index >= 0)
                sums[static_cast<std::size_t>(index)] += share;
        }
    }
    // A box without probability data is presented as 100 percent rare.
    if (passes == 0)
    {
        rates.m_Values[RARE] = 100.0f;
        return rates;
    }
    const float tolerance = 0.45f;
    for (std::size_t i = 0; i < sums.size(); ++i)
    {
        if (!(sums[i] > 0.0) || !(total > 0.0))
            continue;
        const double exact = 100.0 * sums[i] / total;
        // Rounds to the nearest whole, but takes back a step up of more than 0.45: 12.52 rounds to
        // 13, is 0.48 too high and becomes 12, while 12.6 is 0.4 too high and stays 13.
        float value = std::nearbyint(static_cast<float>(exact));
        if (static_cast<double>(value) - exact > static_cast<double>(tolerance))
            value -= 1.0f;
        rates.m_Values[i] = value;
    }
    double whole = 0.0;
    for (int i = MYTHIC; i < COMMON; ++i)
        whole += std::floor(rates.m_Values[static_cast<std::size_t>(i)]);
    const bool common = sums[COMMON] > 0.0;
    if (common)
        whole += std::floor(rates.m_Values[COMMON]);
    // Mythic 5.52, rare 24.3 and common 70.18 have become 5, 24 and 70, which is 99, so common
    // ends at 71. In a box without commons the rest goes to rare. A sum above 100 is left as it
    // is.
    if (whole < 100.0 && total > 0.0)
        rates.m_Values[common ? COMMON : RARE] += static_cast<float>(100.0 - whole);
    return rates;
}

std::string PosterBoxPopup::BoxID() const
{
    return m_Product != nullptr ? m_Product->ProductID().Bare() : std::string();
}

namespace
{
// The store's older panel pushes the box's name of "collectibles"."posters"."GachaBoxes" ("Rookie",
// "Basic", "Expert"): the push goes on with that box's product.
ScreenInitInfo WithBoxProduct(const ScreenInitInfo& info)
{
    // The pointer form of any_cast answers null for another type, so info that already carries a
    // product passes through unchanged.
    const std::string* name = info.empty() ? nullptr : std::any_cast<std::string>(&info[0]);
    if (name == nullptr)
        return info;
    const std::string productID =
        Text(At(At(At(GameDocuments::GetTuning("collectibles"), "posters"), "GachaBoxes"), *name), "id");
    std::shared_ptr<CatalogProduct> product = productID.empty() ? nullptr : Catalog::GetProduct(ProductID(productID));
    if (product == nullptr)
        GameDebug::LogWarning("PosterBoxPopup: the poster box \"" + *name + "\" names no catalog product");
    ScreenInitInfo rewritten = info;
    // The entry becomes a product pointer, a null one for an unknown name, so the base class is
    // not handed the name itself.
    rewritten[0] = product;
    return rewritten;
}
} // namespace

// Rebuilds the popup for the box. Leftovers of an earlier push are hidden or cleared before the
// check for a product, so the early return leaves no old odds, posters or cost behind.
void PosterBoxPopup::OnPush(const ScreenInitInfo& screenInitInfo)
{
    StorePopup::OnPush(WithBoxProduct(screenInitInfo));
    if (Engine::GameObject* panel = m_DropRatesPanel.Get())
        panel->SetActive(false);
    for (const Engine::WeakRef<LeftRightInfoBarScript>& row : m_OddsEntryList)
        if (LeftRightInfoBarScript* bar = row.Get())
            bar->GetGameObject()->SetActive(false);
    m_PosterIndex = -1;
    m_PosterListData.clear();
    m_PurchaseCost.reset();
    m_Rates = DropRates();
    if (m_Product == nullptr)
    {
        GameDebug::LogWarning("PosterBoxPopup: pushed without a box product; it shows nothing and buys nothing");
        return;
    }
    const std::string box = BoxID();
    const QSDK::JSONNode boxTuning = At(GameDocuments::GetTuning("gacha"), box);
    const QSDK::JSONNode data = At(boxTuning, PROBABILITY_DATA);
    const QSDK::JSONNode posters = At(At(GameDocuments::GetTuning("collectibles"), "posters"), "Items");
    // Collects the posters in tuning order, pass by pass. An id listed in two passes gets two
    // entries; an id without poster tuning gets none, by the same test as in ComputeDropRates.
    for (std::int64_t k = 0; IsArray(data) && k < data.GetChildCount(); ++k)
    {
        const QSDK::JSONNode items = At(data.Get(k), "randomItems");
        for (std::int64_t r = 0; IsArray(items) && r < items.GetChildCount(); ++r)
            if (items.Get(r).IsString() && Has(posters, items.Get(r).GetString().c_str()))
                SetPosterListData(items.Get(r).GetString(), At(posters, items.Get(r).GetString()));
    }
    m_Rates = ComputeDropRates(data, posters);

    const QSDK::JSONNode info = At(GameDocuments::GetTuning("gacha_info"), box);
    const QSDK::JSONNode rarities = At(info, RARITIES);
    const QSDK::JSONNode order = At(info, ORDER);
    const std::int64_t rows = IsArray(rarities) ? rarities.GetChildCount() : 0;
    if (Engine::UI::GridLayoutGroup* grid = m_Grid.Get())
        grid->SetConstraintCount(rows < 4 ? 1 : 2);
    for (std::int64_t i = 0; i < rows; ++i)
    {
        // Tuning can list more rarities than the popup has rows; the first gap ends the table and
        // is logged once.
        if (static_cast<std::size_t>(i) >= m_OddsEntryList.size() || m_OddsEntryList[static_cast<std::size_t>(i)].Get() == nullptr)
        {
            GameDebug::LogWarning("PosterBoxPopup: the box \"" + box + "\" has " + std::to_string(rows) +
                                  " rarities but the popup " + std::to_string(m_OddsEntryList.size()) + " rows");
            break;
        }
        LeftRightInfoBarScript* bar = m_OddsEntryList[static_cast<std::size_t>(i)].Get();
        bar->GetGameObject()->SetActive(true);
        const QSDK::JSONNode place = IsArray(order) ? order.Get(i) : QSDK::JSONNode();
        // The order list maps a row to a rarity: with [2, 0, 1], the first row shows rarities[2].
        // Without a usable number the row takes rarities[0].
        const std::int64_t k = place.IsValid() && place.IsNumber() ? place.GetLong() : 0;
        const QSDK::JSONNode rarityNode = rarities.Get(k);
        const std::string rarity = rarityNode.IsValid() && rarityNode.IsString() ? rarityNode.GetString() : "";
        // The computed rates are whole numbers already; lround only turns the float into an
        // integer for printing.
        const long percent = std::lround(m_Rates.Of(rarity));
        const std::string left = LocalizationManager::Get(Upper(rarity) + "_NAME");
        const std::string right = std::to_string(percent) + "%";
        Engine::WeakRef<Rarity> colour;
        RarityLookup* lookup = m_RarityLookup.Get();
        if (lookup != nullptr && lookup->TryGetValue(rarity, colour) && colour.Get() != nullptr)
            bar->Set(left, right, colour.Get()->Color());
        else
        {
            GameDebug::LogWarning("PosterBoxPopup: no rarity \"" + rarity + "\" in the rarity lookup; its row has no colour");
            bar->Set(left, right);
        }
    }

    const std::string name = LocalizationManager::Get(Upper(box) + "_NAME");
    // The second argument is the number of passes, 1 when tuning gives none. The cast makes it
    // print as "3" rather than "3.000000".
    SetText(m_DescLabel, Formatted(LocalizationManager::Get("POSTER_BOX_CONTENT"),
                                   {name, std::to_string(static_cast<long long>(Number(boxTuning, "numProbabilityPasses", 1.0)))}));
    NewPurchaseButton* button = m_PurchaseButton.Get();
    // During the tutorial the button shows the tutorial product's cost and m_FreeLocID, while
    // title, odds and posters stay those of the box. OnBuy makes the same choice again, so the two
    // must agree. If the catalog lacks the tutorial product, the box's own price is shown.
    const std::shared_ptr<CatalogProduct> tutorial =
        TutorialManager::Instance().IsInTutorial(COLLECTIBLE_TUTORIAL)
            ? Catalog::GetProduct(ProductID(GACHA_POSTER_TUTORIAL_ITEMS))
            : nullptr;
    if (tutorial != nullptr)
    {
        // Kept for the analytics call in OnPurchaseCompleted, so it is set even when there is no
        // button.
        m_PurchaseCost = tutorial->CurrentCost();
        if (button != nullptr)
            button->Initialize(*m_PurchaseCost, LocalizationManager::Get(m_FreeLocID));
    }
    else
    {
        m_PurchaseCost = m_Product->CurrentCost();
        if (button != nullptr)
            button->Initialize(m_Product, "");
    }
    SetText(m_TitleLabel, m_Product->CatalogItem() != nullptr ? m_Product->CatalogItem()->Name() : m_Product->Name());
    // Needs the filled list and the index reset above: from -1 it starts at the first poster.
    SetCurrentPoster();
}

// Appends one display entry with its sprite and texts already resolved, so that paging needs no
// lookups. Without a catalog item the poster id stands in for both the icon key and the title.
void PosterBoxPopup::SetPosterListData(const std::string& posterID, const QSDK::JSONNode& posterTuning)
{
    PosterListData entry;
    entry.m_PosterID = posterID;
    const std::shared_ptr<CatalogItem> item = Catalog::GetItem(Text(posterTuning, "item_id"));
    const std::string icon = item != nullptr ? item->Icon() : posterID;
    // The "_Fade" variant of the icon is preferred, with the plain icon as fallback.
    if (SpriteAssetLookup* lookup = m_CollectibleIconsLookup.Get())
        if (!lookup->TryGetValue(icon + "_Fade", entry.m_Sprite))
            lookup->TryGetValue(icon, entry.m_Sprite);
    entry.m_TitleText = item != nullptr ? item->Name() : posterID;
    entry.m_SubtitleText = LocalizationManager::Get(Text(posterTuning, "flavor_desc"));
    // This one item decides both which boost is asked for and which inventory description is
    // preferred; it stays empty when the catalog item lists none.
    const std::string firstItem = item != nullptr && !item->Items().empty() ? item->Items().front() : std::string();
    const QSDK::JSONNode data = CallJSON("GetCollectibleData", QSDK::Param(posterID));
    const QSDK::Param boostAnswer = QSDK::Plugin::CallQSDKFunction(QSDK::Param("GetCollectibleBoost"), QSDK::Param(posterID),
                                                                    QSDK::Param(firstItem), QSDK::Param(true));
    const QSDK::JSONNode boost = boostAnswer.IsValid() && boostAnswer.GetParamType() == QSDK::ParamType::JSONNode
                                     ? boostAnswer.GetJSONNode()
                                     : QSDK::JSONNode();
    const QSDK::JSONNode inventory = At(At(GameDocuments::GetTuning("inventory"), "Items"), firstItem);
    const std::string textID = Has(inventory, "Description") ? Text(inventory, "Description") : Text(posterTuning, "description");
    const QSDK::JSONNode maxed = At(data, "Maxed");
    const bool isMaxed = maxed.IsValid() && maxed.IsBool() && maxed.GetBool();
    // Multipliers become percentages gained: 1.25 gives 25, and the default of 1.0 gives 0, which
    // TwoDecimals turns into an empty string.
    const double next = isMaxed ? 0.0 : Number(boost, "next_mult", 1.0) * 100.0 - 100.0;
    const double current = Number(boost, "cur_mult", 1.0) * 100.0 - 100.0;
    // At level 0, also the default when the data has no level, the text names the gain of the next
    // level; at other levels it names the current gain.
    entry.m_DescText = Formatted(LocalizationManager::Get(textID),
                                 {TwoDecimals(Number(data, "level", 0.0) != 0.0 ? current : next)});
    m_PosterListData.push_back(std::move(entry));
}

void PosterBoxPopup::ShowBlock(const PosterInfoBlock& block, const PosterListData& data) const
{
    if (Engine::UI::Image* icon = block.m_Icon.Get())
        icon->SetSprite(data.m_Sprite);
    SetText(block.m_Title, data.m_TitleText);
    SetText(block.m_Subtitle, data.m_SubtitleText);
    SetText(block.m_Desc, data.m_DescText);
}

// Shows the current poster in the first block and its successor in the second, then advances. With
// three posters, successive calls show 0 and 1, 1 and 2, 2 and 0, then start again. A single
// poster fills both blocks.
void PosterBoxPopup::SetCurrentPoster()
{
    const int n = static_cast<int>(m_PosterListData.size());
    // The index stands at -1 after a push and at n after the last step; both wrap to 0 before it
    // is used as a subscript.
    if (m_PosterIndex < 0 || m_PosterIndex >= n)
        m_PosterIndex = 0;
    if (n == 0)
        return;
    if (!m_PosterInfoBlocks.empty())
        ShowBlock(m_PosterInfoBlocks[0], m_PosterListData[static_cast<std::size_t>(m_PosterIndex)]);
    if (m_PosterInfoBlocks.size() > 1)
        ShowBlock(m_PosterInfoBlocks[1], m_PosterListData[static_cast<std::size_t>(m_PosterIndex + 1 >= n ? 0 : m_PosterIndex + 1)]);
    ++m_PosterIndex;
}

// Puts the poster at m_PosterIndex in all blocks without advancing. SetCurrentPoster has already
// moved the index on, so this is the poster its second block showed: after 0 and 1, all blocks
// show 1, and the next SetCurrentPoster starts from it.
void PosterBoxPopup::SetBothPosters()
{
    const int n = static_cast<int>(m_PosterListData.size());
    if (m_PosterIndex < 0 || m_PosterIndex >= n)
        m_PosterIndex = 0;
    if (n == 0)
        return;
    for (const PosterInfoBlock& block : m_PosterInfoBlocks)
        ShowBlock(block, m_PosterListData[static_cast<std::size_t>(m_PosterIndex)]);
}

void PosterBoxPopup::Close()
{
    StorePopup::Close();
    // With the list empty, a SetCurrentPoster or SetBothPosters that still arrives after closing
    // returns early.
    m_PosterListData.clear();
}

void PosterBoxPopup::OnDropRatesToggle(bool show)
{
    if (Engine::GameObject* panel = m_DropRatesPanel.Get(); panel != nullptr && panel->GetActiveSelf() != show)
        panel->SetActive(show);
}

void PosterBoxPopup::OnBuy()
{
    if (m_Product == nullptr)
        return;
    std::shared_ptr<CatalogProduct> product = m_Product;
    // Decided anew at each tap. Only the product sent to the catalog changes; m_Product stays the
    // box.
    if (TutorialManager::Instance().IsInTutorial(COLLECTIBLE_TUTORIAL))
        if (std::shared_ptr<CatalogProduct> free = Catalog::GetProduct(ProductID(GACHA_POSTER_TUTORIAL_ITEMS)))
            product = free;
    // The answer may come after the popup is destroyed, so the callback holds a weak reference and
    // does nothing once the popup is gone.
    const Engine::WeakRef<PosterBoxPopup> self = this;
    Catalog::Purchase(product,
                      [self](bool success, const QSDK::JSONNode& answer)
                      {
                          if (PosterBoxPopup* popup = self.Get())
                              popup->OnPurchaseCompleted(success, answer);
                      });
}

// Closes the popup whatever the outcome. On success it raises the currency, poster chest and
// reward events, then lets the plugin process the rewards and passes the result to analytics with
// the cost noted at the push.
void PosterBoxPopup::OnPurchaseCompleted(bool success, const QSDK::JSONNode& answer)
{
    // Copied before closing; an unset cost is reported as an empty one.
    const Cost cost = m_PurchaseCost.value_or(Cost({}, {}));
    Close();
    if (!success)
    {
        GameDebug::LogWarning("PosterBoxPopup: the box purchase did not succeed; the popup is closed");
        return;
    }
    Currency::RaiseCurrencyEvents(QSDK::JSONNode());
    EventManager::Raise(GameEvents::PosterChestPurchasedFlag(true));
    const QSDK::JSONNode rewards = At(answer, "RewardData");
    const QSDK::JSONNode gacha = At(answer, "GachaId");
    const std::string gachaID = gacha.IsValid() && gacha.IsString() ? gacha.GetString() : std::string();
    // Raised after Close, because the reward screen pushes itself in response and this popup
    // should be on its way out by then.
    EventManager::Raise(GameEvents::GachaPurchasedEvent(gachaID, rewards, "", false));
    const QSDK::JSONNode processed = CallJSON("ProcessPosterGachaRewards", QSDK::Param(rewards));
    AnalyticsManager::OnPurchasedPosterGacha(gachaID, processed, cost);
}

void PosterBoxPopup::RegisterType()
{
    // The block struct is registered ahead of the component, whose m_PosterInfoBlocks field holds
    // a list of it.
    Engine::ComponentRegistry::RegisterStruct<PosterInfoBlock>("PosterBoxPopup.PosterInfoBlock")
        .Field("m_Icon", &PosterInfoBlock::m_Icon)
        .Field("m_Title", &PosterInfoBlock::m_Title)
        .Field("m_Subtitle", &PosterInfoBlock::m_Subtitle)
        .Field("m_Desc", &PosterInfoBlock::m_Desc);
    RegisterPopupFields(Engine::ComponentRegistry::RegisterComponent<PosterBoxPopup>("PosterBoxPopup"))
        .Field("m_RarityLookup", &PosterBoxPopup::m_RarityLookup)
        .Field("m_CollectibleIconsLookup", &PosterBoxPopup::m_CollectibleIconsLookup)
        .Field("m_TitleLabel", &PosterBoxPopup::m_TitleLabel)
        .Field("m_DescLabel", &PosterBoxPopup::m_DescLabel)
        .Field("m_PosterInfoBlocks", &PosterBoxPopup::m_PosterInfoBlocks)
        .Field("m_Animation", &PosterBoxPopup::m_Animation)
        .Field("m_DropRatesPanel", &PosterBoxPopup::m_DropRatesPanel)
        .Field("m_Grid", &PosterBoxPopup::m_Grid)
        .Field("m_OddsEntryList", &PosterBoxPopup::m_OddsEntryList)
        .Field("m_FreeLocID", &PosterBoxPopup::m_FreeLocID);
    // These methods are reached by their string names, so a method renamed in code must keep its
    // string or whatever is bound to it no longer finds it.
    Engine::UI::EventMethodRegistry::Register<PosterBoxPopup>("OnBuy", &PosterBoxPopup::OnBuy);
    Engine::UI::EventMethodRegistry::Register<PosterBoxPopup>("Close", &PosterBoxPopup::Close);
    Engine::UI::EventMethodRegistry::Register<PosterBoxPopup>("OnShowDropRates", &PosterBoxPopup::OnShowDropRates);
    Engine::UI::EventMethodRegistry::Register<PosterBoxPopup>("OnHideDropRates", &PosterBoxPopup::OnHideDropRates);
    Engine::UI::EventMethodRegistry::Register<PosterBoxPopup>("SetCurrentPoster", &PosterBoxPopup::SetCurrentPoster);
    Engine::UI::EventMethodRegistry::Register<PosterBoxPopup>("SetBothPosters", &PosterBoxPopup::SetBothPosters);
}
