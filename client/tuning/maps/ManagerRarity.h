#pragma once

// MapsTuning::ManagerRarity: a row of tuning "managers" -> "Rarity": the highest level a manager of
// that rarity reaches and its benefits. Compares higher BaseBenefit first.

#include "tuning/MapsTuning.h"

#include <cstdint>
#include <string>
#include <string_view>

class MapsTuning::ManagerRarity
{
public:
    static constexpr std::string_view COMMON = "Common";
    static constexpr std::string_view RARE = "Rare";
    static constexpr std::string_view LEGENDARY = "Legendary";
    static constexpr std::string_view MYTHIC = "Mythic";

    ManagerRarity(std::string rarityID, std::int64_t maxLevel, double baseBenefit, double preferenceBenefit)
        : m_RarityID(std::move(rarityID)), m_MaxLevel(maxLevel), m_BaseBenefit(baseBenefit),
          m_PreferenceBenefit(preferenceBenefit)
    {
    }

    const std::string& RarityID() const { return m_RarityID; }
    std::int64_t MaxLevel() const { return m_MaxLevel; }
    double BaseBenefit() const { return m_BaseBenefit; }
    double PreferenceBenefit() const { return m_PreferenceBenefit; }

    std::string TitleID() const { return m_RarityID + "_NAME"; }
    std::string Title() const;
    const Vantor::FMODParameter* AudioParameter() const;
    // Negative when this rarity sorts first (the higher base benefit).
    int CompareTo(const ManagerRarity& other) const;

private:
    std::string m_RarityID;
    std::int64_t m_MaxLevel;
    double m_BaseBenefit;
    double m_PreferenceBenefit;
};
