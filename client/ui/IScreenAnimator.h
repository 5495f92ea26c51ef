#pragma once

// IScreenAnimator: an older screen transition component that plays a push-in and a pop-out of its own
// and calls the screen's hooks at their ends (ScreenAnimator scales, ScreenSlider slides).

class IScreenAnimator
{
public:
    virtual ~IScreenAnimator() = default;
    virtual bool IsAnimating() const = 0;
    virtual void PushIn() = 0;
    virtual void PopOut() = 0;

protected:
    IScreenAnimator() = default;
    IScreenAnimator(const IScreenAnimator&) = default;
    IScreenAnimator& operator=(const IScreenAnimator&) = default;
};
