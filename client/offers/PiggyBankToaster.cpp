/*
 * Turns bank events into toasts played by one coroutine at a time. OnEnable resets the state,
 * reads tuning and subscribes; OnDisable unsubscribes and stops the coroutines. In increment mode
 * OnIncrement decides whether a toast is due and queues it, and DisplayIncrements drains the
 * queue. In notification-only mode OnIncrement just keeps m_CanPurchase and m_CurAmount current,
 * and Update starts DisplayReminder from them. Both coroutines share m_running, which is checked
 * before either is started. Enabled before the bootflow completes, the toaster stays idle until it
 * is enabled again.
 */
#include "offers/PiggyBankToaster.h"

#include "boot/GameManager.h"
#include "core/BigNumber.h"
#include "core/GameEvents/OfferEvents.h"
#include "core/GameEvents/StoreEvents.h"
#include "events/EventsManager.h"
#include "offers/PiggyBankManager.h"
#include "store/EStoreSection.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenBase.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"
#include "ui/UIRegister.h"

#include "Engine/Animation/Animator.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Mathf.h"
#include "Engine/Time.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <cmath>

namespace
{
constexpr const char* FULL_TEXT_ID = "FULL";

// A missing GameManager counts as not complete, so callers can ask at any point of startup.
bool BootflowComplete()
{
    const GameManager* game = GameManager::Instance();
    return game != nullptr && game->BootflowComplete;
}
} // namespace

void PiggyBankToaster::Awake()
{
    if (BootflowComplete())
        ReadConstants();
}

// Besides loading the tuning values it restarts the count of full attempts, so calling it in the
// middle of a run would let early full toasts show again.
void PiggyBankToaster::ReadConstants()
{
    m_FullString = LocalizationManager::Get(FULL_TEXT_ID);
    m_ToasterShowAttemptCount = 0;
    const QSDK::JSONNode game = GameManager::GetTuning("game");
    // Any missing step leaves an empty node, which the reads below still go through after the
    // warning.
    const QSDK::JSONNode constants =
        game != nullptr && game.IsValid() && game.HasKey("PiggyBankConstants") ? game.Get("PiggyBankConstants")
                                                                               : QSDK::JSONNode();
    if (constants == nullptr || !constants.IsValid() || !constants.IsObject())
        Engine::Debug::LogWarning("PiggyBankToaster: tuning \"game\" has no \"PiggyBankConstants\" object; every "
                                  "full bank after none is shown and no reminder waits");
    m_FullDisplayCount = static_cast<int>(PiggyBankManager::WholeField(constants, "FullDisplayCount"));
    m_FullDisplayInterval = static_cast<int>(PiggyBankManager::WholeField(constants, "FullDisplayInterval"));
    m_ReminderInterval = static_cast<int>(PiggyBankManager::WholeField(constants, "ReminderInterval"));
    if (constants != nullptr && constants.IsValid() && m_FullDisplayInterval < 1)
        Engine::Debug::LogWarning("PiggyBankToaster: \"PiggyBankConstants\" \"FullDisplayInterval\" is " +
                                  std::to_string(m_FullDisplayInterval) +
                                  ", below 1; full banks after \"FullDisplayCount\" are not shown");
}

void PiggyBankToaster::OnEnable()
{
    m_CurAmount.clear();
    m_ToasterShowAttemptCount = 0;
    m_DelayCounter = 0.0f;
    m_CanPurchase = false;
    m_running = false;
    m_queue.clear();
    m_ShownTexts.clear();
    // Hides the content but leaves this component enabled, so it keeps receiving events with
    // nothing on screen.
    ShowContent(false);
    // May find nothing; WaitForAnimation then ends at once and the toasts show without
    // transitions.
    m_animator = GetComponent<Engine::Animator>();
    if (!BootflowComplete())
        return;
    // Read again at each show, so that tuning read again since takes effect at the next show.
    ReadConstants();
    // The listener captures this, so its handle must be kept and removed in OnDisable, before the
    // component can go away.
    m_Handles.push_back(EventManager::AddListener<GameEvents::PiggyBankIncrementedEvent>(
        EventManager::EventDelegate<GameEvents::PiggyBankIncrementedEvent>(
            [this](const GameEvents::PiggyBankIncrementedEvent& e) { OnIncrement(e.m_piggyId, e.m_increment); })));
    // Increment mode is finished after this block. The rest looks for a bank that is already full,
    // so that reminders need not wait for an increment.
    if (!m_NotificationOnly)
    {
        m_Handles.push_back(EventManager::AddListener<GameEvents::PiggyBankUnlockedEvent>(
            EventManager::EventDelegate<GameEvents::PiggyBankUnlockedEvent>(
                [this](const GameEvents::PiggyBankUnlockedEvent&) { OnUnlocked(); })));
        return;
    }
    PiggyBankManager& banks = PiggyBankManager::Instance();
    if (!banks.IsEnabled())
        return;
    // Comes before the active list is read, so that the loop works on updated banks.
    banks.UpdateBanks();
    // ReadyCheck also writes m_CurAmount, so stopping at the first ready bank keeps that bank's
    // text for the reminder.
    for (const std::string& bankId : banks.GetActiveBanks())
        if (ReadyCheck(bankId))
        {
            m_CanPurchase = true;
            break;
        }
}

