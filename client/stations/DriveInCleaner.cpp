/*
 * Drives a cleaner through drive-in rows as a state machine stepped once per update.
 * OnUpdateInternal picks a dirty row and TakeRow claims it and starts the walk. From there the
 * arrival callbacks GrabCart, MoveToSeat and CleanSeat carry it from stop to stop. While a
 * position is being cleaned, the update advances the cleaning clock and moves m_CleaningPosIndex
 * on until the claimed list runs out. The row and drive-in are weak references, so each step that
 * depends on them checks again that they are still there.
 */
#include "stations/DriveInCleaner.h"

#include "simulation/HumanModel.h"
#include "simulation/PersonFieldTypes.h"
#include "simulation/SimManager.h"
#include "stations/DriveIn.h"
#include "stations/DriveInRow.h"
#include "stations/Line.h"
#include "stations/RoboSpin.h"
#include "stations/Station.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"

#include <algorithm>

namespace
{
constexpr float ROW_STOP_OVERRIDE = 0.2f;
constexpr float ROW_POSITION_RADIUS = 0.5f;
} // namespace

DriveIn* DriveInCleaner::GetDriveIn() const
{
    return m_DriveIn.Get();
}

DriveInRow* DriveInCleaner::GetDriveInRow() const
{
    return m_DriveInRow.Get();
}

// Since longest starts at 0 and the comparison is strict, the first of several equals wins: with
// dirty times 0, 12 and 12 the second drive-in is returned.
DriveIn* DriveInCleaner::FindDirtyDriveIn() const
{
    const SimManager* sim = SimManager::Instance();
    if (sim == nullptr)
        return nullptr;
    DriveIn* best = nullptr;
    float longest = 0.0f;
    for (DriveIn* driveIn : sim->GetDriveIns())
        if (driveIn->IsUnlocked() && driveIn->GetDirtyRow() != nullptr && driveIn->GetDirtyTime() > longest)
        {
            best = driveIn;
            longest = driveIn->GetDirtyTime();
        }
    return best;
}

void DriveInCleaner::ClaimRow(DriveIn* driveIn, DriveInRow* row)
{
    row->SetCleaner(this);
    m_DriveIn = driveIn;
    m_DriveInRow = row;
    m_CleaningPositions = row->GetCleaningPositions();
    // Compares squared distances to the two ends only, so it relies on the row listing its
    // positions from one end to the other. With the first 9 units away and the last 3, 81 > 9 and
    // the order is reversed. The row's own list is read through a const reference and keeps its
    // order.
    if (m_CleaningPositions.size() > 1)
    {
        const Line* first = m_CleaningPositions.front().Get();
        const Line* last = m_CleaningPositions.back().Get();
        const Engine::Vector3 here = GetTransform()->GetPosition();
        if (first != nullptr && last != nullptr &&
            (first->GetLinePosition(0) - here).SqrMagnitude() >
                (last->GetLinePosition(0) - here).SqrMagnitude())
            std::reverse(m_CleaningPositions.begin(), m_CleaningPositions.end());
    }
    m_CleaningPosIndex = 0;
}

// Falls back step by step: the current position's first line place, then the row itself, then
// where the cleaner stands. A row without positions therefore still gets a visit, because index 0
// is not below size 0 and the row's transform is used.
Engine::Vector3 DriveInCleaner::CurrentPositionPoint() const
{
    const Line* position =
        m_CleaningPosIndex >= 0 && m_CleaningPosIndex < static_cast<int>(m_CleaningPositions.size())
            ? m_CleaningPositions[static_cast<std::size_t>(m_CleaningPosIndex)].Get()
            : nullptr;
    if (position != nullptr)
        return position->GetLinePosition(0);
    const DriveInRow* row = m_DriveInRow.Get();
    return row != nullptr ? row->GetTransform()->GetPosition() : GetTransform()->GetPosition();
}

void DriveInCleaner::TakeRow(DriveIn* driveIn, DriveInRow* row)
{
    SetAgentSpeed(m_NormalWalkSpeed);
    ClaimRow(driveIn, row);
    // A robot, or a cleaner caught on its way home, heads straight for the row; the others pass by
    // the cart dock first.
    if (m_CleanerType == ECleanerType::Robot || m_State == ECleanerState::ReturnToStaffRoom)
    {
        m_State = ECleanerState::MoveToTheater;
        if (m_CleanerType == ECleanerType::Robot)
        {
            if (RoboSpin* spin = m_RoboSpin.Get())
                spin->SetActivated(true);
            SetAnimatorEnabled(true);
        }
        WalkTo(CurrentPositionPoint(), &Cleaner::MoveToSeat);
        return;
    }
    LeaveSpot();
    // Set before the dock is looked up, because without a dock GrabCart runs at once and moves the
    // state on to MoveToTheater; setting it afterwards would undo that.
    m_State = ECleanerState::GetCart;
    if (const Engine::GameObject* dock = GetCleaningCartDock())
        WalkTo(dock->GetTransform()->GetPosition(), &Cleaner::GrabCart);
    else
        GrabCart();
}

