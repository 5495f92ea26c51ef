/*
 * Takes a customer from the head of the station's line through a ticket post and the maze to the
 * exit. Init looks for a post and, if none is free, lets OnUpdate repeat the search each frame;
 * both ways join in GoToPost. From there OnStateComplete advances the visit at the end of each
 * walk and of the ticket timer. Each state names the walk or wait in progress, so its case starts
 * the following one.
 */
#include "stations/HedgeMazeBehaviour.h"

#include "simulation/Customer.h"
#include "stations/HedgeMaze.h"
#include "stations/Line.h"
#include "stations/Waypoint.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/Transform.h"

void HedgeMazeBehaviour::Init(Station* hedgeMaze, Customer* customer,
                              Station::StationBehaviourType behaviourType)
{
    StationBehaviour::Init(hedgeMaze, customer, behaviourType);
    m_HedgeMaze = dynamic_cast<HedgeMaze*>(hedgeMaze);
    m_HedgeMazeLine = nullptr;
    m_HedgeMazeCurrentDestination = nullptr;
    m_State = HedgeMazeState::WaitForFreeHedgeMazeLine;
    HedgeMaze* maze = m_HedgeMaze.Get();
    if (maze == nullptr || customer == nullptr)
    {
        Engine::Debug::LogError(
            "HedgeMazeBehaviour was handed a customer for a station that is no hedge maze");
        // The customer still stands in the station's line at this point and would go on holding
        // its head.
        if (customer != nullptr)
            customer->RemoveFromLine();
        HandBack();
        return;
    }
    m_HedgeMazeExit = maze->GetHedgeMazeExit();
    if (Line* post = maze->FindHedgeMazeLine(customer))
        GoToPost(post);
    else
        RegisterUpdate();
}

// Expects a post that FindHedgeMazeLine has already assigned to this customer. Leaving the
// station's line here opens its head to the next customer.
void HedgeMazeBehaviour::GoToPost(Line* post)
{
    m_HedgeMazeLine = post;
    m_State = HedgeMazeState::GoToHedgeMazeLine;
    WalkTo(post->GetNextLinePosition());
    GetCustomer()->RemoveFromLine();
}

void HedgeMazeBehaviour::OnUpdate()
{
    if (!IsInControl() || m_State != HedgeMazeState::WaitForFreeHedgeMazeLine)
        return;
    if (HedgeMaze* maze = m_HedgeMaze.Get())
        if (Line* post = maze->FindHedgeMazeLine(GetCustomer()))
        {
            // The search has to stop once a post is found, since each successful search adds the
            // customer to a post.
            DeregisterUpdate();
            GoToPost(post);
        }
}

// Passing the current destination as the exclusion keeps two walks in a row from having the same
// goal when there is a choice. A maze without points goes straight to the exit.
void HedgeMazeBehaviour::WalkToPoint(HedgeMazeState next)
{
    const HedgeMaze* maze = m_HedgeMaze.Get();
    Waypoint* point = maze->GetRandomWaypoint(m_HedgeMazeCurrentDestination.Get());
    if (point == nullptr)
    {
        WalkToExit();
        return;
    }
    m_HedgeMazeCurrentDestination = point;
    m_State = next;
    WalkTo(point);
}

void HedgeMazeBehaviour::WalkToExit()
{
    m_HedgeMazeCurrentDestination = nullptr;
    Waypoint* exit = m_HedgeMazeExit.Get();
    // Without an exit the visit ends where the customer stands.
    if (exit == nullptr)
    {
        HandBack();
        return;
    }
    m_State = HedgeMazeState::MoveToExit;
    WalkTo(exit);
}

void HedgeMazeBehaviour::OnStateComplete()
{
    Customer* customer = GetCustomer();
    HedgeMaze* maze = m_HedgeMaze.Get();
    if (customer == nullptr || maze == nullptr)
        return;
    switch (m_State)
    {
    // A completion that arrives while the customer waits for a post changes nothing; only OnUpdate
    // leaves this state.
    case HedgeMazeState::WaitForFreeHedgeMazeLine:
        return;
    case HedgeMazeState::GoToHedgeMazeLine:
        if (const Line* post = m_HedgeMazeLine.Get())
            customer->GetTransform()->SetRotation(post->GetTransform()->GetRotation());
        StartActionTimer(TICKET_TIME, maze->HasManagerAssigned(), true, 0.0f);
        m_State = HedgeMazeState::UseHedgeMazeLine;
        return;
    case HedgeMazeState::UseHedgeMazeLine:
        // The post is freed before the maze walk, so the next customer can take it while this one
        // wanders.
        if (Line* post = m_HedgeMazeLine.Get())
            post->RemoveFromLine(customer);
        m_HedgeMazeLine = nullptr;
        // With no previous point to exclude, the first draw covers all points.
        m_HedgeMazeCurrentDestination = nullptr;
        // Booked before the walk is ordered: a maze without points or exit hands the customer back.
        BookServiceAtStation();
        WalkToPoint(HedgeMazeState::GoToHedgeMazeWaypoint1);
        return;
    case HedgeMazeState::GoToHedgeMazeWaypoint1:
        WalkToPoint(HedgeMazeState::GoToHedgeMazeWaypoint2);
        return;
    case HedgeMazeState::GoToHedgeMazeWaypoint2:
        WalkToPoint(HedgeMazeState::GoToHedgeMazeWaypoint3);
        return;
    case HedgeMazeState::GoToHedgeMazeWaypoint3:
        WalkToExit();
        return;
    case HedgeMazeState::MoveToExit:
        HandBack();
        return;
    }
}

Line* HedgeMazeBehaviour::GetHedgeMazeLine() const
{
    return m_HedgeMazeLine.Get();
}

// Null before the first maze point and again on the way to the exit, which is not recorded as a
// destination.
Waypoint* HedgeMazeBehaviour::GetCurrentDestination() const
{
    return m_HedgeMazeCurrentDestination.Get();
}

void HedgeMazeBehaviour::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<HedgeMazeBehaviour>("HedgeMazeBehaviour");
}
