#include "Services/SupportDesk.h"

namespace Services
{
namespace
{
struct State
{
    bool Opens = true;
    int Requests = 0;
};

State& GetState()
{
    static State s_State;
    return s_State;
}
} // namespace

bool SupportDesk::ShowFAQ()
{
    ++GetState().Requests;
    return GetState().Opens;
}

int SupportDesk::FAQRequests()
{
    return GetState().Requests;
}

void SupportDesk::ScriptAnswer(bool opens)
{
    GetState().Opens = opens;
}

void SupportDesk::Reset()
{
    GetState() = State{};
}
} // namespace Services
