/*
 * Fills the screen from tuning and script when it is pushed, then keeps only the collect button
 * live. RefreshCollectButton asks FranchiseManager for the cooldown and either frees the button or
 * starts m_CollectTimer. Update counts that timer down, asks the manager again once it has run,
 * and leaves the enabling to a short coroutine. A press goes to FranchiseManager::ClaimReward,
 * whose claimed event comes back through m_ClaimedHandle and refreshes the button. OnClose and
 * OnDestroy both stop the coroutine and drop the listener.
 */
#include "offers/FranchiseInfo.h"

#include "core/BigNumber.h"
#include "core/Currency.h"
#include "core/GameEvents/OfferEvents.h"
#include "core/NumberFormat.h"
#include "core/ServerTimer.h"
#include "core/StringExtension.h"
#include "offers/FranchiseManager.h"
#include "qsdk/Plugin.h"
#include "tuning/detail/Documents.h"
#include "ui/AnimatedButton.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

namespace
{
constexpr const char* COLLECT_TEXT_ID = "FRANCHISE_COLLECT";

// A missing label is skipped, and an unchanged text is not written again: Update calls this every
// frame of the countdown, while the shown text changes less often.
void SetText(const Engine::WeakRef<Engine::UI::Text>& label, std::string text)
{
    if (Engine::UI::Text* target = label.Get(); target != nullptr && target->GetText() != text)
        target->SetText(std::move(text));
}

std::string WholeNumber(double value)
{
    return NumberFormat::ToFixed(value, 0, true);
}

// A currency without an entry gives an empty prefix, so its amount stands alone.
std::string Prefix(const std::string& currency)
{
    const auto& prefixes = Currency::PREFIXES();
    const auto found = prefixes.find(currency);
    return found != prefixes.end() ? found->second : std::string();
}
} // namespace

FranchiseInfo::FranchiseInfo() = default;
FranchiseInfo::~FranchiseInfo() = default;

void FranchiseInfo::OnPush(const ScreenInitInfo& screenInitInfo)
{
    // Without init info the map id stays empty, and OnCollectPressed then ignores presses.
    m_MapID = !screenInitInfo.empty() ? ScreenInitInfoReader::Text(screenInitInfo.front()) : std::string();
    FillChallengeFormula();
    FillRows();
    const QSDK::JSONNode reward = FranchiseManager::Instance().GetReward(m_MapID);
    // Only the first currency of the reward is shown. GetReward answers an empty object when the
    // script gives no usable reward, so the empty case here covers that as well and blanks the
    // label.
    const std::vector<std::string> currencies = reward.GetKeys();
    if (currencies.empty())
        SetText(m_TotalProduction, "");
    else
        SetText(m_TotalProduction,
                Prefix(currencies.front()) +
                    BigNumber(reward.Get(currencies.front()).GetDouble()).ToString(false, false, false));
    RefreshCollectButton();
    // A second push without a close in between keeps the listener it has, so one claim does not
    // refresh the button twice.
    if (!m_ClaimedHandle.IsSubscribed())
        m_ClaimedHandle = EventManager::AddListener<GameEvents::FranchiseRewardClaimedEvent>(
            EventManager::EventDelegate<GameEvents::FranchiseRewardClaimedEvent>(
                [this](const GameEvents::FranchiseRewardClaimedEvent&) { RefreshCollectButton(); }));
}

// A missing or malformed "GoldProduction" reads as 0 stars and 0 gold, and the texts are still
// written. With StarsCount 3 and Amount 50 the worth reads "3 = ", the inline currency mark, then
// "50"; it fills slot {1} of the format, after the star sprite named in slot {0}.
void FranchiseInfo::FillChallengeFormula()
{
    const QSDK::JSONNode challenges = TuningDetail::Tuning("challenges");
    QSDK::JSONNode gold;
    if (challenges != nullptr && challenges.IsObject() && challenges.HasKey("GoldProduction"))
        gold = challenges.Get("GoldProduction");
    const bool has = gold != nullptr && gold.IsObject();
    const std::int64_t stars = has && gold.HasKey("StarsCount") ? gold.Get("StarsCount").GetLong() : 0;
    const std::int64_t amount = has && gold.HasKey("Amount") ? gold.Get("Amount").GetLong() : 0;
    const std::string worth = WholeNumber(static_cast<double>(stars)) + " = " + Currency::FRANCHISE_INLINE +
                              WholeNumber(static_cast<double>(amount));
    SetText(m_ChallengeGoldFormula,
            StringExtension::FormatSafe("<sprite name=\"{0}\">{1}", "ChallengeStar", worth));
    SetText(m_ChallengeDesc,
            StringExtension::FormatSafe(LocalizationManager::Get("GOLD_PRODUCTION_CHALLENGE_DESC"),
                                        WholeNumber(static_cast<double>(amount))));
}

