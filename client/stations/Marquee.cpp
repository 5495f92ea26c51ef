/*
 * Reads the sign's texts and its interval once, then changes the text on a countdown. Start fills
 * both lists, shows a first pair and only then registers for updates; if the boot flow is not
 * complete at that moment it leaves the label untouched. From then on OnUpdate runs the countdown
 * and calls ShowNewText, which does nothing when the label is gone.
 */
#include "stations/Marquee.h"

#include "boot/GameManager.h"
#include "core/Updater.h"
#include "qsdk/JSONNode.h"
#include "tuning/TuningValue.h"
#include "ui/LocalizationManager.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/Random.h"
#include "Engine/Time.h"
#include "Engine/World/TextMesh.h"

namespace
{
// A node that is not an array gives an empty list, which Pick later turns into a blank line.
std::vector<std::string> Localized(const QSDK::JSONNode& ids)
{
    std::vector<std::string> texts;
    const std::int64_t count = ids.IsArray() ? ids.GetChildCount() : 0;
    for (std::int64_t i = 0; i < count; ++i)
        texts.push_back(LocalizationManager::Get(ids.Get(i).GetString()));
    return texts;
}

const std::string& Pick(const std::vector<std::string>& texts)
{
    // Pick returns a reference, so the empty case needs a string that outlives the call.
    static const std::string none;
    if (texts.empty())
        return none;
    // The upper bound is excluded: three texts give index 0, 1 or 2.
    return texts[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(texts.size())))];
}
} // namespace

void Marquee::Start()
{
    const GameManager* manager = GameManager::Instance();
    if (manager == nullptr || !manager->BootflowComplete)
        return;
    const QSDK::JSONNode marquee = GameManager::GetTuning("gameplay").Get("marquee");
    const TuningValue timer("gameplay", {"marquee", "timer"});
    if (timer.IsPresent())
        m_TimerLength = static_cast<float>(timer.Number(m_TimerLength, TuningValue::SECONDS));
    else
        Engine::Debug::LogError("Tuning gameplay marquee timer is missing; the marquee changes every frame");
    m_Timer = m_TimerLength;
    m_MovieTitles = Localized(marquee.Get("titles"));
    m_Prefixes = Localized(marquee.Get("prefix"));
    ShowNewText();
    Updater::Instance()->RegisterForUpdate(this);
}

void Marquee::OnUpdate()
{
    m_Timer -= Engine::Time::GetDeltaTime();
    if (m_Timer < 0.0f)
    {
        // The overshoot is dropped: with a length of 5, a timer at -0.02 restarts at 5, not at
        // 4.98.
        m_Timer = m_TimerLength;
        ShowNewText();
    }
}

void Marquee::ShowNewText()
{
    if (Engine::World::TextMesh* label = m_Text.Get())
    {
        const std::string& prefix = Pick(m_Prefixes);
        label->SetText(prefix + "\n" + Pick(m_MovieTitles));
    }
}

void Marquee::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<Marquee>("Marquee").Field("m_Text", &Marquee::m_Text);
}
