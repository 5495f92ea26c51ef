#pragma once

// MapsTuning::Preference: a preference tag with its display name (made by the manager filter screen).

#include "tuning/MapsTuning.h"

#include <string>

class MapsTuning::Preference
{
public:
    explicit Preference(std::string preferenceID) : m_PreferenceID(std::move(preferenceID)) {}

    const std::string& PreferenceID() const { return m_PreferenceID; }
    std::string TitleID() const { return m_PreferenceID + "_NAME"; }
    std::string Title() const;

private:
    std::string m_PreferenceID;
};
