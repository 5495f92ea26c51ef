#pragma once

// Line: a place where a station's customers wait or stand (a queue, a seat, a stall, a crowd, a
// machine), a child object of its station. It keeps its customers in order, head first, each with the
// callback it wants run when it reaches its slot at the head; counts the customers still walking to
// it; and computes the world positions of its slots from the line's own position and its offset
// changes. Entries whose customer no longer exists are skipped when the line advances.
//
//   line->AddCustomerToLine(customer, [customer] { customer->OnReachedHeadOfLine(); });
//   customer->MoveTo(line->GetNextLinePosition(), ...);   // the slot just taken
//   line->PopFrontOfLine();                               // the head leaves; the others move up
//
// A station sets m_MaxPerLine of its queue and crowd lines when it rebuilds its line set; the other
// kinds are managed by their station type.

#include "core/Updateable.h"

#include "Engine/FieldTraits.h"
#include "Engine/Vector3.h"
#include "Engine/WeakRef.h"

#include <functional>
#include <vector>

class ActiveToggler;
class Customer;
class Person;

namespace Engine
{
class Transform;
}

class Line : public Updateable
{
public:
    enum class LineType : int
    {
        Line = 0,
        Seat = 1,
        Stall = 2,
        Sink = 3,
        Crowd = 4,
        Microphone = 5,
        PrizeCounter = 6,
        ArcadeMachine = 7,
        DanceMachine = 8,
        CleaningPosition = 9,
        DanceFloor = 10,
        WaitingForBar = 11,
        AtBar = 12,
        BarCounterSeat = 13,
        BoatControl = 14,
        Ticket = 15,
    };

    // From slot step m_Index on, each further slot is offset by m_Offset (see GetLinePosition).
    struct LineChanges
    {
        int m_Index = 0;
        Engine::Vector3 m_Offset;
    };

    // A customer in the line and the callback it wants run when it reaches its slot at the head.
    class CustomerAction
    {
    public:
        CustomerAction(Customer* customer, std::function<void()> action);
        // Null once the customer is gone.
        Customer* GetCustomer() const;
        void SetCustomer(Customer* customer);
        // Made (or last set) with no customer: a place held by staff, such as an attendant's resting
        // place or a cleaner's staff-room spot. An entry whose customer is gone is no placeholder.
        bool IsPlaceholder() const { return m_Placeholder; }
        const std::function<void()>& GetAction() const { return m_Action; }
        void SetAction(std::function<void()> action) { m_Action = std::move(action); }

    private:
        Engine::WeakRef<Customer> m_Customer;
        std::function<void()> m_Action;
        bool m_Placeholder = false;
    };

    LineType GetLineType() const { return m_LineType; }
    void SetMaxPerLine(int maxPerLine) { m_MaxPerLine = maxPerLine; }
    int GetMaxPerLine() const { return m_MaxPerLine; }
    int GetNumPeopleInLine() const { return static_cast<int>(m_Customers.size()); }
    // The line's load: customers in it plus customers walking to it.
    int GetNumOfPeopleInLineAndMovingToLine() const;
    void IncrementCustomerMovingToLine() { ++m_NumberOfPeopleMovingToLine; }
    void DecrementCustomerMovingToLine();

    void AddCustomerToLine(Customer* customer, std::function<void()> onArrive);
    // The head's customer; null when the line is empty.
    Customer* GetFrontCustomer() const;
    // The customer of entry `index` (0 = head); null for an index outside the line.
    Customer* GetCustomerInLine(int index) const;
    // Replaces the callback of entry `index`, keeping its customer; an index outside the line is
    // refused with an error line.
    void UpdateAction(int index, std::function<void()> action);
    const std::vector<CustomerAction>& GetCustomers() const { return m_Customers; }

    // World position of slot `index`: the line's own position, then one offset per step, each step
    // using the current change; change c + 1 takes over after step m_Index of change c + 1.
    Engine::Vector3 GetLinePosition(int index) const;
    // The slot of the last entry (right after a customer was appended: that customer's slot).
    virtual Engine::Vector3 GetNextLinePosition();
    // Where a customer gathers before joining: the approach point with a random jitter inside the
    // unit circle, else the last slot of a full line.
    Engine::Vector3 GetLineMoveToPosition() const;
    // Only queues (kind Line) are approached first: those with more than one slot, or with an approach
    // point.
    bool MoveToLineBeforeJoining() const;

    // The head leaves; the others move up one slot (only the new head is given its callback).
    // Crowds re-send everyone to where they already go; the bar's lines move nobody.
    void PopFrontOfLine();
    virtual bool IsHeadOfLine(const Person* person) const;
    // Removes the first entry of that customer; the others stay where they stand.
    void RemoveFromLine(const Person* person);
    // The load is at or above the line's slots (an over-full line is full too).
    bool IsLineFull() const;

    bool Sit() const { return m_Sit; }
    float GetSitHeight() const { return m_SitHeight; }
    float GetArmRotation() const { return m_ArmRotation; }
    Engine::Transform* GetMount() const;
    void ToggleOn();
    void ToggleOff();

    // Registers the component type "Line" and its fields for scene and prefab files.
    static void RegisterType();
    template <class T, class Builder> static void RegisterFields(Builder& builder)
    {
        builder.Field("m_LineType", &T::m_LineType)
            .Field("m_MaxPerLine", &T::m_MaxPerLine)
            .Field("m_NextInLineOffset", &T::m_NextInLineOffset)
            .Field("m_Sit", &T::m_Sit)
            .Field("m_SitHeight", &T::m_SitHeight)
            .Field("m_ActiveToggler", &T::m_ActiveToggler)
            .Field("m_ArmRotation", &T::m_ArmRotation)
            .Field("m_LineMoveToPosition", &T::m_LineMoveToPosition)
            .Field("m_Mount", &T::m_Mount)
            .Field("m_visualizeLine", &T::m_visualizeLine)
            .Field("m_numberOfLineSpotsToVisualize", &T::m_numberOfLineSpotsToVisualize);
    }

    LineType m_LineType = LineType::Line;
    int m_MaxPerLine = 0;
    std::vector<LineChanges> m_NextInLineOffset;
    bool m_Sit = false;
    float m_SitHeight = 0.0f;
    Engine::WeakRef<ActiveToggler> m_ActiveToggler;
    float m_ArmRotation = 0.0f;
    Engine::WeakRef<Engine::Transform> m_LineMoveToPosition;
    Engine::WeakRef<Engine::Transform> m_Mount;
    // Editor visualisation only.
    bool m_visualizeLine = false;
    int m_numberOfLineSpotsToVisualize = 15;

protected:
    std::vector<CustomerAction> m_Customers;
    int m_NumberOfPeopleMovingToLine = 0;
};

ENGINE_STRUCT_FIELDS(Line::LineChanges)
