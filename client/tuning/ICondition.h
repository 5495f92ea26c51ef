#pragma once

// ICondition: one node of a condition tree built from tuning (an unlock rule, a condition set or a
// single condition). Met is computed afresh at every read; Check evaluates again and passes the
// news upwards; Clear drops every subscription and link, after which the node is dead.

#include <string>

class ICondition
{
public:
    virtual ~ICondition() = default;

    virtual bool Met() const = 0;
    virtual void Check() = 0;
    virtual void Clear() = 0;
    virtual std::string ToString() const = 0;

protected:
    ICondition() = default;
    ICondition(const ICondition&) = default;
    ICondition& operator=(const ICondition&) = default;
};
