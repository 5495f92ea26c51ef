#include "support/ClientTestSession.h"

#include "qsdk/Param.h"

#include "qsdkplugin/TestControl.h"

#include "Engine/DataAsset.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

namespace
{
using QSDK::Param;
using QSDK::ParamStore;
using QSDK::ParamType;

struct ReadCase
{
    const char* Name;
    Param Value;
    ParamType Type;
    std::int64_t Long;
    double Double;
    bool Bool;
};

TEST(ParamTest, ReadsOfNumbersBooleansAndHandles)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const ReadCase cases[] = {
        {"true", Param(true), ParamType::Long, 1, 1.0, true},
        {"false", Param(false), ParamType::Long, 0, 0.0, false},
        {"long 5", Param(5), ParamType::Long, 5, 5.0, true},
        {"long 3 widens", Param(std::int64_t{3}), ParamType::Long, 3, 3.0, true},
        {"double -2.7 truncates", Param(-2.7), ParamType::Double, -2, -2.7, true},
        {"double 0.9 is false", Param(0.9), ParamType::Double, 0, 0.9, false},
        {"float widens", Param(0.5f), ParamType::Double, 0, 0.5, false},
        {"double above the range saturates", Param(1e300), ParamType::Double,
         std::numeric_limits<std::int64_t>::max(), 1e300, true},
        {"double below the range saturates", Param(-1e300), ParamType::Double,
         std::numeric_limits<std::int64_t>::min(), -1e300, true},
        {"script object", Param(QSDK::QSDKObject(77)), ParamType::QSDKObject, 0, 0.0, false},
        {"undefined", Param(), ParamType::Undefined, 0, 0.0, false},
        {"text", Param("12"), ParamType::String, 0, 0.0, false},
    };
    for (const ReadCase& c : cases)
    {
        EXPECT_EQ(c.Value.GetParamType(), c.Type) << c.Name;
        EXPECT_EQ(c.Value.GetLong(), c.Long) << c.Name;
        EXPECT_EQ(c.Value.GetDouble(), c.Double) << c.Name;
        EXPECT_EQ(c.Value.GetBool(), c.Bool) << c.Name;
        EXPECT_EQ(c.Value.IsValid(), c.Type != ParamType::Undefined) << c.Name;
        EXPECT_EQ(c.Value.GetJSONNode(), nullptr) << c.Name;
        EXPECT_EQ(c.Value.GetHostObject(), nullptr) << c.Name;
    }
    EXPECT_EQ(Param(nan).GetLong(), 0) << "NaN reads as 0";
    EXPECT_EQ(Param(QSDK::QSDKObject(77)).GetQSDKObject().handle, 77);
    EXPECT_EQ(Param(77).GetQSDKObject().handle, 0);
    EXPECT_TRUE(Param(5).GetString().empty());
    EXPECT_TRUE(Param(5).IsNullString());
}

TEST(ParamTest, WireFormsOfValuesThatNeedNoRegistry)
{
    struct WireCase
    {
        const char* Name;
        Param Value;
        ParamStore Expected;
    };
    const WireCase cases[] = {
        {"undefined", Param(), {ParamType::Undefined, 0}},
        {"true", Param(true), {ParamType::Long, 1}},
        {"false", Param(false), {ParamType::Long, 0}},
        {"negative long", Param(-42), {ParamType::Long, -42}},
        {"double bits", Param(2.5), {ParamType::Double, std::bit_cast<std::int64_t>(2.5)}},
        {"script object", Param(QSDK::QSDKObject(9)), {ParamType::QSDKObject, 9}},
        {"null node", Param(QSDK::JSONNode()), {ParamType::JSONNode, -1}},
    };
    for (const WireCase& c : cases)
    {
        const ParamStore store = Param::ParamToParamStore(c.Value);
        EXPECT_EQ(store.type, c.Expected.type) << c.Name;
        EXPECT_EQ(store.value, c.Expected.value) << c.Name;
    }
}

TEST(ParamTest, RebuildingUnknownTagsAndValuesWithoutOwnership)
{
    for (std::int64_t tag : {std::int64_t{6}, std::int64_t{99}, std::int64_t{-1}})
    {
        const Param value = Param::ParamStoreToParam({static_cast<ParamType>(tag), 1234});
        EXPECT_EQ(value.GetParamType(), ParamType::Undefined) << "tag " << tag;
        EXPECT_EQ(value.GetLong(), 0) << "tag " << tag;
    }
    EXPECT_EQ(Param::ParamStoreToParam({ParamType::Double, std::bit_cast<std::int64_t>(-0.25)}).GetDouble(),
              -0.25);
    EXPECT_EQ(Param::ParamStoreToParam({ParamType::QSDKObject, 31}).GetQSDKObject().handle, 31);

    const Param noNode = Param::ParamStoreToParam({ParamType::JSONNode, -1});
    EXPECT_EQ(noNode.GetParamType(), ParamType::JSONNode);
    EXPECT_TRUE(noNode.IsValid()) << "a JSONNode value without a node is still a value";
    EXPECT_EQ(noNode.GetJSONNode(), nullptr);
    EXPECT_THROW(noNode.GetLong(), QSDK::QSDKException) << "reading a missing node as a number fails";
    EXPECT_THROW(noNode.GetString(), QSDK::QSDKException);
}

