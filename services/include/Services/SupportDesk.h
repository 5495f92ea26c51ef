#pragma once

// Services::SupportDesk: stand-in of the customer-support SDK's FAQ screen. Nothing is shown: each
// request is recorded, and whether the screen could open is the scripted answer (it opens by
// default). Main thread only.
//
//   if (!Services::SupportDesk::ShowFAQ()) ...            // the desk could not open
//   Services::SupportDesk::ScriptAnswer(false);           // tests: the next requests fail
//   Services::SupportDesk::FAQRequests();                 // tests: how often it was asked

namespace Services
{
class SupportDesk
{
public:
    SupportDesk() = delete;

    // Opens the FAQ screen; false when it cannot open now.
    static bool ShowFAQ();

    static int FAQRequests();
    static void ScriptAnswer(bool opens);
    static void Reset();
};
} // namespace Services
