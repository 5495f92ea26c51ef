/*
 * Turns a script call with a late answer into a callback. Call creates an asset that holds the
 * name, the arguments and the callback, and passes that asset to the script, which later reaches
 * OnCallComplete through it. There the three answer values are unpacked and the callback runs at
 * most once.
 */
#include "qsdk/QSDKStrataRequest.h"

#include "qsdk/HostClassRegistry.h"
#include "qsdk/Plugin.h"

#include "Engine/Debug.h"

void QSDKStrataRequest::RegisterHostClass()
{
    // The initialiser of a local static runs once, so the method is added a single time however
    // many requests are made.
    static const bool s_registered = []
    {
        QSDK::HostClassRegistry::Define<QSDKStrataRequest>("QSDKStrataRequest")
            .AddMethod("OnCallComplete", &QSDKStrataRequest::OnCallComplete);
        return true;
    }();
    (void)s_registered;
}

QSDK::Param QSDKStrataRequest::Call(std::string_view functionName, Callback callback,
                                    std::span<const QSDK::Param> vargs)
{
    RegisterHostClass();
    QSDKStrataRequest* request = Engine::DataAsset::Create<QSDKStrataRequest>();
    request->SetName("QSDKStrataRequest " + std::string(functionName));
    // Two places more than the arguments, for the name and the request itself: two arguments give
    // four elements.
    request->functionParams.reserve(vargs.size() + 2);
    request->functionParams.emplace_back(functionName);
    request->functionParams.emplace_back(
        static_cast<const Engine::Object*>(request)); // enters the object index
    request->functionParams.insert(request->functionParams.end(), vargs.begin(), vargs.end());
    request->functionName = std::string(functionName);
    request->callback = std::move(callback);
    return QSDK::Plugin::CallQSDKFunction(std::span<const QSDK::Param>(request->functionParams));
}

void QSDKStrataRequest::OnCallComplete(QSDK::Param s, QSDK::Param responseParam, QSDK::Param errorId)
{
    if (m_Completed)
    {
        Engine::Debug::LogWarning("QSDKStrataRequest " + functionName + " completed again; ignored");
        return;
    }
    // Set before the callback runs, so a second answer arriving from inside it is already turned
    // away.
    m_Completed = true;
    // Answered: nothing names the request any more, so it is released (and leaves the object index).
    Engine::Destroy(this);

    const bool success = s.GetLong() != 0;
    QSDK::JSONNode response = responseParam.GetParamType() == QSDK::ParamType::JSONNode
                                  ? responseParam.GetJSONNode()
                                  : QSDK::JSONNode();
    const std::string error = errorId.GetString();
    if (!success)
        Engine::Debug::LogError("QSDKStrataRequest Error:" + functionName + " " + error);
    if (!callback)
        return;
    // Exceptions from the callback end here in the log and do not reach the dispatch that called
    // this method.
    try
    {
        callback(success, response, error);
    }
    catch (const std::exception& failure)
    {
        Engine::Debug::LogException(failure);
    }
    catch (...)
    {
        Engine::Debug::LogException(std::current_exception());
    }
}
