# The bridge to the native SDK.
target_sources(client PRIVATE
    qsdk/HostClass.cpp
    qsdk/HostClassRegistry.cpp
    qsdk/JSONNode.cpp
    qsdk/MessageContext.cpp
    qsdk/Native.cpp
    qsdk/NativeEntryPoint.cpp
    qsdk/Param.cpp
    qsdk/Plugin.cpp
    qsdk/QSDKInit.cpp
    qsdk/QSDKStrataRequest.cpp)
