#include "TapDriver.h"

#include "Engine/UI/PointerInput.h"

namespace Marquee::Player
{
TapDriver::TapDriver(FrameRunner frames) : m_Frames(std::move(frames)) {}

Engine::UI::TapCheck TapDriver::Check(const std::string& path)
{
    const Engine::UI::ViewTree tree = View();
    if (const Engine::UI::ViewNode* node = tree.Find(path))
        return Engine::UI::HitTest::CheckTap(*node);
    Engine::UI::TapCheck none;
    none.Reason = "nothing in the view tree at " + path;
    return none;
}

Engine::UI::TapCheck TapDriver::CheckRegistered(const std::string& registryPath)
{
    const Engine::UI::ViewTree tree = View();
    if (const Engine::UI::ViewNode* node = tree.FindRegistered(registryPath))
        return Engine::UI::HitTest::CheckTap(*node);
    Engine::UI::TapCheck none;
    none.Reason = "nothing in the view tree is registered at " + registryPath;
    return none;
}

TapOutcome TapDriver::TapChecked(const Engine::UI::TapCheck& check, const std::string& what) const
{
    TapOutcome outcome;
    if (!check.Pressable)
    {
        outcome.Reason = "cannot tap " + what + ": " + check.Reason + "\n" + View().ToString();
        return outcome;
    }
    TapAt(check.Point);
    outcome.Tapped = true;
    return outcome;
}

TapOutcome TapDriver::Tap(const std::string& path) const
{
    return TapChecked(Check(path), path);
}

TapOutcome TapDriver::TapRegistered(const std::string& registryPath) const
{
    return TapChecked(CheckRegistered(registryPath), "registry path " + registryPath);
}

void TapDriver::TapAt(Engine::Vector2 screenPoint) const
{
    Engine::UI::PointerInput::Tap(screenPoint);
    m_Frames(1);
}

bool TapDriver::CentreOf(const std::string& path, Engine::Vector2& centre)
{
    const Engine::UI::ViewTree tree = View();
    const Engine::UI::ViewNode* node = tree.Find(path);
    if (node == nullptr)
        return false;
    centre = node->ScreenRect.Center();
    return true;
}

std::string TapDriver::ClickTarget(const std::string& path)
{
    Engine::Vector2 centre;
    return CentreOf(path, centre) ? ClickTargetAt(centre) : std::string();
}

std::string TapDriver::ClickTargetAt(Engine::Vector2 screenPoint)
{
    return Engine::UI::HitTest::At(screenPoint).ClickHandler;
}

std::string TapDriver::TextAt(const std::string& path)
{
    const Engine::UI::ViewTree tree = View();
    const Engine::UI::ViewNode* node = tree.Find(path);
    return node != nullptr ? node->Text : "<no node " + path + ">";
}

bool TapDriver::Shown(const std::string& path)
{
    const Engine::UI::ViewTree tree = View();
    const Engine::UI::ViewNode* node = tree.Find(path);
    return node != nullptr && node->Active && node->Visible;
}

Engine::UI::ViewTree TapDriver::View()
{
    return Engine::UI::ViewTree::Capture();
}

bool TapDriver::FramesUntil(const std::function<bool()>& condition, int maxFrames) const
{
    for (int i = 0; i < maxFrames; ++i)
    {
        if (condition())
            return true;
        m_Frames(1);
    }
    return condition();
}
} // namespace Marquee::Player
