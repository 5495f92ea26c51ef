#pragma once

// MarqueeTest::ReportedGame: a booted game whose reports are read back as text, for the tests of the
// event catalogue. The game boots on a copy of the package tuning with the test's files written
// over it; then Mark() starts a fresh window of what was reported:
//
//   MarqueeTest::ReportedGame game(MarqueeTest::ReportedGame::Mode::Ready, {{"catalog.json", "{...}"}});
//   game.Mark();
//   AnalyticsManager::OnOpenStore();
//   game.Native();   // {"ui_view(store)"}: NativeAnalytics::OrderedShape of each event recorded since the
//   mark game.Hosted();   // {"open_store"}: name, then each parameter as name=value ("text", 5, 2.5d)
//   game.Logs();     // the "!!!! Analytic Event..." lines
//
// Modes: Ready (the hosted analytics service has started, the sink is there), HostedNotReady (its
// start never completes until MakeHostedReady) and NoSink (ready, the manager has no sink).
//
// A golden row gives one call and all it reports; a native line that starts with "sink " comes from
// the sink and is expected only while the manager has one. Check runs the row in the game's mode.

#include "support/BootTestSession.h"
#include "support/FolderCopy.h"
#include "support/NativeAnalytics.h"

#include "platform/AnalyticsManager.h"
#include "qsdkplugin/TestControl.h"

