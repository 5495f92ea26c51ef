#include "platform/HelpShiftManager.h"

#include "Services/SupportDesk.h"

#include "Engine/Debug.h"

void HelpShiftManager::ShowFAQ()
{
    if (!Services::SupportDesk::ShowFAQ())
        Engine::Debug::LogWarning("HelpShift: the FAQ could not be opened");
}
