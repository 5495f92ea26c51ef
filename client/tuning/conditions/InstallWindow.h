#pragma once

// Conditions::InstallWindow (key "InstallWindow"): met when the account was created inside [start, end]
// (inclusive; -1 leaves a side open). A player document without "Created" meets it.

#include "tuning/Conditions.h"

#include "qsdk/JSONNode.h"

#include <cstdint>
#include <string>
#include <string_view>

class Conditions::InstallWindow : public ConditionBase
{
public:
    static constexpr std::string_view TUNING_KEY = "InstallWindow";

    InstallWindow(ICondition* parent, const QSDK::JSONNode& value);

    bool Met() const override;
    std::string ToString() const override;

private:
    std::int64_t m_StartValue = -1;
    std::int64_t m_EndValue = -1;
};
