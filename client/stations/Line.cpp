/*
 * Keeps a station's customers in order and works out where each one stands. Joining, advancing and
 * leaving all edit one vector whose first entry is the head, so a customer's slot number is simply
 * its index. Customers still walking to the line are only a counter, which the callers raise and
 * lower themselves. Customers are held weakly, so an entry can outlive its customer and still take
 * up a slot.
 */
#include "stations/Line.h"

#include "simulation/Customer.h"
#include "simulation/RandomPoint.h"
#include "ui/ActiveToggler.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/Transform.h"

#include <utility>

// The flag is taken from the argument, because a null reference later on could also mean that the
// customer has gone.
Line::CustomerAction::CustomerAction(Customer* customer, std::function<void()> action)
    : m_Customer(customer), m_Action(std::move(action)), m_Placeholder(customer == nullptr)
{
}

Customer* Line::CustomerAction::GetCustomer() const
{
    return m_Customer.Get();
}

void Line::CustomerAction::SetCustomer(Customer* customer)
{
    m_Customer = customer;
    m_Placeholder = customer == nullptr;
}

int Line::GetNumOfPeopleInLineAndMovingToLine() const
{
    return static_cast<int>(m_Customers.size()) + m_NumberOfPeopleMovingToLine;
}

void Line::DecrementCustomerMovingToLine()
{
    if (m_NumberOfPeopleMovingToLine <= 0)
    {
        // A decrement without its increment would make the line look shorter than it is.
        Engine::Debug::LogWarning(GetName() + ": no customer is walking to this line");
        return;
    }
    --m_NumberOfPeopleMovingToLine;
}

// Only appends: the callback is stored and not run, the limit is not checked and the count of
// walking customers is left as it is.
void Line::AddCustomerToLine(Customer* customer, std::function<void()> onArrive)
{
    m_Customers.emplace_back(customer, std::move(onArrive));
}

// Null also when the head entry is a placeholder or its customer is gone, so null does not prove
// that the line is empty.
Customer* Line::GetFrontCustomer() const
{
    return m_Customers.empty() ? nullptr : m_Customers.front().GetCustomer();
}

Customer* Line::GetCustomerInLine(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_Customers.size()))
        return nullptr;
    return m_Customers[static_cast<std::size_t>(index)].GetCustomer();
}

void Line::UpdateAction(int index, std::function<void()> action)
{
    if (index < 0 || index >= static_cast<int>(m_Customers.size()))
    {
        Engine::Debug::LogError(GetName() + ": no entry " + std::to_string(index) + " to give a callback");
        return;
    }
    m_Customers[static_cast<std::size_t>(index)].SetAction(std::move(action));
}

// Walks from the line's own position one step at a time; index 0 or less gives that position
// itself. With changes {0, A} and {3, B}, steps 0 to 3 add A and step 4 adds B, so slot 5 lies at
// 4A + B.
Engine::Vector3 Line::GetLinePosition(int index) const
{
    Engine::Vector3 position = GetTransform()->GetPosition();
    std::size_t change = 0;
    for (int step = 0; step < index; ++step)
    {
        if (m_NextInLineOffset.empty())
            break;
        position += m_NextInLineOffset[change].m_Offset;
        // Tested after the offset is added, so the step that reaches m_Index still uses the old
        // offset. The first change applies from the start, whatever its m_Index.
        if (change + 1 < m_NextInLineOffset.size() && step >= m_NextInLineOffset[change + 1].m_Index)
            ++change;
    }
    return position;
}

Engine::Vector3 Line::GetNextLinePosition()
{
    // On an empty line the index is -1, which yields the line's own position.
    return GetLinePosition(static_cast<int>(m_Customers.size()) - 1);
}

Engine::Vector3 Line::GetLineMoveToPosition() const
{
    if (const Engine::Transform* approach = m_LineMoveToPosition.Get())
    {
        Engine::Vector3 position = approach->GetPosition();
        position.x += RandomPoint::InsideUnitCircle().x;
        position.z += RandomPoint::InsideUnitCircle().y;
        return position;
    }
    return GetLinePosition(m_MaxPerLine - 1);
}

bool Line::MoveToLineBeforeJoining() const
{
    if (m_LineType != LineType::Line)
        return false;
    return m_MaxPerLine > 1 || m_LineMoveToPosition.Get() != nullptr;
}

void Line::PopFrontOfLine()
{
    if (m_Customers.empty())
        return;
    // Entries shift down by one here, so the loops below use each customer's new index, and index
    // 0 is the new head.
    m_Customers.erase(m_Customers.begin());
    if (m_Customers.empty())
        return;
    switch (m_LineType)
    {
    case LineType::Crowd:
        for (std::size_t i = 0; i < m_Customers.size(); ++i)
            if (Customer* customer = m_Customers[i].GetCustomer())
                customer->UpdateMoveTo(customer->GetCurrentTarget(),
                                       i == 0 ? m_Customers[i].GetAction() : nullptr);
        return;
    case LineType::WaitingForBar:
    case LineType::AtBar:
        return;
    default:
        break;
    }
    for (std::size_t i = 0; i < m_Customers.size(); ++i)
        if (Customer* customer = m_Customers[i].GetCustomer())
            customer->UpdateMoveTo(GetLinePosition(static_cast<int>(i)),
                                   i == 0 ? m_Customers[i].GetAction() : nullptr);
}

bool Line::IsHeadOfLine(const Person* person) const
{
    // The null test is needed because a head entry without a living customer also yields null and
    // would match.
    return person != nullptr && !m_Customers.empty() && m_Customers.front().GetCustomer() == person;
}

void Line::RemoveFromLine(const Person* person)
{
    // Without this, a null person would match and erase the first entry that has no living
    // customer.
    if (person == nullptr)
        return;
    for (auto entry = m_Customers.begin(); entry != m_Customers.end(); ++entry)
    {
        if (entry->GetCustomer() == person)
        {
            // Erasing invalidates the loop's iterator, so the method returns at once. Even when
            // the head is removed, nobody moves up and no callback is handed on; PopFrontOfLine
            // does that.
            m_Customers.erase(entry);
            return;
        }
    }
}

bool Line::IsLineFull() const
{
    // Walking customers take up room: with 3 slots, 2 in line and 1 on the way make it full. A
    // limit of 0, the default, makes even an empty line full.
    return GetNumOfPeopleInLineAndMovingToLine() >= m_MaxPerLine;
}

Engine::Transform* Line::GetMount() const
{
    return m_Mount.Get();
}

void Line::ToggleOn()
{
    if (ActiveToggler* toggler = m_ActiveToggler.Get())
        toggler->ToggleOn();
}

void Line::ToggleOff()
{
    if (ActiveToggler* toggler = m_ActiveToggler.Get())
        toggler->ToggleOff();
}

void Line::RegisterType()
{
    Engine::ComponentRegistry::RegisterStruct<LineChanges>("Line.LineChanges")
        .Field("m_Index", &LineChanges::m_Index)
        .Field("m_Offset", &LineChanges::m_Offset);
    // The fields are registered through a template, so that a type derived from Line can register
    // the same ones for itself.
    auto builder = Engine::ComponentRegistry::RegisterComponent<Line>("Line");
    RegisterFields<Line>(builder);
}
