/*
 * Runs one tutorial screen from creation to destruction. Push(tutorialID) copies a template and
 * records the copy in m_ActiveScreen, and that weak reference then decides whether another Push is
 * refused. Pop empties it, destroys the copy and hands the id to TutorialManager, which ends the
 * tutorial; Clear drops the screen without telling the manager. Enabling and disabling publish and
 * withdraw the handler in the shared reference asset, where TutorialManager finds it.
 */
#include "tutorials/TutorialHandler.h"

#include "tutorials/TutorialBase.h"
#include "tutorials/TutorialHandlerReference.h"
#include "tutorials/TutorialLookup.h"
#include "tutorials/TutorialManager.h"

#include "ui/TouchBlocker.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"

#include <stdexcept>

namespace
{
[[noreturn]] void NotSupported(const char* operation)
{
    throw std::logic_error(std::string("TutorialHandler::") + operation +
                           " is not supported on the tutorial layer");
}
} // namespace

void TutorialHandler::OnEnable()
{
    if (TutorialHandlerReference* reference = m_TutorialHandlerReference.Get())
        reference->SetReference(this);
}

void TutorialHandler::OnDisable()
{
    if (TutorialHandlerReference* reference = m_TutorialHandlerReference.Get())
        reference->UnsetReference(this);
}

bool TutorialHandler::Push(const std::string& tutorialID)
{
    TutorialLookup* lookup = m_TutorialLookups.Get();
    std::string templateName = DEFAULT;
    // Examples: with no "TutorialToUse", "Default" is used silently; with a string the lookup has,
    // that template is used; with a string the lookup lacks, or a number, a warning is logged and
    // "Default" is used.
    QSDK::JSONNode toUse = TutorialManager::GetTutorialTuning(tutorialID).Get(TUTORIAL_TO_USE);
    if (toUse.IsString() && lookup != nullptr && lookup->ContainsKey(toUse.GetString()))
        templateName = toUse.GetString();
    else if (toUse.IsValid())
        Engine::Debug::LogWarning("Tutorial " + tutorialID +
                                  ": \"TutorialToUse\" names no tutorial template; \"" + DEFAULT +
                                  "\" runs it");
    // Checked before anything is instantiated, so a refused Push leaves no stray copy under the
    // screen area.
    if (ActiveScreen() != nullptr)
        return false;
    TutorialBase* screenTemplate = nullptr;
    if (lookup == nullptr || !lookup->TryGetValue(templateName, screenTemplate) || screenTemplate == nullptr)
    {
        Engine::Debug::LogError("Tutorial " + tutorialID + ": no tutorial template \"" + templateName + "\"");
        return false;
    }
    Engine::GameObject* copy = Engine::Instantiate(screenTemplate->GetGameObject(), m_ScreenArea.Get());
    auto* screen = copy != nullptr ? copy->GetComponent<TutorialBase>() : nullptr;
    if (screen == nullptr)
    {
        Engine::Debug::LogError("Tutorial " + tutorialID + ": the template \"" + templateName +
                                "\" holds no tutorial screen");
        // A copy without a TutorialBase could never be popped, so it is destroyed here rather than
        // left in the scene.
        if (copy != nullptr)
            Engine::Destroy(copy);
        return false;
    }
    // The screen is recorded and given its handler before it is pushed, so code that runs during
    // the push already sees it as active.
    m_ActiveScreen = screen;
    screen->SetReference(this);
    static_cast<ScreenBase*>(screen)->Push(ScreenBase::ScreenCallback{}, false, ScreenInitInfo{tutorialID});
    return true;
}

bool TutorialHandler::Pop(ScreenBase* screen)
{
    auto* tutorial = dynamic_cast<TutorialBase*>(screen);
    if (tutorial == nullptr)
        return false;
    // Emptied before FinishTutorial, because a listener to the completion event may start the next
    // tutorial, and its Push would be refused while this screen still counted as active.
    if (tutorial == m_ActiveScreen.Get())
        m_ActiveScreen = nullptr;
    // Copied while the screen is intact, since the id is needed after the screen has been
    // destroyed.
    const std::string tutorialID = tutorial->TutorialID();
    static_cast<ScreenBase*>(tutorial)->Pop(ScreenBase::ScreenCallback{}, false);
    tutorial->UnsetReference();
    Engine::Destroy(tutorial->GetGameObject());
    TutorialManager::Instance().FinishTutorial(tutorialID);
    return true;
}

void TutorialHandler::Clear()
{
    // The cast yields null for an empty or expired reference, and also for a screen set by hand
    // that is no TutorialBase; such a screen is neither destroyed nor forgotten here.
    auto* tutorial = dynamic_cast<TutorialBase*>(m_ActiveScreen.Get());
    if (tutorial == nullptr)
        return;
    tutorial->Clean();
    Engine::Destroy(tutorial->GetGameObject());
    m_ActiveScreen = nullptr;
}

ScreenBase* TutorialHandler::ActiveScreen() const
{
    return m_ActiveScreen.Get();
}

void TutorialHandler::SetActiveScreen(ScreenBase* screen)
{
    m_ActiveScreen = screen;
}

TouchBlocker* TutorialHandler::TouchBlocker() const
{
    return m_TouchBlocker.Get();
}

bool TutorialHandler::IsHandlerFor(const ScreenIDObject*) const
{
    NotSupported("IsHandlerFor");
}

void TutorialHandler::InstantiateScreen(ScreenIDObject*)
{
    NotSupported("InstantiateScreen");
}

bool TutorialHandler::PushOver(IScreenPushBackInitializer*, ScreenIDObject*, ScreenInitInfo)
{
    NotSupported("PushOver");
}

bool TutorialHandler::Push(ScreenIDObject*, bool, ScreenInitInfo)
{
    NotSupported("Push");
}

bool TutorialHandler::Push(ScreenIDObject*, ScreenInitInfo)
{
    NotSupported("Push");
}

void TutorialHandler::SetParts(::TouchBlocker* touchBlocker, TutorialLookup* lookup,
                               Engine::Transform* screenArea, TutorialHandlerReference* reference)
{
    // The handler must withdraw from the old reference asset before the field is overwritten, then
    // publish itself in the new one. A disabled handler only stores the parts, and OnEnable
    // publishes it later.
    const bool enabled = IsActiveAndEnabled();
    if (enabled)
        OnDisable();
    m_TouchBlocker = touchBlocker;
    m_TutorialLookups = lookup;
    m_ScreenArea = screenArea;
    m_TutorialHandlerReference = reference;
    if (enabled)
        OnEnable();
}

void TutorialHandler::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<TutorialHandler>("TutorialHandler")
        .Field("m_TouchBlocker", &TutorialHandler::m_TouchBlocker)
        .Field("m_TutorialLookups", &TutorialHandler::m_TutorialLookups)
        .Field("m_ScreenArea", &TutorialHandler::m_ScreenArea)
        .Field("m_TutorialHandlerReference", &TutorialHandler::m_TutorialHandlerReference);
}
