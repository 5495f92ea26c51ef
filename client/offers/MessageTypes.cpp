/*
 * Gathers the five RegisterType calls in one function, so a single call makes these component
 * types known by name.
 */
#include "offers/MessageTypes.h"

#include "offers/InboxScreen.h"
#include "offers/MessageBox.h"
#include "offers/MessagePopup.h"
#include "offers/RateUsPrompt.h"
#include "offers/SignUpPrompt.h"

void RegisterMessageTypes()
{
    MessageBox::RegisterType();
    MessagePopup::RegisterType();
    InboxScreen::RegisterType();
    RateUsPrompt::RegisterType();
    SignUpPrompt::RegisterType();
}
