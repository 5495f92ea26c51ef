// The string registry shared with the game.
#include <thread>

#include "SdkFixture.h"

namespace QSDKTestSupport {
namespace {

class StringsTest : public SdkFixture {};

TEST_F(StringsTest, IdsNameTheirTextUntilUnregistered)
{
    const int64_t id = _QSDK_RegisterString("caf\xc3\xa9");
    EXPECT_GT(id, 0);
    EXPECT_STREQ(_QSDK_GetRegisteredString(id), "caf\xc3\xa9");
    EXPECT_EQ(_QSDK_RegisterString(""), 0) << "the empty text is never registered";
    EXPECT_EQ(_QSDK_RegisterString(nullptr), 0);
    EXPECT_STREQ(_QSDK_GetRegisteredString(0), "");
    _QSDK_UnregisterString(id);
    _QSDK_UnregisterString(0);
    EXPECT_EQ(QSDKTest_LiveStringCount(), 0);
    ExpectNoErrors();
}

// The entry point the game frees received texts with: a stray id (a second unregister, one never handed
// out, the old id of a slot that holds a new text now) is told through the error slot, and frees nothing.
TEST_F(StringsTest, UnregisteringAnIdThatIsNotRegisteredIsReportedAndFreesNoLiveText)
{
    const int64_t first = _QSDK_RegisterString("first");
    _QSDK_UnregisterString(first);
    const int64_t kept = _QSDK_RegisterString("kept");
    const int64_t other = _QSDK_RegisterString("other");
    ASSERT_EQ(kept & 0xFFFFFFFF, first & 0xFFFFFFFF) << "the freed slot holds the new text";
    m_Host.errors.clear();

    for (const int64_t stray : {first, int64_t{424242}, int64_t{-7}, kept + (int64_t{1} << 32)})
    {
        _QSDK_UnregisterString(stray);
        ASSERT_EQ(m_Host.errors.size(), 1u) << stray;
        const ErrorReport& report = m_Host.errors[0];
        EXPECT_NE(report.message.find("_QSDK_UnregisterString: the string id " + std::to_string(stray) +
                                      " is not registered"),
                  std::string::npos)
            << report.message;
        EXPECT_EQ(report.native, "_QSDK_UnregisterString");
        m_Host.errors.clear();
        EXPECT_STREQ(_QSDK_GetRegisteredString(kept), "kept") << stray;
        EXPECT_STREQ(_QSDK_GetRegisteredString(other), "other") << stray;
        EXPECT_EQ(QSDKTest_LiveStringCount(), 2) << stray;
    }
    _QSDK_UnregisterString(kept);
    _QSDK_UnregisterString(other);
    EXPECT_EQ(QSDKTest_LiveStringCount(), 0);
    ExpectNoErrors();
}

TEST_F(StringsTest, AnIdThatIsNotRegisteredIsReportedAndReadsAsTheEmptyText)
{
    const int64_t id = _QSDK_RegisterString("gone");
    _QSDK_UnregisterString(id);
    EXPECT_STREQ(_QSDK_GetRegisteredString(id), "") << "never null";
    ASSERT_EQ(m_Host.errors.size(), 1u);
    EXPECT_NE(m_Host.errors[0].message.find("string id " + std::to_string(id) + " is not registered"),
              std::string::npos)
        << m_Host.errors[0].message;
    EXPECT_EQ(m_Host.errors[0].native, "_QSDK_GetRegisteredString");

    // Received as an argument of a call: reported naming the entry point, and the call still runs.
    m_Host.errors.clear();
    const Value answer = Receive(_QSDK_CallFunction1(Str("WriteJSON"), QSDK_ParamStore{QSDK_PARAM_STRING, 424242}));
    EXPECT_EQ(answer.text, "\"\"");
    ASSERT_EQ(m_Host.errors.size(), 1u);
    EXPECT_NE(m_Host.errors[0].message.find("_QSDK_CallFunction1: the string id 424242 is not registered"),
              std::string::npos)
        << m_Host.errors[0].message;
    EXPECT_EQ(QSDKTest_LiveStringCount(), 0);
}

TEST_F(StringsTest, TwoThreadsRegisterReadAndUnregisterAtOnce)
{
    constexpr int Count = 5000;
    auto work = [](char tag, std::vector<int64_t>& ids, int& mismatches) {
        for (int i = 0; i < Count; ++i) {
            const std::string text = std::string(1, tag) + std::to_string(i);
            const int64_t id = _QSDK_RegisterString(text.c_str());
            ids.push_back(id);
            if (text != _QSDK_GetRegisteredString(id))
                ++mismatches;
            if (i % 2 == 0)
                _QSDK_UnregisterString(id);
        }
    };
    std::vector<int64_t> idsA, idsB;
    int badA = 0, badB = 0;
    std::thread a(work, 'a', std::ref(idsA), std::ref(badA));
    std::thread b(work, 'b', std::ref(idsB), std::ref(badB));
    a.join();
    b.join();
    EXPECT_EQ(badA + badB, 0);
    std::vector<int64_t> all = idsA;
    all.insert(all.end(), idsB.begin(), idsB.end());
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end()) << "ids are unique across threads";
    EXPECT_EQ(QSDKTest_LiveStringCount(), Count);
    for (size_t i = 1; i < idsA.size(); i += 2) {
        EXPECT_EQ(std::string(_QSDK_GetRegisteredString(idsA[i])), "a" + std::to_string(i));
        _QSDK_UnregisterString(idsA[i]);
        _QSDK_UnregisterString(idsB[i]);
    }
    EXPECT_EQ(QSDKTest_LiveStringCount(), 0);
}

TEST_F(StringsTest, ErrorReportsFromAnotherThreadCarryNoMainThreadFlag)
{
    Run(R"(
import threading

def _background():
    qsdk.report_error("from a worker")

@qsdk.function
def ReportInBackground():
    worker = threading.Thread(target=_background)
    worker.start()
    worker.join()
)");
    // The fake game is not thread-safe, so the report is read from the SDK's records.
    Call("ReportInBackground");
    const Json errors = Records("errors");
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back()["message"], "from a worker");
    EXPECT_EQ(errors.back()["flags"], QSDK_ERROR_SCRIPT);
}

}
}
