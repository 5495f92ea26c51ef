#pragma once

// QSDKStrataRequest: a script call that answers later, after an exchange with the backend. The game
// calls the script function with the request object as its first argument; the script calls the
// request's method "OnCallComplete" when the answer has arrived, which hands it to the callback.
//
//   QSDKStrataRequest::Call("RecoverTeamByPrivateCode",
//                           [](bool success, QSDK::JSONNode response, const std::string& error) { ... },
//                           {QSDK::Param(code)});
//
// The callback runs on the main thread, inside a later script call or the SDK's per-frame work. A
// request completes once: it is destroyed when its answer arrives (so it leaves the object index at
// the next prune), and a repeated "OnCallComplete" reaches no callback.

#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"

#include "Engine/DataAsset.h"

#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class QSDKStrataRequest : public Engine::DataAsset
{
public:
    using Callback = std::function<void(bool success, QSDK::JSONNode response, const std::string& error)>;

    // Starts a request and answers the script function's immediate result (callers ignore it).
    static QSDK::Param Call(std::string_view functionName, Callback callback,
                            std::span<const QSDK::Param> vargs);
    static QSDK::Param Call(std::string_view functionName, Callback callback,
                            std::initializer_list<QSDK::Param> vargs = {})
    {
        return Call(functionName, std::move(callback),
                    std::span<const QSDK::Param>(vargs.begin(), vargs.size()));
    }

    // Called by the script through the host-method dispatch: success (an integer, not 0 for success),
    // the answer (a node, anything else counts as none) and the error text.
    void OnCallComplete(QSDK::Param s, QSDK::Param responseParam, QSDK::Param errorId);

    const std::string& GetFunctionName() const { return functionName; }
    const std::vector<QSDK::Param>& GetFunctionParams() const { return functionParams; }
    bool IsCompleted() const { return m_Completed; }

    // Exposes OnCallComplete to the script; Call does it on first use.
    static void RegisterHostClass();

private:
    std::string functionName;
    std::vector<QSDK::Param> functionParams;
    Callback callback;
    bool m_Completed = false;
};
