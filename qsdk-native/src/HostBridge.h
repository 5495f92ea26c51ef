// The callback table the client handed to _QSDK_Init: error reports (slot 0), staging and calls of the
// game's functions and methods (slots 1-18) and log lines (slot 19). Texts are sent as registered string
// ids that the client unregisters. Error reports and log lines may be sent from any thread.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "qsdkplugin/QSDKPlugin.h"

namespace QSDKNative {

class StringRegistry;

class HostBridge {
public:
    explicit HostBridge(StringRegistry& strings);

    // Copies the 20 slots (null clears the table).
    void Install(const void* functionPointerBuffer);
    bool IsInstalled() const;

    void ReportError(uint32_t flags, const std::string& message, const std::string& nativeCallstack,
                     const std::string& scriptCallstack) const;
    void Log(int32_t type, const std::string& message) const;

    // Arguments are wire values this side made (string ids registered, node ids handed out); they pass
    // to the game, which consumes them. Without a table they are released here and Undefined answers.
    QSDK_ParamStore CallFunction(QSDK_ParamStore name, const std::vector<QSDK_ParamStore>& args) const;
    QSDK_ParamStore CallMethod(QSDK_ParamStore object, QSDK_ParamStore name,
                               const std::vector<QSDK_ParamStore>& args) const;

private:
    template <class Fn>
    Fn Slot(int index) const
    {
        return reinterpret_cast<Fn>(m_Slots[static_cast<size_t>(index)].load(std::memory_order_acquire));
    }
    void Discard(const std::vector<QSDK_ParamStore>& values) const;

    StringRegistry& m_Strings;
    std::array<std::atomic<void*>, QSDK_CALLBACK_SLOT_COUNT> m_Slots{};
};

}