void DriveInCleaner::OnUpdateInternal()
{
    if (!GetEnabled() || !m_Initialized)
        return;
    if (!HandleAutoClean())
        return;
    UpdateRoboSpin();
    TakeSpotWhenIdle();
    // ReactionDelayElapsed is asked only when a dirty drive-in was found, since && stops at the
    // null pointer.
    if (m_State == ECleanerState::WaitForDirtyTheater || m_State == ECleanerState::ReturnToStaffRoom)
        if (DriveIn* driveIn = FindDirtyDriveIn(); driveIn != nullptr && ReactionDelayElapsed())
            if (DriveInRow* row = driveIn->GetDirtyRow())
                TakeRow(driveIn, row);
    WanderWhenIdle();
    // Past this point there is a position being approached or cleaned; the other states advance
    // through their walk callbacks.
    if (m_State != ECleanerState::MoveToSeat && m_State != ECleanerState::CleanSeat)
        return;
    DriveIn* driveIn = m_DriveIn.Get();
    DriveInRow* row = m_DriveInRow.Get();
    if (driveIn == nullptr || row == nullptr || !driveIn->IsWaitingToBeCleaned())
    {
        // Cleaned another way (the cleaning service) or gone.
        m_TotalActionTime = 0.0f;
        HideRing();
        m_DriveInRow = nullptr;
        ReturnToStaffRoom();
        return;
    }
    if (!AdvanceCleaningClock(m_StaffRoom.Get()))
        return;
    // With three positions the index goes 0, 1, 2 and the row is done at 3. An empty list ends
    // after a single stop, as 1 is not below 0.
    ++m_CleaningPosIndex;
    if (m_CleaningPosIndex < static_cast<int>(m_CleaningPositions.size()))
    {
        MoveToSeat();
        return;
    }
    m_TotalActionTime = 0.0f;
    HideRing();
    // The member is cleared first, while the local pointer still names the row for
    // MarkRowAsCleaned.
    m_DriveInRow = nullptr;
    driveIn->MarkRowAsCleaned(row);
    // The next row of the same drive-in is claimed without a new reaction delay or a trip to the
    // dock.
    if (DriveInRow* next = driveIn->GetDirtyRow())
    {
        m_State = ECleanerState::MoveToTheater;
        ClaimRow(driveIn, next);
        WalkTo(CurrentPositionPoint(), &Cleaner::MoveToSeat);
        return;
    }
    ReturnToStaffRoom();
}

void DriveInCleaner::GrabCart()
{
    HangCartOnMount();
    m_State = ECleanerState::MoveToTheater;
    // The row is held weakly and may have gone during the walk to the dock.
    if (m_DriveInRow.Get() == nullptr)
    {
        ReturnToStaffRoom();
        return;
    }
    WalkTo(CurrentPositionPoint(), &Cleaner::MoveToSeat);
}

void DriveInCleaner::MoveToSeat()
{
    if (m_DriveInRow.Get() == nullptr)
    {
        ReturnToStaffRoom();
        return;
    }
    SetAgentSpeed(m_CleanWalkSpeed);
    const Station* staffRoom = m_StaffRoom.Get();
    // At least 1, so that a row without positions doesn't divide by zero. An action time of 12
    // over 4 positions gives 3 for each; without a staff room the time is 0.
    const std::size_t positions = std::max<std::size_t>(m_CleaningPositions.size(), 1);
    m_ActionTime = (staffRoom != nullptr ? staffRoom->GetActionTime() : 0.0f) / static_cast<float>(positions);
    SetArms(0.0f);
    SetStopOverride(ROW_STOP_OVERRIDE);
    WalkTo(CurrentPositionPoint(), ROW_POSITION_RADIUS, &Cleaner::CleanSeat);
    m_State = ECleanerState::MoveToSeat;
}

void DriveInCleaner::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<DriveInCleaner>("DriveInCleaner");
    Cleaner::RegisterFields<DriveInCleaner>(builder);
}
