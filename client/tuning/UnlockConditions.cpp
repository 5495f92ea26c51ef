#include "tuning/UnlockConditions.h"

UnlockConditions<void>::UnlockConditions(const QSDK::JSONNode& unlockObject)
{
    // A missing unlock object or a missing mandatory member reads as an object without members: an
    // empty mandatory set, which is met.
    QSDK::JSONNode mandatory =
        unlockObject != nullptr ? unlockObject.Get(MANDATORY_CONDITIONS) : QSDK::JSONNode();
    m_MandatoryConditions = std::make_unique<Conditions>(this, mandatory);
    if (unlockObject != nullptr && unlockObject.HasKey(SECONDARY_CONDITIONS))
    {
        QSDK::JSONNode secondary = unlockObject.Get(SECONDARY_CONDITIONS);
        m_SecondaryConditions.emplace();
        for (std::int64_t i = 0, count = secondary.GetChildCount(); i < count; ++i)
            m_SecondaryConditions->push_back(std::make_unique<Conditions>(this, secondary.Get(i)));
    }
}

UnlockConditions<void>::~UnlockConditions() = default;

bool UnlockConditions<void>::Met() const
{
    if (m_MandatoryConditions == nullptr || !m_MandatoryConditions->Met())
        return false;
    if (!m_SecondaryConditions)
        return true;
    bool anyMet = false;
    for (const auto& set : *m_SecondaryConditions)
        anyMet = set->Met() || anyMet;
    return anyMet;
}

void UnlockConditions<void>::Clear()
{
    // The sets are taken out first: clearing may run while one of their children is being raised.
    std::unique_ptr<Conditions> mandatory = std::move(m_MandatoryConditions);
    std::optional<std::vector<std::unique_ptr<Conditions>>> secondary = std::move(m_SecondaryConditions);
    m_SecondaryConditions.reset();
    if (mandatory)
        mandatory->Clear();
    if (secondary)
        for (const auto& set : *secondary)
            set->Clear();
}

std::string UnlockConditions<void>::ToString() const
{
    std::string text = m_MandatoryConditions ? m_MandatoryConditions->ToString() : std::string();
    if (m_SecondaryConditions)
        for (const auto& set : *m_SecondaryConditions)
            text += "\n" + set->ToString();
    return text;
}
