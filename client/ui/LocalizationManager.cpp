#include "ui/LocalizationManager.h"

#include "Engine/Application.h"
#include "Engine/Runtime.h"

LocalizationManager* LocalizationManager::Manager()
{
    // Without a runtime (or while quitting) no manager can exist: answer without asking for one.
    if (Engine::Runtime::GetCurrent() == nullptr || Engine::Application::IsQuitting())
    {
        return nullptr;
    }
    return Instance();
}

std::string LocalizationManager::Get(const std::string& id)
{
    const LocalizationManager* manager = Manager();
    return manager != nullptr ? manager->GetText(id) : id;
}

bool LocalizationManager::Contains(const std::string& id)
{
    const LocalizationManager* manager = Manager();
    return manager != nullptr && manager->ContainsText(id);
}

std::string LocalizationManager::GetText(const std::string& id) const
{
    const auto found = m_Data.find(id);
    return found == m_Data.end() ? id : found->second;
}

bool LocalizationManager::ContainsText(const std::string& id) const
{
    return m_Data.find(id) != m_Data.end();
}

void LocalizationManager::LoadLanguage() {}

void LocalizationManager::LoadLanguage(const std::string& /*languageKey*/) {}

void LocalizationManager::SwitchLanguage(const std::string& /*language*/) {}
