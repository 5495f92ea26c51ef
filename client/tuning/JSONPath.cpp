/*
 * Splits a path into a root name and step objects once, at construction. Get then picks the
 * document by that name and lets each step turn the current node into the next.
 */
#include "tuning/JSONPath.h"

#include "core/GameDocuments.h"

#include "Engine/Debug.h"

JSONPath::JSONPath(const QSDK::JSONNode& path)
{
    const std::int64_t count = path == nullptr ? 0 : path.GetChildCount();
    if (count <= 0)
    {
        // Returning here leaves both the root name and the steps empty.
        Engine::Debug::LogError("JSONPath needs at least its root name");
        return;
    }
    // The typed zero selects the index overload; a bare 0 could also convert to a pointer.
    m_Tuning = path.Get(std::int64_t{0}).GetString();
    for (std::int64_t i = 1; i < count; ++i)
    {
        const QSDK::JSONNode step = path.Get(i);
        if (step.IsString())
        {
            m_Path.push_back(std::make_shared<JSONKeyString>(step.GetString()));
        }
        else if (step.IsLong())
        {
            m_Path.push_back(std::make_shared<JSONKeyLong>(step.GetLong()));
        }
    }
}

JSONPath::JSONPath(const std::vector<std::string>& path)
{
    if (path.empty())
    {
        Engine::Debug::LogError("JSONPath needs at least its root name");
        return;
    }
    m_Tuning = path.front();
    for (size_t i = 1; i < path.size(); ++i)
    {
        // Text is not parsed for numbers: "0" here is a key, not an index.
        m_Path.push_back(std::make_shared<JSONKeyString>(path[i]));
    }
}

QSDK::JSONNode JSONPath::Root() const
{
    if (m_Tuning == TEAM_DOC)
    {
        return GameDocuments::GetTeamDoc();
    }
    return GameDocuments::GetTuning(m_Tuning);
}

QSDK::JSONNode JSONPath::Get() const
{
    QSDK::JSONNode node = Root();
    for (const auto& step : m_Path)
    {
        // With no steps the loop is skipped and the root itself is returned.
        node = step->GetNode(node);
    }
    return node;
}
