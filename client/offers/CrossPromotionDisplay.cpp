/*
 * Fills the cross-promotion screen from its init info on push, hands one answer back to the
 * pusher, and lets go of the media on pop. OnPush drops the previous push's callback and player
 * before it reads the new entries. OnPlayNow and Close both go through Answer, which calls the
 * callback first and then closes the screen. The player is held weakly: the screen plays, stops
 * and detaches it but does not destroy it.
 */
#include "offers/CrossPromotionDisplay.h"

#include "offers/CrossPromotionLinks.h"
#include "ui/ScreenIDObject.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"
#include "ui/UIRenderTexture.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Texture.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"
#include "Engine/Web/VideoPlayer.h"
#include "Engine/World/RenderTexture.h"

#include <string>

void CrossPromotionDisplay::OnPush(const ScreenInitInfo& screenInitInfo)
{
    m_AcceptAction = nullptr;
    m_VideoPlayer = nullptr;
    // Covers the two-entry form, where entry 1 is the callback itself. In the pair form entry 1 is
    // the first pair's value; if that pair is OnAccept, the walk below simply assigns the same
    // callback again.
    if (screenInitInfo.size() >= 2)
        if (const auto* callback = ScreenInitInfoReader::As<std::function<void(bool)>>(screenInitInfo[1]))
            m_AcceptAction = *callback;
    // Both images start hidden and are switched on only by their own media entry, so a push
    // without media shows neither.
    if (Engine::UI::RawImage* raw = m_AdImage.Get())
        raw->GetGameObject()->SetActive(false);
    if (Engine::UI::Image* still = m_AdStatic.Get())
        still->GetGameObject()->SetActive(false);
    // Collected here and written after the walk, so a missing key blanks its label instead of
    // leaving the last push's text on it.
    std::string tagLine;
    std::string description;
    ScreenInitInfoReader::Walk(
        screenInitInfo, {AD_VIDEO, AD_IMAGE, TAG_LINE, DESCRIPTION, ON_ACCEPT},
        [&](std::string_view key, const std::any& value)
        {
            if (key == AD_VIDEO)
            {
                const auto* player = ScreenInitInfoReader::As<Engine::Web::VideoPlayer*>(value);
                // The value holds a pointer, so there are two things to test: that the entry has
                // the expected type, and that the player in it is not null.
                if (player == nullptr || *player == nullptr)
                    return;
                m_VideoPlayer = *player;
                // The target is set before Play so that the first frames already go to this
                // screen's render texture. Without a UIRenderTexture the player still plays, with
                // a null target.
                UIRenderTexture* target = m_UIRenderTexture.Get();
                (*player)->SetTargetTexture(target != nullptr ? target->Create() : nullptr);
                (*player)->Play();
                if (Engine::UI::RawImage* raw = m_AdImage.Get())
                    raw->GetGameObject()->SetActive(true);
            }
            else if (key == AD_IMAGE)
            {
                const auto* texture = ScreenInitInfoReader::As<Engine::Texture2D*>(value);
                Engine::UI::Image* still = m_AdStatic.Get();
                if (texture == nullptr || *texture == nullptr || still == nullptr)
                    return;
                CrossPromotionLinks::ShowTexture(still, *texture);
                still->GetGameObject()->SetActive(true);
            }
            else if (key == TAG_LINE)
            {
                tagLine = ScreenInitInfoReader::Text(value);
            }
            else if (key == DESCRIPTION)
            {
                description = ScreenInitInfoReader::Text(value);
            }
            else if (key == ON_ACCEPT)
            {
                const auto* callback = ScreenInitInfoReader::As<std::function<void(bool)>>(value);
                // An OnAccept entry of another type clears the callback, including one taken from
                // entry 1 above.
                m_AcceptAction = callback != nullptr ? *callback : nullptr;
            }
        });
    if (Engine::UI::Text* text = m_TagLine.Get())
        text->SetText(tagLine);
    if (Engine::UI::Text* text = m_Description.Get())
        text->SetText(description);
}

void CrossPromotionDisplay::Answer(bool accept)
{
    // A pop the layer would refuse is a press that did not happen; an answer is given once.
    if (!CanClose())
        return;
    // Moved into a local before the call, so a callback that leads back into Answer finds nothing
    // to call a second time. The member is then set to null because a moved-from std::function has
    // no specified content.
    std::function<void(bool)> callback = std::move(m_AcceptAction);
    m_AcceptAction = nullptr;
    if (callback)
        callback(accept);
    // The base version is named on purpose: a plain Close() would dispatch to the override below,
    // which calls Answer again.
    ScreenBase::Close();
}

void CrossPromotionDisplay::OnPlayNow()
{
    Answer(true);
}

void CrossPromotionDisplay::Close()
{
    Answer(false);
}

void CrossPromotionDisplay::OnPopOut()
{
    if (UIRenderTexture* target = m_UIRenderTexture.Get())
        target->Clean();
    // The player may already be gone, as the reference is weak. Otherwise it is stopped and
    // detached from the render texture, so it no longer draws into a target this screen has
    // cleaned.
    if (Engine::Web::VideoPlayer* player = m_VideoPlayer.Get())
    {
        player->Stop();
        player->SetTargetTexture(nullptr);
    }
    m_VideoPlayer = nullptr;
    if (Engine::UI::RawImage* raw = m_AdImage.Get())
        raw->SetTexture(nullptr);
    if (Engine::UI::Image* still = m_AdStatic.Get())
        still->SetSprite(nullptr);
    ScreenBase::OnPopOut();
}

void CrossPromotionDisplay::RegisterType()
{
    RegisterScreenFields(
        Engine::ComponentRegistry::RegisterComponent<CrossPromotionDisplay>("CrossPromotionDisplay"))
        .Field("m_TagLine", &CrossPromotionDisplay::m_TagLine)
        .Field("m_Description", &CrossPromotionDisplay::m_Description)
        .Field("m_UIRenderTexture", &CrossPromotionDisplay::m_UIRenderTexture)
        .Field("m_AdImage", &CrossPromotionDisplay::m_AdImage)
        .Field("m_AdStatic", &CrossPromotionDisplay::m_AdStatic);
    Engine::UI::EventMethodRegistry::Register<CrossPromotionDisplay>("OnPlayNow",
                                                                     &CrossPromotionDisplay::OnPlayNow);
    Engine::UI::EventMethodRegistry::Register<CrossPromotionDisplay>("Close", &CrossPromotionDisplay::Close);
}
