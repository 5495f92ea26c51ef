#include "ui/UIRegister.h"

#include "qsdk/JSONNode.h"

#include <algorithm>
#include <cctype>

bool UIRegister::Compare(const std::vector<AnimationKey>* path) const
{
    if (path == nullptr || path->size() != m_Path.size())
        return false;
    return std::equal(m_Path.begin(), m_Path.end(), path->begin());
}

std::vector<AnimationKey> UIRegister::ParsePathJSON(const QSDK::JSONNode& path)
{
    std::vector<AnimationKey> keys;
    if (path == nullptr)
        return keys;
    for (std::int64_t i = 0, count = path.GetChildCount(); i < count; ++i)
        keys.emplace_back(path.Get(i).GetString());
    return keys;
}

std::string UIRegister::PathToString(const std::vector<AnimationKey>& path)
{
    std::string text;
    for (const AnimationKey& key : path)
    {
        const bool blank =
            std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
        if (!blank)
            text += "/";
        text += key.m_Key;
    }
    return text;
}
