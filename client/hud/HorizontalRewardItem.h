#pragma once

// HorizontalRewardItem: a one-line currency reward text: the currency's inline sprite, a blank and the
// amount ("<sprite name="Premium"> 25"); with several currencies the last one is shown. An entry of
// any other type than "currencies" changes nothing.

#include "qsdk/JSONNode.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <string>

namespace Engine::UI
{
class Text;
}

class HorizontalRewardItem final : public Engine::Behaviour
{
public:
    void SetData(const std::string& type, const QSDK::JSONNode& reward);

    // Registers the component type "HorizontalRewardItem" and its field.
    static void RegisterType();

    Engine::WeakRef<Engine::UI::Text> m_CurrencyRewardText;
};
