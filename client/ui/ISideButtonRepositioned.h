#pragma once

// ISideButtonRepositioned: a child of the HUD side-button column that follows its layout (the column
// calls it after relaying itself out on a map change, inactive children included).

class ISideButtonRepositioned
{
public:
    virtual void OnReposition() = 0;

protected:
    ~ISideButtonRepositioned() = default;
};
