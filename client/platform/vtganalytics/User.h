#pragma once

// VTGAnalytics::User: what VTGAnalytics::Corvid::newUser answers once the user id is set; its
// record does nothing.

namespace VTGAnalytics
{
class User
{
public:
    void record() {}
};
} // namespace VTGAnalytics
