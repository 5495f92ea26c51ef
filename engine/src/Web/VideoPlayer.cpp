/*
 * Prepares a video address by fetching it in the background and keeps the playing state; no frames
 * are decoded here. Each Prepare takes a new number from m_Preparation, and an answer counts only
 * while its number is current. Stop and a newer Prepare thereby cancel the one under way.
 */
#include "Engine/Web/VideoPlayer.h"

#include "Engine/ComponentRegistry.h"
#include "RuntimeState.h"
#include "WebModule.h"

namespace Engine::Web
{
void VideoPlayer::SetURL(std::string url)
{
    if (url == m_URL)
        return;
    m_URL = std::move(url);
    // Stop also drops a pending preparation, which would otherwise mark the new URL as prepared
    // with the old one's answer.
    Stop();
    m_Prepared = false;
}

void VideoPlayer::Prepare()
{
    const std::uint64_t preparation = ++m_Preparation;
    m_Prepared = false;
    m_Preparing = true;
    std::shared_ptr<detail::FetchJob> job = detail::WebModule::Get().Start(m_URL, false);
    ::Engine::detail::RuntimeState& state = ::Engine::detail::CurrentState();
    const int requestFrame = state.Time.FrameCount;
    WeakRef<VideoPlayer> self = this;
    state.Operations.push_back(
        {std::make_shared<AsyncOperation>(), [self, job, requestFrame, preparation]()
         {
             VideoPlayer* player = self.Get();
             if (player == nullptr || player->m_Preparation != preparation)
             {
                 job->Cancelled = true;
                 return true;
             }
             // Even a fetch that is done at once answers in a later frame: a request in frame 10
             // is answered in frame 11 at the earliest.
             if (::Engine::detail::CurrentState().Time.FrameCount <= requestFrame || !job->Done.load())
                 return false;
             if (job->NetworkError)
                 player->Answer(preparation, false, job->Error);
             else if (job->Status >= 400 || job->Status < 200)
                 player->Answer(preparation, false,
                                job->StatusLine.empty() ? "HTTP error " + std::to_string(job->Status)
                                                        : job->StatusLine);
             else
                 player->Answer(preparation, true, {});
             return true;
         }});
}

void VideoPlayer::Answer(std::uint64_t preparation, bool prepared, const std::string& message)
{
    if (preparation != m_Preparation)
        return;
    m_Preparing = false;
    m_Prepared = prepared;
    if (!prepared)
    {
        // Cleared before the event is raised, so a handler may call Play again to retry.
        m_PlayWhenPrepared = false;
        m_ErrorReceived.Raise(*this, message);
        return;
    }
    if (m_PlayWhenPrepared)
    {
        m_PlayWhenPrepared = false;
        m_Playing = true;
    }
    m_PrepareCompleted.Raise(*this);
}

void VideoPlayer::Play()
{
    if (m_Prepared)
    {
        m_Playing = true;
        return;
    }
    m_PlayWhenPrepared = true;
    // During a preparation only the wish to play is noted, and Answer carries it out.
    if (!m_Preparing)
        Prepare();
}

void VideoPlayer::Stop()
{
    m_Playing = false;
    m_PlayWhenPrepared = false;
    if (m_Preparing)
    {
        // The preparation under way answers nothing.
        ++m_Preparation;
        m_Preparing = false;
    }
}

void VideoPlayer::RegisterType()
{
    ComponentRegistry::RegisterComponent<VideoPlayer>("VideoPlayer").Field("m_URL", &VideoPlayer::m_URL);
}
} // namespace Engine::Web