// Lays the script's answers, in key order, over the fixed rows of m_ProductionStats. With 5 rows
// and 3 answers, rows 0 to 2 are filled and rows 3 and 4 hidden; with 7 answers the last two are
// not shown.
void FranchiseInfo::FillRows()
{
    const QSDK::JSONNode rows =
        QSDK::Plugin::CallQSDKFunction("get_franchise_gold_production_possibilities", m_MapID).GetJSONNode();
    std::vector<QSDK::JSONNode> values;
    if (rows != nullptr && rows.IsValid() && rows.IsObject())
        for (const std::string& key : rows.GetKeys())
            values.push_back(rows.Get(key));
    for (std::size_t i = 0; i < m_ProductionStats.size(); ++i)
    {
        const ProductionData& row = m_ProductionStats[i];
        Engine::GameObject* stat = row.m_Stat.Get();
        // An answer that is not an object hides its own row; later answers keep their places,
        // because rows and values share the index.
        const bool shown = i < values.size() && values[i].IsObject();
        if (stat != nullptr)
            stat->SetActive(shown);
        if (!shown)
            continue;
        const QSDK::JSONNode& value = values[i];
        // "text_id" goes through localization and wins over "text", which is shown as it comes.
        const std::string left = value.HasKey("text_id")
                                     ? LocalizationManager::Get(value.Get("text_id").GetString())
                                     : value.Get("text").GetString();
        // A missing "amount" shows as 0, and a missing "available" gives the row the unavailable
        // colour.
        const double amount = value.HasKey("amount") ? value.Get("amount").GetDouble() : 0.0;
        const bool available = value.HasKey("available") && value.Get("available").GetBool();
        const Engine::Color color = available ? m_AvailableTextColor : m_UnavailableTextColor;
        SetText(row.m_LeftText, left + " : ");
        SetText(row.m_RightText, Prefix(Currency::FRANCHISE) + WholeNumber(amount));
        for (const auto* text : {&row.m_LeftText, &row.m_RightText})
            if (Engine::UI::Text* target = text->Get())
                target->SetColor(color);
    }
}

void FranchiseInfo::RefreshCollectButton()
{
    const std::int64_t cooldown = FranchiseManager::Instance().GetCooldown(m_MapID);
    AnimatedButton* collect = m_CollectButton.Get();
    // GetCooldown also answers 0 while there is no script manager, so that case ends here too.
    // Dropping the timer stops Update's countdown and lets OnCollectPressed through.
    if (cooldown <= 0)
    {
        m_CollectTimer.reset();
        SetText(m_CollectButtonLabel, LocalizationManager::Get(COLLECT_TEXT_ID));
        if (collect != nullptr)
            collect->SetInteractive(true, true);
        return;
    }
    // Each refresh builds a new timer from the seconds the script reports now, so the countdown
    // never carries on from an older value.
    m_CollectTimer = std::make_unique<ServerTimer>(cooldown);
    SetText(m_CollectButtonLabel, m_CollectTimer->ToString());
    if (collect != nullptr)
        collect->SetInteractive(false, true);
}

