#pragma once

// ISideButtonMapChanged: a child of the HUD side-button column that wants to hear of a map change
// (the column calls it after MapChangedEvent, inactive children included).

class ISideButtonMapChanged
{
public:
    virtual void OnMapChanged() = 0;

protected:
    ~ISideButtonMapChanged() = default;
};
