// Engine modules: made on first use per runtime, frame passes in frame order, gone with the runtime
// after every object.

#include "EngineTestSupport.h"

#include "Engine/RuntimeModule.h"

#include <gmock/gmock.h>

using namespace EngineTests;
using ::testing::ElementsAre;

namespace
{
class ModuleTest : public EngineTest
{
};

struct PassModule : Engine::RuntimeModule
{
    static inline Journal* s_Journal = nullptr;
    static inline bool s_Throw = false;
    ~PassModule() override
    {
        if (s_Journal != nullptr)
        {
            s_Journal->push_back("module.destroyed");
        }
    }
    void OnPreUpdate() override { s_Journal->push_back("module.PreUpdate"); }
    void OnUpdate() override
    {
        s_Journal->push_back("module.Update");
        if (s_Throw)
        {
            throw std::runtime_error("pass failed");
        }
    }
    void OnLateUpdate() override { s_Journal->push_back("module.LateUpdate"); }
    void OnEndOfFrame() override { s_Journal->push_back("module.EndOfFrame"); }
};

struct OtherModule : Engine::RuntimeModule
{
    int Value = 0;
};
} // namespace

TEST_F(ModuleTest, PassesRunAroundTheBehavioursOfAFrame)
{
    PassModule::s_Journal = &m_Journal;
    Recorder* recorder = MakeRecorder("r");
    Frame();
    Engine::RuntimeModule::Get<PassModule>();
    m_Journal.clear();
    Frame();
    EXPECT_THAT(m_Journal, ElementsAre("module.PreUpdate", "r.Update", "module.Update", "r.LateUpdate",
                                       "module.LateUpdate", "module.EndOfFrame"));
    (void)recorder;
    PassModule::s_Journal = nullptr;
}

TEST_F(ModuleTest, OneModuleOfATypePerRuntimeAndFreshWithTheNext)
{
    EXPECT_EQ(Engine::RuntimeModule::Find<OtherModule>(), nullptr);
    Engine::RuntimeModule::Get<OtherModule>().Value = 7;
    EXPECT_EQ(&Engine::RuntimeModule::Get<OtherModule>(), Engine::RuntimeModule::Find<OtherModule>());
    EXPECT_EQ(Engine::RuntimeModule::Get<OtherModule>().Value, 7);
    MakeRuntime();
    EXPECT_EQ(Engine::RuntimeModule::Find<OtherModule>(), nullptr);
    EXPECT_EQ(Engine::RuntimeModule::Get<OtherModule>().Value, 0);
}

TEST_F(ModuleTest, AThrowingPassIsLoggedAndTheFrameGoesOn)
{
    PassModule::s_Journal = &m_Journal;
    PassModule::s_Throw = true;
    MakeRecorder("r");
    Engine::RuntimeModule::Get<PassModule>();
    Engine::LogCapture capture;
    Frame();
    PassModule::s_Throw = false;
    EXPECT_TRUE(capture.Contains(Engine::LogType::Exception, "pass failed"));
    EXPECT_THAT(m_Journal, ::testing::Contains("r.LateUpdate"));
    PassModule::s_Journal = nullptr;
}

TEST_F(ModuleTest, ModulesOutliveEveryObjectOfTheRuntime)
{
    PassModule::s_Journal = &m_Journal;
    MakeRecorder("r");
    Engine::RuntimeModule::Get<PassModule>();
    m_Journal.clear();
    m_Runtime.reset();
    ASSERT_FALSE(m_Journal.empty());
    EXPECT_EQ(m_Journal.back(), "module.destroyed");
    EXPECT_THAT(m_Journal, ::testing::Contains("r.OnDestroy"));
    PassModule::s_Journal = nullptr;
}

TEST(ModuleWithoutRuntime, FindAnswersNullAndGetThrows)
{
    EXPECT_EQ(Engine::RuntimeModule::Find<OtherModule>(), nullptr);
    EXPECT_THROW(Engine::RuntimeModule::Get<OtherModule>(), std::logic_error);
}
