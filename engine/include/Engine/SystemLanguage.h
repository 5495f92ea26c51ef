#pragma once
// SystemLanguage: the language the device is set to, as the platform names it ("English", "French",
// "ChineseSimplified", ...). The headless device speaks English unless a test or tool says otherwise;
// the setting belongs to the runtime and each new Runtime starts again from "English".
//
//   Engine::SystemLanguage::Get();                 // "English"
//   Engine::SystemLanguage::Set("French");         // the device now reports French
//
// Without a runtime, Get answers "English" and Set does nothing.

#include <string>

namespace Engine
{
class SystemLanguage
{
public:
    static constexpr const char* DEFAULT = "English";

    static std::string Get();
    static void Set(std::string language);
};
} // namespace Engine
