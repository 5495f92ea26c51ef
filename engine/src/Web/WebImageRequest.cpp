/*
 * Fetches an image in the background and turns the answer into a result code, an error text or a
 * texture. Get starts the job and queues a poll, which calls Finish once the job is done and a
 * later frame has begun.
 */
#include "Engine/Web/WebImageRequest.h"

#include "Engine/PngHeader.h"
#include "Engine/Texture.h"
#include "RuntimeState.h"
#include "WebModule.h"

namespace Engine::Web
{
std::shared_ptr<WebImageRequest> WebImageRequest::Get(std::string url)
{
    auto request = std::make_shared<WebImageRequest>(url);
    std::shared_ptr<detail::FetchJob> job = detail::WebModule::Get().Start(url, true);
    ::Engine::detail::RuntimeState& state = ::Engine::detail::CurrentState();
    const int requestFrame = state.Time.FrameCount;
    std::weak_ptr<WebImageRequest> weak = request;
    state.Operations.push_back({request, [weak, job, requestFrame]()
                                {
                                    if (::Engine::detail::CurrentState().Time.FrameCount <= requestFrame ||
                                        !job->Done.load())
                                        return false;
                                    // The closure holds the request weakly and so does not keep it
                                    // alive; if it is gone, the answer is dropped.
                                    if (std::shared_ptr<WebImageRequest> op = weak.lock())
                                        op->Finish(*job);
                                    return true;
                                }});
    return request;
}

Texture2D* WebImageRequest::GetTexture() const
{
    return dynamic_cast<Texture2D*>(m_Texture.Get());
}

void WebImageRequest::Finish(const detail::FetchJob& job)
{
    m_ResponseCode = job.Status;
    if (job.NetworkError)
    {
        m_Result = Result::ConnectionError;
        m_Error = job.Error.empty() ? "Cannot connect to destination host" : job.Error;
        return;
    }
    if (job.Status >= 400)
    {
        m_Result = Result::ProtocolError;
        m_Error = job.StatusLine.empty() ? "HTTP error " + std::to_string(job.Status) : job.StatusLine;
        return;
    }
    int width = 0;
    int height = 0;
    // The body only supplies the size here; its pixels are not passed to the texture.
    if (!ReadPngSize(job.Body, width, height))
    {
        m_Result = Result::DataProcessingError;
        m_Error = "Not a PNG image";
        return;
    }
    // "icons/star.png" gives "star.png". Without a slash npos + 1 wraps to 0 and the whole URL is
    // the name; a trailing slash leaves it empty, hence the fallback.
    std::string name = m_URL.substr(m_URL.find_last_of('/') + 1);
    m_Texture = Texture2D::Create(width, height, name.empty() ? "WebImage" : name);
    m_Result = Result::Success;
}
} // namespace Engine::Web
