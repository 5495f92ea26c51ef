/*
 * Draws one calendar cell from the values it is handed and looks up no card state itself.
 * Initialize sets the whole look and clears the bonus, so it has to run before AddQuantity, which
 * switches the cell to the bonus look and adds to the amount. Cells are reused, which is why each
 * mark is set both on and off.
 */
#include "economy/DropCardDay.h"

#include "core/NumberFormat.h"
#include "ui/LocalizationManager.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

#include <string>

namespace
{
void Show(const Engine::WeakRef<Engine::GameObject>& object, bool shown)
{
    if (Engine::GameObject* target = object.Get())
        target->SetActive(shown);
}

void SetText(const Engine::WeakRef<Engine::UI::Text>& label, const std::string& text)
{
    if (Engine::UI::Text* shown = label.Get())
        shown->SetText(text);
}

std::string Grouped(int64_t value)
{
    // The conversion to double is exact for whole numbers up to 2^53.
    return NumberFormat::ToFixed(static_cast<double>(value), 0, true);
}
} // namespace

void DropCardDay::Initialize(int index, int qnty, bool isOverlapping, bool is_complete, bool is_missed)
{
    m_IsCompleted = is_complete;
    m_HasMissed = is_missed;
    Show(m_OverlappingBacking, isOverlapping);
    if (Engine::UI::Image* header = m_HeaderBacking.Get())
        header->SetColor(isOverlapping ? m_BonusHeaderSpriteColor : m_HeaderSpriteColor);
    Show(m_CheckMark, is_complete);
    Show(m_MissedMark, is_missed);
    // The shade is lifted for a claimed day only; a missed day keeps it, although both get the
    // disabled backing.
    if (Engine::UI::Image* shade = m_Shade.Get())
        shade->SetEnabled(!is_complete);
    if (Engine::UI::Image* backing = m_Backing.Get())
        backing->SetColor(is_complete || is_missed ? m_BackingDisabledColor : Engine::Color::White());
    m_QuantityValue = qnty;
    // Zeroed from the initial -1 or an earlier use, so that AddQuantity starts its sum at 0.
    m_BonusQuantityValue = 0;
    // The empty cell returns before the texts are written; its content object is hidden, so old
    // texts do not show.
    if (index < 0)
    {
        Show(m_EmptyContent, true);
        Show(m_Content, false);
        return;
    }
    Show(m_EmptyContent, false);
    Show(m_Content, true);
    std::string day = LocalizationManager::Get("DAY_NUMBER");
    // Index 0 is shown as day 1. A translation without the slot is used as it stands, and 3 is the
    // length of "{0}".
    if (const std::size_t slot = day.find("{0}"); slot != std::string::npos)
        day.replace(slot, 3, std::to_string(index + 1));
    SetText(m_DayText, day);
    SetText(m_QuantityText, std::to_string(qnty));
}

void DropCardDay::AddQuantity(int qnty)
{
    Show(m_OverlappingBacking, true);
    if (Engine::UI::Image* header = m_HeaderBacking.Get())
        header->SetColor(m_BonusHeaderSpriteColor);
    // Repeated calls add up: an amount of 50 with two bonuses of 50 reads "50 + 100".
    m_BonusQuantityValue += qnty;
    SetText(m_QuantityText, Grouped(m_QuantityValue) + " + " + Grouped(m_BonusQuantityValue));
}

void DropCardDay::RegisterType()
{
    // The registered texts must be kept in step with the member names by hand.
    Engine::ComponentRegistry::RegisterComponent<DropCardDay>("DropCardDay")
        .Field("m_OverlappingBacking", &DropCardDay::m_OverlappingBacking)
        .Field("m_HeaderBacking", &DropCardDay::m_HeaderBacking)
        .Field("m_HeaderSpriteColor", &DropCardDay::m_HeaderSpriteColor)
        .Field("m_BonusHeaderSpriteColor", &DropCardDay::m_BonusHeaderSpriteColor)
        .Field("m_DayText", &DropCardDay::m_DayText)
        .Field("m_QuantityText", &DropCardDay::m_QuantityText)
        .Field("m_Content", &DropCardDay::m_Content)
        .Field("m_EmptyContent", &DropCardDay::m_EmptyContent)
        .Field("m_CheckMark", &DropCardDay::m_CheckMark)
        .Field("m_MissedMark", &DropCardDay::m_MissedMark)
        .Field("m_Shade", &DropCardDay::m_Shade)
        .Field("m_Backing", &DropCardDay::m_Backing)
        .Field("m_BackingDisabledColor", &DropCardDay::m_BackingDisabledColor);
}
