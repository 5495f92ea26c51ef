#pragma once

// ILerpFloat: one float that a component offers to UI animation (the property kind "LerpFloat" writes
// it). What the value means is the component's business.

class ILerpFloat
{
public:
    virtual ~ILerpFloat() = default;
    virtual float GetLerpFloat() const = 0;
    virtual void SetLerpFloat(float value) = 0;

protected:
    ILerpFloat() = default;
    ILerpFloat(const ILerpFloat&) = default;
    ILerpFloat& operator=(const ILerpFloat&) = default;
};
