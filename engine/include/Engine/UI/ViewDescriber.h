#pragma once
// What components tell the view tree (ViewTree.h) about their object. The engine knows nothing of the
// game's code: the game's own controls and its element registry describe themselves through these.
//
//   class MyButton : public Engine::Behaviour, public Engine::UI::IViewControl
//   {
//       bool IsViewInteractable() const override { return m_Interactive; }
//   };

#include <map>
#include <string>

namespace Engine::UI
{
// Adds entries of its own (a state, a count) to its object's node (ViewNode::Extra).
class IViewDescriber
{
public:
    virtual ~IViewDescriber() = default;
    virtual void DescribeView(std::map<std::string, std::string>& extra) const = 0;
};

// A control that a tap presses and that is no Selectable (the game's own buttons). Its node is marked
// as a control, and the node's Interactable flag takes in whether the control takes presses now. Asked
// only of enabled components.
class IViewControl
{
public:
    virtual ~IViewControl() = default;
    virtual bool IsViewInteractable() const = 0;
};

// A component that registers its object under a path of a registry of the game's (the UI element
// registry). Its answer, the path's text while the object is registered there and empty otherwise,
// becomes the node's RegistryPath.
class IViewRegistryEntry
{
public:
    virtual ~IViewRegistryEntry() = default;
    virtual std::string GetViewRegistryPath() const = 0;
};
} // namespace Engine::UI
