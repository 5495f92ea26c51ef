#pragma once
// WebImageRequest: a GET that downloads an image into a texture. The transfer runs on a worker; the
// request completes on the main thread in the operation pass of a later frame.
//
//   auto request = Engine::Web::WebImageRequest::Get("https://cdn.example.org/icon.png");
//   co_await request;                           // inside an Engine::Coroutine
//   if (request->GetResult() != Engine::Web::WebImageRequest::Result::Success)
//       Log(request->GetError());                // "Couldn't connect to server", "HTTP/1.1 404 Not Found"
//   else
//       Use(request->GetTexture());              // sized by the PNG's header
//
// A body that is not a PNG is a data error ("Not a PNG image"). The texture is owned by the runtime.

#include "Engine/AsyncOperation.h"
#include "Engine/WeakRef.h"

#include <memory>
#include <string>

namespace Engine
{
class Texture2D;
}

namespace Engine::Web
{
namespace detail
{
struct FetchJob;
}

class WebImageRequest final : public AsyncOperation
{
public:
    enum class Result
    {
        InProgress,
        Success,
        // No answer: the connection failed, timed out or was cut, or the link was refused.
        ConnectionError,
        // The server answered with a status of 400 or above.
        ProtocolError,
        // The answer was not an image.
        DataProcessingError,
    };

    static std::shared_ptr<WebImageRequest> Get(std::string url);

    const std::string& GetURL() const { return m_URL; }
    Result GetResult() const { return m_Result; }
    bool IsNetworkError() const { return m_Result == Result::ConnectionError; }
    bool IsHttpError() const { return m_Result == Result::ProtocolError; }
    // Empty unless the result is an error.
    const std::string& GetError() const { return m_Error; }
    long GetResponseCode() const { return m_ResponseCode; }
    // After success: the downloaded texture (null once destroyed).
    Texture2D* GetTexture() const;

    explicit WebImageRequest(std::string url) : m_URL(std::move(url)) {}

private:
    void Finish(const detail::FetchJob& job);

    std::string m_URL;
    Result m_Result = Result::InProgress;
    std::string m_Error;
    long m_ResponseCode = 0;
    WeakRef<Object> m_Texture;
};
} // namespace Engine::Web