#include "Services/HostedAnalytics.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace MarqueeTest
{
class ReportedGame
{
public:
    enum class Mode
    {
        Ready,
        HostedNotReady,
        NoSink,
    };

    struct Golden
    {
        std::string Name;
        std::function<void()> Call;
        std::vector<std::string> Native;
        std::vector<std::string> Hosted;
        std::vector<std::string> Logs;
    };

    explicit ReportedGame(Mode mode, const std::map<std::string, std::string>& tuningFiles = {},
                          const std::string& locale = "en_GB.UTF-8")
        : m_Mode(mode), m_Tuning(std::string(MARQUEE_PACKAGE_DIR) + "/tuning")
    {
        for (const auto& [file, text] : tuningFiles)
            m_Tuning.Write(file, text);
        if (mode == Mode::HostedNotReady)
            Services::HostedAnalytics::ScriptDependencyCheck(
                Services::HostedAnalytics::DependencyStatus::Available,
                Services::HostedAnalytics::Delivery::Manual);
        BootTestSession::Options options;
        options.BeforeStart = [this, locale]
        {
            QSDKTest_SetTuningFolder(m_Tuning.Path().c_str());
            QSDKTest_SetDeviceLocale(locale.c_str());
        };
        m_Session = std::make_unique<BootTestSession>(options);
        if (!m_Session->BootToCompletion())
            throw std::runtime_error("the game did not boot");
        if (mode != Mode::HostedNotReady)
            WaitForHostedReady();
        if (mode == Mode::NoSink)
            AnalyticsManager::SetSink(nullptr);
        Mark();
    }

    BootTestSession& Session() { return *m_Session; }
    Mode GetMode() const { return m_Mode; }

    void Mark()
    {
        m_NativeMark = NativeAnalytics::RecordedEvents().size();
        m_HostedMark = Services::HostedAnalytics::Events().size();
        m_LogMark = m_Session->Log().size();
    }

    // Completes the hosted service's start (HostedNotReady) and lets a few frames pass.
    void MakeHostedReady()
    {
        Services::HostedAnalytics::CompletePendingCheck();
        WaitForHostedReady();
        m_Session->PumpFrames(3);
    }

    std::vector<std::string> Native() const
    {
        std::vector<std::string> lines;
        const std::vector<NativeAnalytics::Event> events = NativeAnalytics::RecordedEvents();
        for (std::size_t i = m_NativeMark; i < events.size(); ++i)
        {
            // A typed factory's own arguments (ad fill, network, price) follow its shape.
            const bool typed = events[i].Factory != "newEvent" && events[i].Factory != "uiView";
            lines.push_back(NativeAnalytics::OrderedShape(events[i]) +
                            (typed ? " " + events[i].Arguments.dump() : ""));
        }
        return lines;
    }

    // The hosted events since the mark, except the game manager's standard tutorial events, which
    // are its own reports (kept until the service is ready).
    std::vector<std::string> Hosted() const
    {
        std::vector<std::string> lines;
        const std::vector<Services::HostedAnalytics::LoggedEvent> events =
            Services::HostedAnalytics::Events();
        for (std::size_t i = m_HostedMark; i < events.size(); ++i)
        {
            if (events[i].Name == Services::HostedAnalytics::EventTutorialBegin ||
                events[i].Name == Services::HostedAnalytics::EventTutorialComplete)
                continue;
            lines.push_back(HostedLine(events[i]));
        }
        return lines;
    }

    std::vector<std::string> Logs() const
    {
        std::vector<std::string> lines;
        const std::vector<Engine::LogLine>& log = m_Session->Log();
        for (std::size_t i = m_LogMark; i < log.size(); ++i)
            if (log[i].Text.starts_with("!!!! Analytic Event"))
                lines.push_back(log[i].Text);
        return lines;
    }

    static std::string HostedLine(const Services::HostedAnalytics::LoggedEvent& event)
    {
        std::ostringstream line;
        line << event.Name;
        for (const Services::HostedAnalytics::Parameter& parameter : event.Parameters)
        {
            line << " " << parameter.Name << "=";
            if (const auto* text = std::get_if<std::string>(&parameter.Value))
                line << "\"" << *text << "\"";
            else if (const auto* integer = std::get_if<std::int64_t>(&parameter.Value))
                line << *integer;
            else
                line << std::get<double>(parameter.Value) << "d";
        }
        return line.str();
    }

    // Runs the row and compares what it reported with what the mode expects.
    void Check(const Golden& row)
    {
        SCOPED_TRACE(row.Name);
        Mark();
        row.Call();
        std::vector<std::string> native;
        for (const std::string& line : row.Native)
        {
            if (!line.starts_with("sink "))
                native.push_back(line);
            else if (m_Mode != Mode::NoSink)
                native.push_back(line.substr(5));
        }
        EXPECT_EQ(Native(), native);
        EXPECT_EQ(Hosted(), m_Mode == Mode::HostedNotReady ? std::vector<std::string>{} : row.Hosted);
        EXPECT_EQ(Logs(), row.Logs);
    }

    // Every row in order; with the service not ready, then makes it ready and checks that none of
    // the rows' hosted events arrives late.
    void CheckAll(const std::vector<Golden>& rows)
    {
        for (const Golden& row : rows)
            Check(row);
        if (m_Mode != Mode::HostedNotReady)
            return;
        Mark();
        MakeHostedReady();
        EXPECT_EQ(Hosted(), std::vector<std::string>{})
            << "a report made before the service was ready arrived";
    }

private:
    void WaitForHostedReady()
    {
        Services::HostedAnalytics::WaitForWorker();
        m_Session->PumpUntil([this] { return m_Session->Manager().FirebaseReady(); }, 60);
        if (!m_Session->Manager().FirebaseReady())
            throw std::runtime_error("the hosted analytics service did not start");
    }

    Mode m_Mode;
    FolderCopy m_Tuning;
    std::unique_ptr<BootTestSession> m_Session;
    std::size_t m_NativeMark = 0;
    std::size_t m_HostedMark = 0;
    std::size_t m_LogMark = 0;
};

inline std::string ModeName(const ::testing::TestParamInfo<ReportedGame::Mode>& info)
{
    switch (info.param)
    {
    case ReportedGame::Mode::Ready:
        return "Ready";
    case ReportedGame::Mode::HostedNotReady:
        return "HostedNotReady";
    case ReportedGame::Mode::NoSink:
        return "NoSink";
    }
    return "Unknown";
}
} // namespace MarqueeTest
