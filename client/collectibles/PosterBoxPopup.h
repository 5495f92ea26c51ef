#pragma once

// PosterBoxPopup: the purchase popup of a poster box, pushed as every store popup is, with [product,
// "sale_offer", id, "template", name]. It shows the box's drop rate per rarity, a carousel of the posters
// the box can hold (two blocks, moved on by the slide animation's SetCurrentPoster and SetBothPosters)
// and buys the box: the tutorial's free box ("Gacha_Posters_Tutorial") while the collectibles tutorial
// is current, else the box product. A purchase always closes the popup; one that succeeded hands the
// box's draws to the reward-opening screen (GachaPurchasedEvent) and reports them.
//
// Drop rates: every pass entry k of "gacha".<box>."probabilityData" shares its probability among its
// n_k "randomItems"; each share of a poster of "collectibles"."posters"."Items" adds to its rarity
// ("catagory") and to the total. A rarity's rate is 100 x sum / total rounded as a float to the nearest
// whole number (halves to even), one less when that is more than 0.45 above the exact share; the rates
// are then completed to 100 on Common (on Rare without a Common poster); a box without any pass entry
// shows Rare 100. These are the game's rates as the designers tuned them.
//
//   ScreenIDObject* id = Engine::Resources::Load<ScreenIDObject>("ui/ids/PosterBoxPopup");
//   id->Show({Catalog::GetProduct(ProductID("Gacha_Posters_Basic"))});
//   id->Show({std::string("Basic")});    // a box of "collectibles"."posters"."GachaBoxes" by its name

#include "store/StorePopup.h"

#include "core/Cost.h"

#include "Engine/FieldTraits.h"
#include "Engine/WeakRef.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace Engine
{
class GameObject;
class Sprite;
}
namespace Engine::UI
{
class GridLayoutGroup;
class Image;
class Text;
} // namespace Engine::UI
namespace QSDK
{
class JSONNode;
}
class LeftRightInfoBarScript;
class RarityLookup;
class SpriteAssetLookup;
class UIAnimator;

class PosterBoxPopup final : public StorePopup
{
public:
    static constexpr const char* POSTER_SLIDE = "PosterSlide";
    static constexpr const char* PROBABILITY_DATA = "probabilityData";
    static constexpr const char* RARITIES = "Rarities";
    static constexpr const char* ORDER = "Order";
    static constexpr const char* PROBABILITY = "probability";
    static constexpr const char* COLLECTIBLE_TUTORIAL = "Tutorial_Collectibles";
    static constexpr const char* GACHA_POSTER_TUTORIAL_ITEMS = "Gacha_Posters_Tutorial";

    // Rates per rarity, in the order Mythic, Legendary, Rare, Common.
    static constexpr std::array<const char*, 4> RARITY_ORDER{"Mythic", "Legendary", "Rare", "Common"};
    struct DropRates
    {
        std::array<float, 4> m_Values{0.0f, 0.0f, 0.0f, 0.0f};
        // The rate of a rarity id; 0 for one outside the four.
        float Of(const std::string& rarity) const;
    };
    // The drop rates of a box's "probabilityData" over the poster items of tuning.
    static DropRates ComputeDropRates(const QSDK::JSONNode& probabilityData, const QSDK::JSONNode& posterItems);

    struct PosterListData
    {
        std::string m_PosterID;
        Engine::Sprite* m_Sprite = nullptr;
        std::string m_TitleText;
        std::string m_SubtitleText;
        std::string m_DescText;
    };
    struct PosterInfoBlock
    {
        Engine::WeakRef<Engine::UI::Image> m_Icon;
        Engine::WeakRef<Engine::UI::Text> m_Title;
        Engine::WeakRef<Engine::UI::Text> m_Subtitle;
        Engine::WeakRef<Engine::UI::Text> m_Desc;
    };

    void SetPosterListData(const std::string& posterID, const QSDK::JSONNode& posterTuning);
    // Called by the slide animation's events.
    void SetCurrentPoster();
    void SetBothPosters();
    void Close() override;
    void OnDropRatesToggle(bool show);
    void OnShowDropRates() { OnDropRatesToggle(true); }
    void OnHideDropRates() { OnDropRatesToggle(false); }
    void OnBuy();
    void OnPurchaseCompleted(bool success, const QSDK::JSONNode& answer);

    const std::vector<PosterListData>& PosterList() const { return m_PosterListData; }
    int PosterIndex() const { return m_PosterIndex; }
    const DropRates& Rates() const { return m_Rates; }
    const std::optional<Cost>& PurchaseCost() const { return m_PurchaseCost; }

    // Registers the component type "PosterBoxPopup", its fields and its event methods.
    static void RegisterType();

    Engine::WeakRef<RarityLookup> m_RarityLookup;
    Engine::WeakRef<SpriteAssetLookup> m_CollectibleIconsLookup;
    Engine::WeakRef<Engine::UI::Text> m_TitleLabel;
    Engine::WeakRef<Engine::UI::Text> m_DescLabel;
    // Block 0 and block 1 of the carousel.
    std::vector<PosterInfoBlock> m_PosterInfoBlocks;
    Engine::WeakRef<UIAnimator> m_Animation;
    Engine::WeakRef<Engine::GameObject> m_DropRatesPanel;
    Engine::WeakRef<Engine::UI::GridLayoutGroup> m_Grid;
    std::vector<Engine::WeakRef<LeftRightInfoBarScript>> m_OddsEntryList;
    std::string m_FreeLocID;

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;

private:
    void ShowBlock(const PosterInfoBlock& block, const PosterListData& data) const;
    std::string BoxID() const;

    std::optional<Cost> m_PurchaseCost;
    DropRates m_Rates;
    std::vector<PosterListData> m_PosterListData;
    int m_PosterIndex = -1;
};

ENGINE_STRUCT_FIELDS(PosterBoxPopup::PosterInfoBlock)
