/*
 * Reports a showing, then builds the panel's view in a coroutine that waits twice, once for the
 * prefab and once for the icon. Objects can be destroyed during either wait, so weak references
 * are read again after it and not carried across as raw pointers. The loading object and the
 * view's holder work as a pair: the holder is revealed only at the very end, when texts, icon and
 * button callback are in place. From then on a press on the view comes back to OnPlayNow.
 */
#include "offers/CrossPromotionTheaterPanel.h"

#include "core/EventManager.h"
#include "core/GameEvents/OfferEvents.h"
#include "offers/CrossPromotionLinks.h"
#include "offers/CrossPromotionTheaterPanelPrefab.h"
#include "platform/AnalyticsManager.h"
#include "platform/LinkPolicy.h"
#include "qsdk/Plugin.h"
#include "ui/LocalizationManager.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Resources.h"
#include "Engine/Transform.h"
#include "Engine/UI/Text.h"

void CrossPromotionTheaterPanel::Initialize(const QSDK::JSONNode& data)
{
    AnalyticsManager::CrossPromotionTheatreScreenShown(MAP_SELECT_MENU);
    StartCoroutine(LoadPrefab(data));
}

// Takes the data by value: the coroutine runs on after Initialize has returned, when a reference
// to the caller's node could dangle.
Engine::Coroutine CrossPromotionTheaterPanel::LoadPrefab(QSDK::JSONNode data)
{
    // This state is set before any check, so every early exit below leaves it standing, including
    // a failed load or a prefab without the view component.
    if (Engine::GameObject* loading = m_Loading.Get())
        loading->SetActive(true);
    if (Engine::Transform* holder = m_PrefabHolder.Get())
        holder->GetGameObject()->SetActive(false);
    const std::string path = CrossPromotionLinks::Text(data, PREFAB_PATH);
    if (!LinkPolicy::IsAllowedViewPath(path, "map list cross-promotion view"))
        co_return;
    auto request = Engine::Resources::LoadAsync(path);
    co_await request;
    Engine::GameObject* prefab = request->GetPrefab();
    // Looked up only after the load, because the holder may have gone while the request was
    // running.
    Engine::Transform* holder = m_PrefabHolder.Get();
    if (prefab == nullptr || holder == nullptr)
        co_return;
    Engine::GameObject* placed = Engine::Instantiate(prefab, holder);
    placed->SetActive(true);
    auto* view = placed->GetComponent<CrossPromotionTheaterPanelPrefab>();
    if (view == nullptr)
        co_return;
    if (Engine::UI::Text* tagLine = view->TagLine())
        tagLine->SetText(LocalizationManager::Get(CrossPromotionLinks::Text(data, TAG_LINE_ID)));
    if (Engine::UI::Text* description = view->Description())
        description->SetText(LocalizationManager::Get(CrossPromotionLinks::Text(data, DESCRIPTION_ID)));
    if (view->Icon() != nullptr)
    {
        // The view can be destroyed while the icon is fetched. The weak reference turns that into
        // a null to test for, where the raw pointer would dangle.
        Engine::WeakRef<CrossPromotionTheaterPanelPrefab> weakView = view;
        co_await CrossPromotionLinks::CacheIcon(CrossPromotionLinks::Link(data, IMAGE_URL, IMAGE_URL_ID),
                                                view->m_Icon, "map list cross-promotion icon");
        view = weakView.Get();
        if (view == nullptr)
            co_return;
    }
    // Set while the holder is still hidden, so the button has its callback before the player can
    // see it.
    view->OnPlayNow = [this] { OnPlayNow(); };
    if (Engine::GameObject* loading = m_Loading.Get())
        loading->SetActive(false);
    if (Engine::Transform* shownHolder = m_PrefabHolder.Get())
        shownHolder->GetGameObject()->SetActive(true);
}

void CrossPromotionTheaterPanel::OnPlayNow()
{
    const QSDK::Param answer =
        QSDK::Plugin::CallQSDKFunction(COMMAND_CROSS_PROMOTION_CONVERT_USER, MAP_SELECT_MENU, "Google");
    const QSDK::JSONNode node = answer.GetJSONNode();
    // The tests run from left to right, so HasKey is asked only of a valid object. Any other
    // answer gives an empty node, which still goes to OpenPromotedLink; its result alone decides
    // whether a conversion is reported.
    QSDK::JSONNode url = node != nullptr && node.IsValid() && node.IsObject() && node.HasKey(URL)
                             ? node.Get(URL)
                             : QSDK::JSONNode();
    if (CrossPromotionLinks::OpenPromotedLink(url, "map list cross promotion"))
        AnalyticsManager::CrossPromotionTheatreScreenConverted(MAP_SELECT_MENU);
    EventManager::Raise(GameEvents::CrossPromotionShown());
}

void CrossPromotionTheaterPanel::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<CrossPromotionTheaterPanel>("CrossPromotionTheaterPanel")
        .Field("m_PrefabHolder", &CrossPromotionTheaterPanel::m_PrefabHolder)
        .Field("m_Loading", &CrossPromotionTheaterPanel::m_Loading);
}