void FranchiseInfo::Update()
{
    if (m_CollectTimer == nullptr)
        return;
    SetText(m_CollectButtonLabel, m_CollectTimer->ToString());
    if (!m_CollectTimer->Elapsed())
        return;
    // Dropped before asking again, so that afterwards m_CollectTimer tells what the script
    // answered.
    m_CollectTimer.reset();
    // If the script still reports a cooldown, this starts a new timer and the countdown goes on.
    // If not, it enables the button, which is why the button is switched off again below for the
    // wait.
    RefreshCollectButton();
    if (m_CollectTimer != nullptr)
        return;
    // The label says so at once; the press waits a second, so that a finger already on its way does
    // not collect at the very end of the countdown.
    if (AnimatedButton* collect = m_CollectButton.Get())
        collect->SetInteractive(false, true);
    SetText(m_CollectButtonLabel, LocalizationManager::Get(COLLECT_TEXT_ID));
    // A wait left from an earlier countdown would otherwise enable the button before the new
    // second is over.
    CancelButtonWait();
    m_ButtonStateWait = StartCoroutine(EnableCollectLater());
}

// Waits in real time, so a changed time scale does not stretch the second. The button is looked up
// only after the wait, as it may have been destroyed meanwhile.
Engine::Coroutine FranchiseInfo::EnableCollectLater()
{
    co_await Engine::WaitForSecondsRealtime{1.0F};
    if (AnimatedButton* collect = m_CollectButton.Get())
        collect->SetInteractive(true, false);
}

void FranchiseInfo::CancelButtonWait()
{
    if (m_ButtonStateWait.IsRunning())
        StopCoroutine(m_ButtonStateWait);
}

// The timer check alone is not enough: in the second after the countdown the timer is already gone
// while the button is still off, so the button's own state is asked too. With no button assigned,
// only the timer and the map id decide.
void FranchiseInfo::OnCollectPressed()
{
    if (m_CollectTimer != nullptr || m_MapID.empty())
        return;
    const AnimatedButton* collect = m_CollectButton.Get();
    if (collect != nullptr && !collect->Interactive())
        return;
    FranchiseManager::Instance().ClaimReward(m_MapID);
}

void FranchiseInfo::OnClose()
{
    ScreenBase::OnClose();
    CancelButtonWait();
    m_ClaimedHandle.Remove();
}

// Repeats the clean-up of OnClose for a screen destroyed without being closed. The claim listener
// captures this screen, so it must not outlive it.
void FranchiseInfo::OnDestroy()
{
    ScreenBase::OnDestroy();
    CancelButtonWait();
    m_ClaimedHandle.Remove();
}

void FranchiseInfo::RegisterType()
{
    // The keys are plain strings that repeat the member names, "m_Descripition" included; renaming
    // a member does not rename its key.
    Engine::ComponentRegistry::RegisterStruct<ProductionData>("FranchiseInfo.ProductionData")
        .Field("m_Stat", &ProductionData::m_Stat)
        .Field("m_LeftText", &ProductionData::m_LeftText)
        .Field("m_RightText", &ProductionData::m_RightText);
    RegisterScreenFields(Engine::ComponentRegistry::RegisterComponent<FranchiseInfo>("FranchiseInfo"))
        .Field("m_Title", &FranchiseInfo::m_Title)
        .Field("m_SubTitle", &FranchiseInfo::m_SubTitle)
        .Field("m_Descripition", &FranchiseInfo::m_Descripition)
        .Field("m_ChallengeDesc", &FranchiseInfo::m_ChallengeDesc)
        .Field("m_ChallengeGoldFormula", &FranchiseInfo::m_ChallengeGoldFormula)
        .Field("m_ProductionList", &FranchiseInfo::m_ProductionList)
        .Field("m_ProductionStats", &FranchiseInfo::m_ProductionStats)
        .Field("m_TotalProduction", &FranchiseInfo::m_TotalProduction)
        .Field("m_CollectButton", &FranchiseInfo::m_CollectButton)
        .Field("m_CollectButtonLabel", &FranchiseInfo::m_CollectButtonLabel)
        .Field("m_AvailableTextColor", &FranchiseInfo::m_AvailableTextColor)
        .Field("m_UnavailableTextColor", &FranchiseInfo::m_UnavailableTextColor);
    // The button method is known as "Collect", not by the name of the C++ method it runs.
    Engine::UI::EventMethodRegistry::Register<FranchiseInfo>("Collect", &FranchiseInfo::OnCollectPressed);
    Engine::UI::EventMethodRegistry::Register<FranchiseInfo>("Close", &FranchiseInfo::Close);
}
