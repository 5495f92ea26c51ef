#pragma once
// VideoPlayer: a component that plays a remote video by link into a render texture. Preparing sends
// a GET for the link on a worker; its answer decides between prepared (a 2xx status) and an error,
// which arrive as events on the main thread in a later frame.
//
//   player->SetURL("https://cdn.example.org/promo.mp4");
//   player->PrepareCompleted().Subscribe([](Engine::Web::VideoPlayer& p) { p.Play(); });
//   player->ErrorReceived().Subscribe([](Engine::Web::VideoPlayer&, const std::string& message) {...});
//   player->Prepare();
//   player->SetTargetTexture(renderTexture);   // what Play draws into
//
// A new Prepare or SetURL drops a preparation under way (its answer raises nothing). Play before the
// player is prepared starts it as soon as it is; Stop ends playback and the preparation.

#include "Engine/Behaviour.h"
#include "Engine/Event.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine
{
class Object;
}

namespace Engine::Web
{
class VideoPlayer final : public Behaviour
{
public:
    const std::string& GetURL() const { return m_URL; }
    void SetURL(std::string url);

    void Prepare();
    bool IsPrepared() const { return m_Prepared; }
    bool IsPreparing() const { return m_Preparing; }
    void Play();
    void Stop();
    bool IsPlaying() const { return m_Playing; }

    Object* GetTargetTexture() const { return m_TargetTexture.Get(); }
    void SetTargetTexture(Object* texture) { m_TargetTexture = texture; }

    Event<VideoPlayer&>& PrepareCompleted() { return m_PrepareCompleted; }
    Event<VideoPlayer&, const std::string&>& ErrorReceived() { return m_ErrorReceived; }

    // Registers the component type "VideoPlayer" (field "m_URL") for scene and prefab files.
    static void RegisterType();

    std::string m_URL;

protected:
    void OnDestroy() override { Stop(); }

private:
    void Answer(std::uint64_t preparation, bool prepared, const std::string& message);

    WeakRef<Object> m_TargetTexture;
    Event<VideoPlayer&> m_PrepareCompleted;
    Event<VideoPlayer&, const std::string&> m_ErrorReceived;
    std::uint64_t m_Preparation = 0;
    bool m_Prepared = false;
    bool m_Preparing = false;
    bool m_Playing = false;
    bool m_PlayWhenPrepared = false;
};
} // namespace Engine::Web
