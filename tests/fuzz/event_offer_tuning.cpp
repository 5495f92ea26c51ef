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
#include "support/ClientTestSession.h"

#include "boot/GameManager.h"
#include "core/GameDocuments.h"
#include "events/EventBoostGachaInfo.h"
#include "events/EventOfferDisplay.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"

#include "Engine/Debug.h"
#include "Engine/GameObject.h"

#include "qsdkplugin/TestControl.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace
{
const char* const kRoots[] = {"gacha", "sales_offers"};

struct State
{
    std::filesystem::path Folder;
    std::unique_ptr<MarqueeTest::ClientTestSession> Session;
    std::map<std::string, std::string> Baseline;
    std::int64_t LiveNodes = 0;
};

State* s_State = nullptr;

void Fail(const char* what, const std::string& detail)
{
    std::fprintf(stderr, "event_offer_tuning: %s: %s\n", what, detail.c_str());
    std::abort();
}

std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const std::filesystem::path& path, std::string_view text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::filesystem::path RootFile(const std::string& root)
{
    return s_State->Folder / (root + ".json");
}

void RetrieveTuning()
{
    (void)QSDK::Plugin::CallQSDKFunction("RetrieveTuning");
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
    Engine::Debug::SetConsoleOutput(false);
    s_State = new State();
    std::error_code error;
    const std::filesystem::path scratch = std::filesystem::is_directory("/dev/shm", error)
                                              ? std::filesystem::path("/dev/shm")
                                              : std::filesystem::temp_directory_path();
    std::string pattern = (scratch / "marquee-fuzz-event-offers-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        Fail("cannot make a temporary folder", pattern);
    s_State->Folder = pattern;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(MARQUEE_PACKAGE_DIR) + "/tuning"))
        if (entry.path().extension() == ".json")
            std::filesystem::copy_file(entry.path(), s_State->Folder / entry.path().filename());
    for (const char* root : kRoots)
        s_State->Baseline[root] = ReadText(RootFile(root));
    MarqueeTest::ClientTestSession::Options options;
    options.TuningFolder = s_State->Folder.string();
    s_State->Session = std::make_unique<MarqueeTest::ClientTestSession>(options);
    Engine::GameObject* object = Engine::GameObject::Create("GameManager");
    GameManager* manager = object->AddComponent<GameManager>();
    manager->SetLoadedTeamId(s_State->Session->GetTeamId());
    s_State->Session->PumpFrames(1);
    QSDK::JSONNode::ReleaseUnusedReferences();
    s_State->LiveNodes = QSDKTest_LiveNodeCount();
    std::atexit([] { std::filesystem::remove_all(s_State->Folder); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t lineEnd = input.find('\n');
    if (lineEnd == std::string_view::npos)
        return 0;
    const std::string root(input.substr(0, lineEnd));
    if (!s_State->Baseline.contains(root))
        return 0;
    WriteText(RootFile(root), input.substr(lineEnd + 1));
    RetrieveTuning();
    CheckBoxes();
    CheckOffers();
    WriteText(RootFile(root), s_State->Baseline[root]);
    RetrieveTuning();
    QSDK::JSONNode::ReleaseUnusedReferences();
    if (QSDKTest_LiveNodeCount() > s_State->LiveNodes)
        Fail("node handles were left behind", std::to_string(QSDKTest_LiveNodeCount() - s_State->LiveNodes));
    return 0;
}
