#include "ui/LocalizationManager.h"

std::string LocalizationManager::Get(const std::string& id)
{
    return Instance().GetText(id);
}

bool LocalizationManager::Contains(const std::string& id)
{
    return Instance().ContainsText(id);
}

LocalizationManager& LocalizationManager::Instance()
{
    static LocalizationManager instance;
    return instance;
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

void LocalizationManager::LoadLanguage()
{
}

void LocalizationManager::LoadLanguage(const std::string& /*languageKey*/)
{
}

void LocalizationManager::SwitchLanguage(const std::string& /*language*/)
{
}
