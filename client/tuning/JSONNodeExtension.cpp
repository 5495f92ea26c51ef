/*
 * Turns single JSON nodes into key lists, vectors and colours. The vector and array-colour readers
 * share one element helper, which reads a double and narrows it to float. A node of the wrong
 * shape ends in a default value, and only the colour reader logs it.
 */
#include "tuning/JSONNodeExtension.h"

#include "Engine/ColorUtility.h"
#include "Engine/Debug.h"

#include <algorithm>

std::vector<std::string> JSONNodeExtension::GetKeysClean(const QSDK::JSONNode& node,
                                                         const std::vector<std::string>& ignoredKeys)
{
    std::vector<std::string> keys = node.GetKeys();
    const auto removed = [&ignoredKeys](const std::string& key)
    {
        // The empty test has to come first, since front() on an empty string is undefined.
        if (!key.empty() && key.front() == '_')
        {
            return true;
        }
        return std::find(ignoredKeys.begin(), ignoredKeys.end(), key) != ignoredKeys.end();
    };
    // remove_if moves the kept keys forward in order and erase cuts off the rest: "_note", "A",
    // "Type" with "Type" ignored leaves "A".
    keys.erase(std::remove_if(keys.begin(), keys.end(), removed), keys.end());
    return keys;
}

namespace
{
float Element(const QSDK::JSONNode& node, std::int64_t index)
{
    return static_cast<float>(node.Get(index).GetDouble());
}
} // namespace

Engine::Vector2 JSONNodeExtension::GetVector2(const QSDK::JSONNode& node)
{
    if (!node.IsArray())
    {
        return Engine::Vector2(0.0f, 0.0f);
    }
    return Engine::Vector2(Element(node, 0), Element(node, 1));
}

Engine::Vector3 JSONNodeExtension::GetVector3(const QSDK::JSONNode& node)
{
    if (!node.IsArray())
    {
        return Engine::Vector3(0.0f, 0.0f, 0.0f);
    }
    return Engine::Vector3(Element(node, 0), Element(node, 1), Element(node, 2));
}

Engine::Vector4 JSONNodeExtension::GetVector4(const QSDK::JSONNode& node)
{
    if (!node.IsArray())
    {
        return Engine::Vector4(0.0f, 0.0f, 0.0f, 0.0f);
    }
    const float w = node.GetChildCount() == 4 ? Element(node, 3) : 1.0f;
    return Engine::Vector4(Element(node, 0), Element(node, 1), Element(node, 2), w);
}

Engine::Color JSONNodeExtension::GetColor(const QSDK::JSONNode& node)
{
    if (node.IsArray())
    {
        // The count is tested for three here but for four in GetVector4, so five elements give w =
        // 1 there and an alpha from element 3 here.
        const float alpha = node.GetChildCount() == 3 ? 1.0f : Element(node, 3);
        return Engine::Color(Element(node, 0), Element(node, 1), Element(node, 2), alpha);
    }
    if (node.IsString())
    {
        // The parser's colour serves whether or not it recognised the text.
        Engine::Color color;
        Engine::ColorUtility::TryParseHtmlString(node.GetString(), color);
        return color;
    }
    Engine::Debug::LogError("Color Type not supported: QSDK::JSONNode");
    return Engine::Color::White();
}
