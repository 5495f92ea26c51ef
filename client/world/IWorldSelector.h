#pragma once

// IWorldSelector: a world object that a tap can select. Among the hit objects that can be selected
// the camera picks the one with the lowest priority (managers' figures 0, stations 1, people 2),
// ties going to the nearer hit, and calls its OnWorldSelect. CameraHandler::IWorldSelector is the
// same interface.

class IWorldSelector
{
public:
    virtual ~IWorldSelector() = default;
    virtual bool CanSelect() const = 0;
    virtual int Priority() const = 0;
    virtual void OnWorldSelect() = 0;

protected:
    IWorldSelector() = default;
    IWorldSelector(const IWorldSelector&) = default;
    IWorldSelector& operator=(const IWorldSelector&) = default;
};