void PiggyBankToaster::OnDisable()
{
    for (const EventManager::EventListenerHandle& handle : m_Handles)
        handle.Remove();
    m_Handles.clear();
    // A stopped coroutine never reaches its own reset of m_running, so the flag is cleared by
    // hand; left set, it would keep new toasts from starting.
    StopAllCoroutines();
    m_running = false;
}

// Raycast blocking follows visibility, so a hidden toaster does not take taps meant for what lies
// beneath it.
void PiggyBankToaster::ShowContent(bool shown)
{
    if (Engine::GameObject* content = m_content.Get())
        content->SetActive(shown);
    if (Engine::UI::CanvasGroup* group = m_CanvasGroup.Get())
        group->SetBlocksRaycasts(shown);
}

// True only for a bank that is both purchasable and full. As a side effect it sets m_CurAmount for
// any purchasable bank: 800 of 1000 stores the text for 800 and returns false, 1000 of 1000 stores
// the full text and returns true.
bool PiggyBankToaster::ReadyCheck(const std::string& bankId)
{
    PiggyBankManager& banks = PiggyBankManager::Instance();
    if (!banks.IsBankPurchasable(bankId))
        return false;
    const std::int64_t amount = PiggyBankManager::WholeField(banks.GetBankState(bankId), "Amount");
    const std::int64_t max = PiggyBankManager::WholeField(banks.GetBankTuning(bankId), "Max");
    m_CurAmount = amount < max ? BigNumber(static_cast<double>(amount)).ToString(true, false, false) : m_FullString;
    return amount >= max;
}

// Plays at once, outside the queue and without regard to m_running, so it can overlap a running
// toast.
void PiggyBankToaster::OnUnlocked()
{
    if (UIRegister* registry = m_UIRegister.Get())
        registry->PlayEvent(AnimationKey(UNLOCK_EVENT));
}

// Treats the stored amount as the value before this increment and adds the increment itself: 900
// plus 150 with a maximum of 1000 is full. Raising the event after the state was updated would
// count the increment twice.
void PiggyBankToaster::OnIncrement(const std::string& bankId, std::int64_t increment)
{
    PiggyBankManager& banks = PiggyBankManager::Instance();
    const std::int64_t amount = PiggyBankManager::WholeField(banks.GetBankState(bankId), "Amount");
    const std::int64_t max = PiggyBankManager::WholeField(banks.GetBankTuning(bankId), "Max");
    if (m_NotificationOnly)
    {
        // Once true, the flag holds until the next OnEnable, and later increments only refresh the
        // text.
        if (!m_CanPurchase)
            m_CanPurchase = ReadyCheck(bankId);
        if (!m_CanPurchase)
            return;
        m_CurAmount = amount + increment < max
                          ? BigNumber(static_cast<double>(amount + increment)).ToString(true, false, false)
                          : m_FullString;
        return;
    }
    // One increment that leaves its bank below the maximum restarts the count, so only full
    // attempts in a row are thinned out. The count is shared by all banks.
    if (amount + increment < max)
        m_ToasterShowAttemptCount = 0;
    else
    {
        ++m_ToasterShowAttemptCount;
        // With "FullDisplayCount" 3 and "FullDisplayInterval" 5, attempts 1, 2, 3, 5, 10 and 15
        // show, while 4 and 6 to 9 are dropped.
        const bool early = m_ToasterShowAttemptCount <= m_FullDisplayCount;
        // An interval below 1 has no multiples: only the first "FullDisplayCount" full attempts show.
        const bool periodic = m_FullDisplayInterval >= 1 && m_ToasterShowAttemptCount % m_FullDisplayInterval == 0;
        if (!early && !periodic)
            return;
    }
    // Amount and maximum are stored with the entry, so a toast that waits its turn shows the bank
    // as it was at this increment.
    m_queue.push_back({bankId, increment, amount, max});
    // A running coroutine picks up the new entry in its own loop; a second one would show the same
    // head twice.
    if (!m_running && GetGameObject()->GetActiveInHierarchy())
        StartCoroutine(DisplayIncrements());
}

