/*
 * Rebuilds the popup from its init info at each push. OnPush first clears what the previous push
 * left, then walks the known keys, filling and showing just the parts that were given. A local
 * guard sums the heights of the shown parts as OnPush ends, so enabled and active flags decide
 * both what is visible and what is measured.
 */
#include "ui/GenericPopup.h"

#include "ui/ScreenIDObject.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"

#include "Engine/Transform.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

#include <vector>

void GenericPopup::SetParts(Engine::UI::Text* title, Engine::UI::Text* description,
                            Engine::UI::ContentSizeFitter* fitter, Engine::UI::RectTransform* content)
{
    m_Title = title;
    m_Descripition = description;
    m_DescripitionContentSizeFitter = fitter;
    m_Content = content;
}

void GenericPopup::OnPush(const ScreenInitInfo& screenInitInfo)
{
    // Back to the default, so a push without the key does not inherit the previous one's value.
    m_WaitForClose = false;
    Engine::UI::Text* title = m_Title.Get();
    Engine::UI::Text* description = m_Descripition.Get();
    Engine::UI::RectTransform* content = m_Content.Get();
    for (Engine::UI::Text* text : {title, description})
    {
        if (text != nullptr)
        {
            // Disabled as well as emptied: a text whose key is absent then adds no height.
            text->SetEnabled(false);
            text->SetText("");
        }
    }
    if (content != nullptr)
    {
        content->GetGameObject()->SetActive(false);
        const std::vector<Engine::Transform*> children = content->GetTransform()->GetChildren();
        for (Engine::Transform* child : children)
        {
            // Earlier content is detached, not destroyed here, so it no longer shares the area
            // with the new piece.
            child->SetParent(nullptr, false);
        }
    }
    // The height is set however far the reading got.
    struct Resize
    {
        GenericPopup* Popup;
        // Runs when OnPush is left, by return or by exception, and so after the walk below has set
        // the flags it reads. A description of 120 with content of 80 gives 200; with neither
        // shown the height is 0. The title's height is not counted.
        ~Resize()
        {
            float height = 0.0f;
            if (const Engine::UI::Text* shown = Popup->m_Descripition.Get();
                shown != nullptr && shown->GetEnabled())
            {
                if (auto* rect = Engine::UI::RectTransform::Of(shown))
                {
                    height += rect->GetHeight();
                }
            }
            if (const Engine::UI::RectTransform* area = Popup->m_Content.Get();
                area != nullptr && area->GetGameObject()->GetActiveSelf())
            {
                height += area->GetHeight();
            }
            if (auto* own = Engine::UI::RectTransform::Of(Popup))
            {
                own->SetSizeWithCurrentAnchors(Engine::UI::RectTransform::Axis::Vertical, height);
            }
        }
    } resize{this};
    ScreenInitInfoReader::Walk(
        screenInitInfo, {TITLE_KEY, DESCRIPTION_KEY, CONTENT_KEY, WAIT_FOR_CLOSE_KEY},
        [&](std::string_view key, const std::any& value)
        {
            if (key == TITLE_KEY && title != nullptr)
            {
                title->SetText(ScreenInitInfoReader::Text(value));
                title->SetEnabled(true);
            }
            else if (key == DESCRIPTION_KEY && description != nullptr)
            {
                description->SetText(ScreenInitInfoReader::Text(value));
                description->SetEnabled(true);
                if (Engine::UI::ContentSizeFitter* fitter = m_DescripitionContentSizeFitter.Get())
                {
                    // Fitted right away, so that the guard measures the new text's height and not
                    // the old one. Width goes first because wrapping can make the height depend on
                    // it.
                    fitter->SetLayoutHorizontal();
                    fitter->SetLayoutVertical();
                }
            }
            else if (key == CONTENT_KEY)
            {
                // Checked before looking at the content area, so a value of the wrong kind ends
                // the reading even in a popup that has no area.
                Engine::UI::RectTransform* placed =
                    ScreenInitInfoReader::Require<Engine::UI::RectTransform*>(key, value);
                if (content != nullptr && placed != nullptr)
                {
                    placed->SetParent(content, false);
                    placed->SetAnchoredPosition({0.0f, 0.0f});
                    // The area must have its height and be active before OnPush ends, or the guard
                    // would miss the content.
                    content->SetSizeDelta({0.0f, placed->GetHeight()});
                    content->GetGameObject()->SetActive(true);
                }
            }
            else if (key == WAIT_FOR_CLOSE_KEY)
            {
                m_WaitForClose = ScreenInitInfoReader::Require<bool>(key, value);
            }
        });
}

void GenericPopup::RegisterType()
{
    RegisterGenericFields(Engine::ComponentRegistry::RegisterComponent<GenericPopup>("GenericPopup"));
}
