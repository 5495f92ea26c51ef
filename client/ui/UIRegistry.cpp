/*
 * Plays and stops a UI event's sound through a weakly held UIAudioLookup and passes raised events
 * on to the base registry. The sound is optional: with no lookup, or with one that throws,
 * PlayEvent still reaches TransformRegistryObject::PlayEvent, while StopEvent has nothing further
 * to do. GetRectTransform builds on the base's GetObject.
 */
#include "ui/UIRegistry.h"

#include "audio/UIAudioLookup.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/UI/RectTransform.h"

#include <exception>

void UIRegistry::PlayEvent(const AnimationKey& eventKey, const Path& path)
{
    if (UIAudioLookup* audio = m_UIAudioLookup.Get())
    {
        try
        {
            audio->PlayEvent(eventKey, path);
        }
        catch (const std::exception& failure)
        {
            Engine::Debug::LogError("Failed to play audio event");
            Engine::Debug::LogException(failure);
        }
        catch (...)
        {
            // Takes whatever is not derived from std::exception; without it such a throw would
            // leave the method before the listeners are called. std::current_exception gives the
            // failure only while it is being handled, so it is read here.
            Engine::Debug::LogError("Failed to play audio event");
            Engine::Debug::LogException(std::current_exception());
        }
    }
    // Kept outside the try block, so that a listener's exception is not logged as an audio
    // failure.
    TransformRegistryObject::PlayEvent(eventKey, path);
}

void UIRegistry::StopEvent(const AnimationKey& eventKey, const Path& path)
{
    UIAudioLookup* audio = m_UIAudioLookup.Get();
    if (audio == nullptr)
    {
        return;
    }
    try
    {
        audio->StopEvent(eventKey, path);
    }
    catch (const std::exception& failure)
    {
        Engine::Debug::LogError("Failed to stop audio event");
        Engine::Debug::LogException(failure);
    }
    catch (...)
    {
        Engine::Debug::LogError("Failed to stop audio event");
        Engine::Debug::LogException(std::current_exception());
    }
}

Engine::UI::RectTransform* UIRegistry::GetRectTransform(const Path& path)
{
    Engine::Transform* found = GetObject(path);
    return found != nullptr ? Engine::UI::RectTransform::Of(found) : nullptr;
}

UIAudioLookup* UIRegistry::GetUIAudioLookup() const
{
    return m_UIAudioLookup.Get();
}

void UIRegistry::SetUIAudioLookup(UIAudioLookup* lookup)
{
    m_UIAudioLookup = lookup;
}

void UIRegistry::RegisterType()
{
    Engine::ComponentRegistry::RegisterAsset<UIRegistry>("UIRegistry")
        .Field("m_UIAudioLookup", &UIRegistry::m_UIAudioLookup);
}
