/*
 * Gives a rarity its localized title, its audio parameter and its sort order.
 */
#include "tuning/maps/ManagerRarity.h"

#include "ui/LocalizationManager.h"

std::string MapsTuning::ManagerRarity::Title() const
{
    return LocalizationManager::Get(TitleID());
}

const Vantor::FMODParameter* MapsTuning::ManagerRarity::AudioParameter() const
{
    return MapsTuning::RarityParameter(m_RarityID);
}

int MapsTuning::ManagerRarity::CompareTo(const ManagerRarity& other) const
{
    if (m_BaseBenefit == other.m_BaseBenefit)
        return 0;
    // A base benefit of 2.0 compared with 1.5 gives -1.
    return m_BaseBenefit > other.m_BaseBenefit ? -1 : 1;
}