class ParamTextTest : public MarqueeTest::ClientTest
{
protected:
    MarqueeTest::ClientTestSession::Options GetSessionOptions() const override
    {
        MarqueeTest::ClientTestSession::Options options;
        options.CreateTeam = false;
        return options;
    }
};

TEST_F(ParamTextTest, NullAndEmptyTextsTravelAsIdZeroWithoutRegistration)
{
    const std::int64_t before = QSDKTest_LiveStringCount();
    for (const Param& value : {Param(static_cast<const char*>(nullptr)), Param(""), Param(std::string())})
    {
        const ParamStore store = Param::ParamToParamStore(value);
        EXPECT_EQ(store.type, ParamType::String);
        EXPECT_EQ(store.value, 0);
    }
    EXPECT_EQ(QSDKTest_LiveStringCount(), before);
    EXPECT_TRUE(Param(static_cast<const char*>(nullptr)).IsNullString());
    EXPECT_FALSE(Param("").IsNullString());

    const Param received = Param::ParamStoreToParam({ParamType::String, 0});
    EXPECT_EQ(received.GetString(), "");
    EXPECT_FALSE(received.IsNullString()) << "a received id 0 is the empty text, not null";
}

TEST_F(ParamTextTest, ASentTextIsRegisteredAndAReceivedOneIsReadThenUnregistered)
{
    const std::int64_t before = QSDKTest_LiveStringCount();
    const ParamStore sent = Param::ParamToParamStore(Param("Grüße"));
    EXPECT_EQ(sent.type, ParamType::String);
    EXPECT_NE(sent.value, 0);
    EXPECT_EQ(QSDKTest_LiveStringCount(), before + 1) << "the sender registers; the receiver frees";

    const Param received = Param::ParamStoreToParam(sent); // we play the receiver here
    EXPECT_EQ(received.GetString(), "Grüße");
    EXPECT_EQ(QSDKTest_LiveStringCount(), before) << "every received id is unregistered once read";
}

class ObjectIndexTest : public MarqueeTest::ClientTest
{
protected:
    MarqueeTest::ClientTestSession::Options GetSessionOptions() const override
    {
        MarqueeTest::ClientTestSession::Options options;
        options.StartSdk = false;
        return options;
    }
};

class Marker : public Engine::DataAsset
{
};

TEST_F(ObjectIndexTest, PassedObjectsAreNamedByIdUntilTheyAreDestroyed)
{
    Marker* marker = Engine::DataAsset::Create<Marker>();
    const std::int32_t id = marker->GetInstanceID().Value;
    const std::size_t before = Param::ObjectIndexCount();

    const Param first(marker);
    const Param second(marker);
    EXPECT_EQ(first.GetParamType(), ParamType::Long);
    EXPECT_EQ(first.GetLong(), id);
    EXPECT_EQ(Param::ObjectIndexCount(), before + 1) << "passing the same object twice keeps one entry";

    const Param fromWire = Param::ParamStoreToParam({ParamType::Long, id});
    EXPECT_EQ(fromWire.GetHostObject(), marker) << "a received id resolves through the index";

    Engine::DestroyImmediate(marker);
    EXPECT_EQ(fromWire.GetHostObject(), nullptr);
    EXPECT_FALSE(Param::ObjectIndexContains(id)) << "a lookup that finds the object destroyed removes it";
}

TEST_F(ObjectIndexTest, DestroyedObjectsLeaveAtThePruneAndUnpassedIdsResolveToNothing)
{
    Marker* kept = Engine::DataAsset::Create<Marker>();
    Marker* dropped = Engine::DataAsset::Create<Marker>();
    const std::int32_t keptId = kept->GetInstanceID().Value;
    const std::int32_t droppedId = dropped->GetInstanceID().Value;
    const Param keptValue(kept);
    const Param droppedValue(dropped);
    Engine::Destroy(dropped);
    Session().PumpFrames(1); // destroyed (and its memory released) at the end of the frame
    EXPECT_TRUE(Param::ObjectIndexContains(droppedId)) << "nothing looked it up yet";
    Param::PruneObjectIndex();
    EXPECT_FALSE(Param::ObjectIndexContains(droppedId));
    EXPECT_TRUE(Param::ObjectIndexContains(keptId));
    EXPECT_EQ(droppedValue.GetHostObject(), nullptr);
    EXPECT_EQ(keptValue.GetHostObject(), kept);

    Marker* neverPassed = Engine::DataAsset::Create<Marker>();
    EXPECT_EQ(Param::ParamStoreToParam({ParamType::Long, neverPassed->GetInstanceID().Value}).GetHostObject(),
              nullptr)
        << "an id that was never passed is not in the index";

    Marker* destroyedFirst = Engine::DataAsset::Create<Marker>();
    Engine::DestroyImmediate(destroyedFirst);
    const Param late(destroyedFirst);
    EXPECT_EQ(late.GetParamType(), ParamType::Long);
    EXPECT_EQ(late.GetLong(), 0) << "an object destroyed before it is passed is sent as 0";
}
} // namespace
