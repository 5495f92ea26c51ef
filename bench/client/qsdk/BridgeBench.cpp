// The whole bridge (QSDK::Param, QSDK::Plugin, QSDK::Native, QSDK::JSONNode) against the same work done
// on the library's entry points directly. Goal: the bridge within 2x of the direct calls.

#include "support/ClientTestSession.h"

#include "qsdk/JSONNode.h"
#include "qsdk/Plugin.h"

#include "qsdkplugin/QSDKPlugin.h"

#include <benchmark/benchmark.h>

#include <bit>
#include <memory>

namespace
{
// Times a scripted function call and a node read in pairs, once through the QSDK classes and once
// through the _QSDK_ functions, so each pair shows what the bridge adds. All four benchmarks call
// Session() before their loop, because BenchSum exists only after its script has run. Each
// iteration gives back the nodes it obtained, the bridge side through ReleaseUnusedReferences and
// the direct side by removing ids.
MarqueeTest::ClientTestSession& Session()
{
    static std::unique_ptr<MarqueeTest::ClientTestSession> s_session = []
    {
        auto session = std::make_unique<MarqueeTest::ClientTestSession>();
        // int(b) drops the fraction, so the calls below with 1, 2.5 and "x" answer value 1 + 2 = 3
        // and name "x".
        MarqueeTest::ClientTestSession::RunScript(R"(
import qsdk

@qsdk.function
def BenchSum(a, b, c):
    return {"value": a + int(b), "name": c}
)");
        return session;
    }();
    return *s_session;
}

void BridgeCallWithThreeArgumentsAndNodeRead(benchmark::State& state)
{
    Session();
    for (auto _ : state)
    {
        const QSDK::Param answer = QSDK::Plugin::CallQSDKFunction("BenchSum", 1, 2.5, "x");
        benchmark::DoNotOptimize(answer.GetJSONNode().Get("value").GetLong());
        QSDK::JSONNode::ReleaseUnusedReferences(); // the per-frame tick's share of the work
    }
}
BENCHMARK(BridgeCallWithThreeArgumentsAndNodeRead);

void DirectCallWithThreeArgumentsAndNodeRead(benchmark::State& state)
{
    Session();
    for (auto _ : state)
    {
        const QSDK_ParamStore name{QSDK_PARAM_STRING, _QSDK_RegisterString("BenchSum")};
        const QSDK_ParamStore a{QSDK_PARAM_LONG, 1};
        // The store carries a 64-bit integer, so the double travels as its bit pattern; a plain
        // conversion would pass 2.
        const QSDK_ParamStore b{QSDK_PARAM_DOUBLE, std::bit_cast<std::int64_t>(2.5)};
        const QSDK_ParamStore c{QSDK_PARAM_STRING, _QSDK_RegisterString("x")};
        const QSDK_ParamStore answer = _QSDK_CallFunction3(name, a, b, c);
        const std::int64_t value = _QSDK_GetJSONNodeIdWithKey(answer.value, "value");
        benchmark::DoNotOptimize(_QSDK_GetJSONNode_GetInt(value));
        _QSDK_RemoveJSONNodeId(value);
        _QSDK_RemoveJSONNodeId(answer.value);
    }
}
BENCHMARK(DirectCallWithThreeArgumentsAndNodeRead);

void BridgeNodeRead(benchmark::State& state)
{
    Session();
    // Held outside the loop, so the node stays referenced across every ReleaseUnusedReferences and
    // only the child read is timed.
    const QSDK::JSONNode answer = QSDK::Plugin::CallQSDKFunction("BenchSum", 1, 2.5, "x").GetJSONNode();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(answer.Get("value").GetLong());
        QSDK::JSONNode::ReleaseUnusedReferences();
    }
}
BENCHMARK(BridgeNodeRead);

void DirectNodeRead(benchmark::State& state)
{
    Session();
    const QSDK::JSONNode answer = QSDK::Plugin::CallQSDKFunction("BenchSum", 1, 2.5, "x").GetJSONNode();
    // The id still belongs to answer, so the loop removes only the child ids it obtains itself.
    const std::int64_t id = answer.GetId();
    for (auto _ : state)
    {
        const std::int64_t value = _QSDK_GetJSONNodeIdWithKey(id, "value");
        benchmark::DoNotOptimize(_QSDK_GetJSONNode_GetInt(value));
        _QSDK_RemoveJSONNodeId(value);
    }
}
BENCHMARK(DirectNodeRead);
} // namespace
