#include "Engine/SystemLanguage.h"

#include "Engine/Runtime.h"
#include "Engine/RuntimeModule.h"

namespace Engine
{
namespace
{
// The runtime's setting: made on the first Set, gone with the runtime.
class SystemLanguageModule final : public RuntimeModule
{
public:
    std::string m_Language = SystemLanguage::DEFAULT;
};
} // namespace

std::string SystemLanguage::Get()
{
    const SystemLanguageModule* module =
        Runtime::GetCurrent() != nullptr ? RuntimeModule::Find<SystemLanguageModule>() : nullptr;
    return module != nullptr ? module->m_Language : std::string(DEFAULT);
}

void SystemLanguage::Set(std::string language)
{
    if (Runtime::GetCurrent() == nullptr)
    {
        return;
    }
    RuntimeModule::Get<SystemLanguageModule>().m_Language = std::move(language);
}
} // namespace Engine
