#include "core/GameEvents/CurrencyEvents.h"

#include <charconv>

namespace GameEvents
{
CurrencyRateUpdated::CurrencyRateUpdated(QSDK::JSONNode productionRateData)
    : m_productionRateData(std::move(productionRateData))
{
    if (m_productionRateData != nullptr && m_productionRateData.HasKey("map"))
    {
        m_Rate = m_productionRateData.Get("map").GetDouble();
    }
    // The shortest text that reads back as the same number ("12.5", "0").
    char text[32];
    const auto written = std::to_chars(text, text + sizeof(text), m_Rate);
    m_RatePerSecond.assign(text, written.ptr);
}
} // namespace GameEvents
