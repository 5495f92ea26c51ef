/*
 * Turns the map's two sound names into keys on enable, starts them through the sound table and
 * stops those same keys on disable. The stored keys are the link between the two halves: OnDisable
 * does not ask the SDK again, so it stops what was started even if the answer has changed since.
 */
#include "audio/SceneMusic.h"

#include "audio/AudioManagerBehaviour.h"
#include "audio/UIAudioLookup.h"
#include "boot/GameManager.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"

#include <exception>
#include <string>

namespace
{
std::string TextOf(const QSDK::JSONNode& answer, const char* key)
{
    // A value that is not text becomes an empty name, so one bad entry leaves the other usable.
    const QSDK::JSONNode text = answer.Get(key);
    return text.IsString() ? text.GetString() : std::string();
}
} // namespace

UIAudioLookup* SceneMusic::Lookup() const
{
    if (UIAudioLookup* own = m_AudioLookup.Get())
        return own;
    return AudioManagerBehaviour::GetUIAudioLookup();
}

void SceneMusic::OnEnable()
{
    const GameManager* game = GameManager::Instance();
    if (game == nullptr || !game->BootflowComplete)
        return;
    QSDK::JSONNode answer;
    try
    {
        answer = QSDK::Plugin::CallQSDKFunction(GET_MAP_MUSIC).GetJSONNode();
    }
    catch (const std::exception& error)
    {
        Engine::Debug::LogError(std::string(GET_MAP_MUSIC) + " failed: " + error.what());
    }
    // A caught exception arrives here too, with the answer still default-constructed. Both keys
    // are cleared so that the next OnDisable does not stop names kept from an earlier enable.
    if (answer == nullptr || !answer.IsObject())
    {
        Engine::Debug::LogWarning(std::string(GET_MAP_MUSIC) + " gave no object: the map plays no music");
        m_MusicKey = AnimationKey::Empty;
        m_AmbientKey = AnimationKey::Empty;
        return;
    }
    m_MusicKey = AnimationKey(TextOf(answer, MUSIC));
    m_AmbientKey = AnimationKey(TextOf(answer, AMBIENT));
    if (UIAudioLookup* lookup = Lookup())
    {
        lookup->Play(m_MusicKey);
        lookup->Play(m_AmbientKey);
    }
}

void SceneMusic::OnDisable()
{
    if (m_IsApplicationQuitting)
        return;
    UIAudioLookup* lookup = Lookup();
    if (lookup == nullptr)
        return;
    if (m_MusicKey != AnimationKey::Empty)
        lookup->Stop(m_MusicKey);
    if (m_AmbientKey != AnimationKey::Empty)
        lookup->Stop(m_AmbientKey);
}

void SceneMusic::OnApplicationQuit()
{
    m_IsApplicationQuitting = true;
}

void SceneMusic::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<SceneMusic>("SceneMusic")
        .Field("m_AudioLookup", &SceneMusic::m_AudioLookup);
}
