#pragma once

// Faults of the stand-in SDK's boot functions, for boot-flow tests. Each replaces a script function
// (by its exact name) in the running SDK through the test control; Restore puts the original back.
// The replacements stay until restored or until the SDK ends (a session's Restart brings the
// originals back).
//
//   MarqueeTest::BootFaults::Fail("RetrieveTeamDocs");              // raises: the call answers Undefined
//   MarqueeTest::BootFaults::AnswerServerError("AcceptPrivacy", "Maintenance");
//   MarqueeTest::BootFaults::Delay("AcceptPrivacy", 3);              // runs at the third SDK update
//   MarqueeTest::BootFaults::Silence("AcceptPrivacy");               // answers nothing, does nothing
//   MarqueeTest::BootFaults::Restore("AcceptPrivacy");
//
// Server errors arrive as the backend's error report does: the game's "HandleStrataError" with the
// error text, called from the SDK's next update (after the function itself has run normally).

#include <string>
#include <string_view>

namespace MarqueeTest::BootFaults
{
// The error texts of the server-error kinds ("" is the generic one).
inline constexpr std::string_view ServerErrorKinds[] = {
    "BadConnection", "Upgrade", "DLCFailure", "BadInstall", "Maintenance", "PrivacyUpdated", ""};

void Fail(std::string_view function);
void AnswerServerError(std::string_view function, std::string_view error);
void Delay(std::string_view function, int updates);
void Silence(std::string_view function);
void Restore(std::string_view function);

// The game's "HandleStrataError"(500, error, "test", message, "") from the SDK's next update.
void ReportServerError(std::string_view error, std::string_view message = "scripted failure");
} // namespace MarqueeTest::BootFaults