void PiggyBankToaster::SetLabel(const std::string& text, bool full)
{
    Engine::UI::Text* label = m_incrementLabel.Get();
    if (label == nullptr)
        return;
    // The text must be set before the width is measured. A preferred width of 80 makes the label
    // 80 and the background 160 wide; both heights stay as they were.
    label->SetText(text);
    const float width = label->GetPreferredWidth();
    if (auto* rect = label->GetGameObject()->GetComponent<Engine::UI::RectTransform>())
        rect->SetSizeDelta({width, rect->GetSizeDelta().y});
    if (Engine::UI::Image* background = m_IncrementLabelRect.Get())
    {
        if (auto* rect = background->GetGameObject()->GetComponent<Engine::UI::RectTransform>())
            rect->SetSizeDelta({width * 2.0f, rect->GetSizeDelta().y});
        background->SetColor(full ? m_FullColor : m_NotFullColor);
    }
}

// Plays a state from its start and finishes when it has run through once. Both display coroutines
// await it for their in and out transitions.
Engine::Coroutine PiggyBankToaster::WaitForAnimation(const char* state)
{
    Engine::Animator* animator = m_animator.Get();
    if (animator == nullptr)
        co_return;
    animator->Play(state, 0, 0.0f);
    // Held weakly because the animator can be destroyed during the wait; the condition then ends
    // the wait instead of reading a dead object.
    const Engine::WeakRef<Engine::Animator> watched = animator;
    // Gives Play a frame to take effect, so the first check does not read the progress of the
    // previous state.
    co_await Engine::NextFrame{};
    co_await Engine::WaitUntil{[watched]
                               {
                                   const Engine::Animator* a = watched.Get();
                                   return a == nullptr || a->GetCurrentAnimatorStateInfo(0).NormalizedTime >= 1.0f;
                               }};
}

// Shows queued entries one by one until none is left, including those that arrive while it is
// suspended. Each goes through transition in, pause, countdown, pause and transition out.
Engine::Coroutine PiggyBankToaster::DisplayIncrements()
{
    m_running = true;
    while (!m_queue.empty())
    {
        ShowContent(true);
        // A copy, because the coroutine is suspended many times while using it. The entry itself
        // stays at the front until its toast is over, so QueueSize still counts it.
        const NotificationData head = m_queue.front();
        const bool full = head.startAmount + head.increment >= head.maxAmount;
        const std::string text =
            full ? m_FullString : "+" + BigNumber(static_cast<double>(head.increment)).ToString(false, false, false);
        m_ShownTexts.push_back(text);
        SetLabel(text, full);
        co_await WaitForAnimation(TRANSITION_IN);
        co_await Engine::WaitForSecondsRealtime{m_preFillTime};
        float t = 0.0f;
        // A full toast spends the same time here but keeps its text; only a partial one counts
        // down.
        while (t < m_fillTime)
        {
            t += Engine::Time::GetDeltaTime();
            if (!full)
            {
                // The number falls as the bank takes it in: an increment of 200 with a fill time
                // of 1 shows 150 left at 0.25 seconds and 0 at the end.
                const float progress = m_fillTime > 0.0f ? std::min(1.0f, t / m_fillTime) : 1.0f;
                const double left = std::floor(static_cast<double>(head.increment) * (1.0 - progress));
                // Sets the text directly rather than through SetLabel, so the label keeps the
                // width of the first text instead of shrinking as digits drop.
                if (Engine::UI::Text* label = m_incrementLabel.Get())
                    label->SetText("+" + BigNumber(left).ToString(false, false, false));
            }
            co_await Engine::NextFrame{};
        }
        if (UIRegister* registry = m_UIRegister.Get(); registry != nullptr && head.increment > 0)
        {
            const ScreenManager* screens = ScreenManager::Instance();
            // The fill effect plays only over the quest screen. The null test on the active
            // screen's id matters: without it, a screen with no id would match an unassigned
            // m_questScreenID.
            const ScreenBase* active = screens != nullptr ? screens->ActiveScreen() : nullptr;
            if (active != nullptr && active->ScreenID() != nullptr && active->ScreenID() == m_questScreenID.Get())
                registry->PlayEvent(AnimationKey(FILL_EVENT));
        }
        co_await Engine::WaitForSecondsRealtime{m_postFillTime};
        co_await WaitForAnimation(TRANSITION_OUT);
        ShowContent(false);
        if (!m_queue.empty())
            m_queue.pop_front();
    }
    m_running = false;
}

