// Tuning texts of the boost boxes ("gacha") and of the event offers ("sales_offers") through the readers
// of the event popups: the odds of every box (EventBoostGachaInfo::BoostOdds), and the colours and
// header text of every offer (EventOfferDisplay::ParseColor and HeaderText).
//
// The stand-in SDK is started once, on a new team, with a tuning folder of this target's own (a copy
// of the package's). An input is a root name, a line break and the root's text: the text is written as
// that root's file and read by "RetrieveTuning", as the boot flow reads tuning; then every box and
// offer is read. The root's file is put back afterwards, so that every input starts from the package's
// tuning.
//
// What must hold:
// - a box's odds are finite chances from 0 to 100 that add up to 100, or there are none;
// - a colour's channels are from 0 to 1, with alpha 1;
// - nothing is left behind (node handles).
#include "support/ClientFuzzSession.h"

#include "core/GameDocuments.h"
#include "events/EventBoostGachaInfo.h"
#include "events/EventOfferDisplay.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Plugin.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace
{
const char* const kRoots[] = {"gacha", "sales_offers"};

MarqueeFuzz::ClientFuzzSession* s_Session = nullptr;

[[noreturn]] void Fail(const char* what, const std::string& detail)
{
    s_Session->Fail(what, detail);
}

std::vector<std::string> KeysOf(const QSDK::JSONNode& node)
{
    return node != nullptr && node.IsObject() ? node.GetKeys() : std::vector<std::string>{};
}

void CheckBoxes()
{
    const QSDK::JSONNode gacha = GameDocuments::GetTuning("gacha");
    for (const std::string& box : KeysOf(gacha))
    {
        double total = 0.0;
        const auto odds = EventBoostGachaInfo::BoostOdds(gacha.Get(box), box);
        for (const auto& [id, chance] : odds)
        {
            if (!std::isfinite(chance) || chance < 0.0f || chance > 100.0001f)
                Fail("a chance is not from 0 to 100", box + " " + id + " " + std::to_string(chance));
            total += chance;
        }
        if (!odds.empty() && std::abs(total - 100.0) > 0.01)
            Fail("the chances do not add up to 100", box + " " + std::to_string(total));
    }
}

void CheckColor(const QSDK::JSONNode& value, const std::string& what)
{
    const std::optional<Engine::Color> color = EventOfferDisplay::ParseColor(value);
    if (!color)
        return;
    for (const float channel : {color->r, color->g, color->b})
        if (!(channel >= 0.0f && channel <= 1.0f))
            Fail("a colour channel is not from 0 to 1", what + " " + std::to_string(channel));
    if (color->a != 1.0f)
        Fail("a colour's alpha is not 1", what);
}

void CheckOffers()
{
    const QSDK::JSONNode root = GameDocuments::GetTuning("sales_offers");
    const QSDK::JSONNode offers = root != nullptr && root.IsObject() ? root.Get("Offers") : QSDK::JSONNode();
    for (const std::string& id : KeysOf(offers))
    {
        const QSDK::JSONNode offer = offers.Get(id);
        if (!offer.IsObject())
            continue;
        CheckColor(offer.Get("bg_color"), id + " bg_color");
        CheckColor(offer.Get("panel_color"), id + " panel_color");
        (void)EventOfferDisplay::HeaderText(offer.Get("HeaderText"));
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    MarqueeFuzz::ClientFuzzSession::Options options;
    options.Target = "event_offer_tuning";
    options.Roots.assign(std::begin(kRoots), std::end(kRoots));
    s_Session = new MarqueeFuzz::ClientFuzzSession(options);
    s_Session->Ready();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string root;
    std::string_view text;
    if (!s_Session->SplitInput(input, root, text))
        return 0;
    s_Session->WriteRoot(root, text);
    MarqueeFuzz::ClientFuzzSession::RetrieveTuning();
    CheckBoxes();
    CheckOffers();
    s_Session->RestoreRoot(root);
    MarqueeFuzz::ClientFuzzSession::RetrieveTuning();
    s_Session->CheckNodesReleased();
    return 0;
}
