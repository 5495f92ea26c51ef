/*
 * Forwards a component's name, transform and tag queries to the game object that owns it, with a
 * fallback while there is none.
 */
#include "Engine/Component.h"

#include "Engine/Transform.h"

namespace Engine
{
namespace
{
// GetTag returns a reference, so its fallback must outlive the call.
const std::string s_NoTag;
}

Component::Component() = default;

const std::string& Component::GetName() const
{
    return m_GameObject != nullptr ? m_GameObject->GetName() : Object::GetName();
}

Transform* Component::GetTransform() const
{
    return m_GameObject != nullptr ? m_GameObject->GetTransform() : nullptr;
}

const std::string& Component::GetTag() const
{
    return m_GameObject != nullptr ? m_GameObject->GetTag() : s_NoTag;
}

bool Component::CompareTag(const std::string& tag) const
{
    return m_GameObject != nullptr && m_GameObject->CompareTag(tag);
}
} // namespace Engine