void PiggyBankToaster::Update()
{
    if (!m_NotificationOnly || !m_CanPurchase || EventsManager::IsInEvent())
        return;
    // Time adds up even while a screen is open or a toast is running, but not during events. With
    // an interval of 30 the gap is measured from the start of one reminder to the start of the
    // next.
    m_DelayCounter += Engine::Time::GetDeltaTime();
    const ScreenManager* screens = ScreenManager::Instance();
    if (m_DelayCounter < static_cast<float>(m_ReminderInterval) ||
        (screens != nullptr && screens->ActiveScreen() != nullptr) || m_running)
        return;
    // Reset only when a reminder really starts, so a blocked one stays due and is tried again each
    // frame.
    m_DelayCounter = 0.0f;
    StartCoroutine(DisplayReminder(m_CurAmount));
}

// Takes the text by value because m_CurAmount can change with an increment while this coroutine is
// suspended.
Engine::Coroutine PiggyBankToaster::DisplayReminder(std::string text)
{
    m_running = true;
    ShowContent(true);
    m_ShownTexts.push_back(text);
    // Uses the full colour even if the text is an amount, since a reminder is shown only after a
    // full bank was found.
    SetLabel(text, true);
    co_await WaitForAnimation(TRANSITION_IN);
    co_await Engine::WaitForSecondsRealtime{m_preFillTime};
    // Nothing counts down here; the wait keeps the reminder's stages in line with those of an
    // increment toast.
    co_await Engine::WaitForSeconds{m_fillTime};
    co_await Engine::WaitForSecondsRealtime{m_postFillTime};
    co_await WaitForAnimation(TRANSITION_OUT);
    ShowContent(false);
    m_running = false;
}

void PiggyBankToaster::OnPressed()
{
    // Tests the content in the hierarchy, so a press that arrives while the toaster is hidden does
    // not open the store.
    const Engine::GameObject* content = m_content.Get();
    if (content == nullptr || !content->GetActiveInHierarchy())
        return;
    EventManager::Raise(GameEvents::GoToStoreLink(Store::EStoreSection::SAO));
}

void PiggyBankToaster::RegisterType()
{
    // The stage times, colours and mode are registered too, so the header's values are only
    // defaults that a configured toaster can replace.
    Engine::ComponentRegistry::RegisterComponent<PiggyBankToaster>("PiggyBankToaster")
        .Field("m_questScreenID", &PiggyBankToaster::m_questScreenID)
        .Field("m_content", &PiggyBankToaster::m_content)
        .Field("m_CanvasGroup", &PiggyBankToaster::m_CanvasGroup)
        .Field("m_IncrementLabelRect", &PiggyBankToaster::m_IncrementLabelRect)
        .Field("m_FullColor", &PiggyBankToaster::m_FullColor)
        .Field("m_NotFullColor", &PiggyBankToaster::m_NotFullColor)
        .Field("m_incrementLabel", &PiggyBankToaster::m_incrementLabel)
        .Field("m_preFillTime", &PiggyBankToaster::m_preFillTime)
        .Field("m_fillTime", &PiggyBankToaster::m_fillTime)
        .Field("m_postFillTime", &PiggyBankToaster::m_postFillTime)
        .Field("m_NotificationOnly", &PiggyBankToaster::m_NotificationOnly)
        .Field("m_UIRegister", &PiggyBankToaster::m_UIRegister);
    Engine::UI::EventMethodRegistry::Register<PiggyBankToaster>("OnPressed", &PiggyBankToaster::OnPressed);
}
