/*
 * Turns the JSON of a tutorial step into typed fields once, at construction. Both constructors
 * read through a Reader, which fills in defaults and logs mistyped keys, and the step passes its
 * Context on to the popup so that warnings from either name the same place. Zoom level and panel
 * offset fall back to the root of the tutorials tuning as it stands at parse time. The skip
 * conditions are the exception: only their paths are stored, and Skip resolves them at each call.
 */
#include "tutorials/TutorialStep.h"

#include "tutorials/TutorialManager.h"

#include "core/GameDebug.h"
#include "tuning/JSONNodeExtension.h"
#include "tuning/detail/Documents.h"
#include "ui/UIRegister.h"

#include <string>

namespace
{
// Built on first use, so it does not depend on the order in which static objects of different
// files are initialized.
const GameDebug::CustomLogger& Logger()
{
    static const GameDebug::CustomLogger logger("Tutorials");
    return logger;
}

// The readings of one step or popup object: an absent key gives the default silently, a key of the
// wrong type gives the default with a warning that names where it was.
class Reader
{
public:
    // Node, context and label are kept by reference, not copied, so a Reader must not outlive
    // them; the constructors below use it only as a local.
    Reader(const QSDK::JSONNode& node, const TutorialStep::Context& context, std::string_view what)
        : m_Node(node), m_Context(context), m_What(what)
    {
    }

    bool Has(std::string_view key) const { return m_Node.HasKey(key); }

    std::string String(std::string_view key, std::string fallback = {}) const
    {
        // Testing for the key first is what keeps an absent key silent while a mistyped one is
        // logged.
        if (!Has(key))
            return fallback;
        QSDK::JSONNode value = m_Node.Get(key);
        if (value.IsString())
            return value.GetString();
        Mistyped(key, "text");
        return fallback;
    }

    bool Bool(std::string_view key, bool fallback) const
    {
        if (!Has(key))
            return fallback;
        QSDK::JSONNode value = m_Node.Get(key);
        if (value.IsBool())
            return value.GetBool();
        Mistyped(key, "true or false");
        return fallback;
    }

    float Number(std::string_view key, float fallback) const
    {
        if (!Has(key))
            return fallback;
        QSDK::JSONNode value = m_Node.Get(key);
        if (value.IsNumber())
            return static_cast<float>(value.GetDouble());
        Mistyped(key, "number");
        return fallback;
    }

    std::optional<TutorialStep::RegistryPath> Path(std::string_view key) const
    {
        // An empty optional means that the key is absent, which is how users of the step tell "no
        // path asked for" from a path.
        if (!Has(key))
            return std::nullopt;
        QSDK::JSONNode value = m_Node.Get(key);
        if (!value.IsArray())
            Mistyped(key, "list of registry keys");
        return UIRegister::ParsePathJSON(value);
    }

    Engine::Vector2 Pair(std::string_view key, Engine::Vector2 fallback) const
    {
        if (!Has(key))
            return fallback;
        QSDK::JSONNode value = m_Node.Get(key);
        if (!value.IsArray())
            Mistyped(key, "[x, y] pair");
        return JSONNodeExtension::GetVector2(value);
    }

private:
    // Builds lines such as: Tutorial Tutorial_Welcome step 2: popup key "ShowFade" is no true or
    // false; its default is used.
    void Mistyped(std::string_view key, std::string_view type) const
    {
        Logger().LogWarning(m_Context.Describe() + ": " + std::string(m_What) + " \"" + std::string(key) +
                            "\" is no " + std::string(type) + "; its default is used");
    }

    const QSDK::JSONNode& m_Node;
    const TutorialStep::Context& m_Context;
    std::string_view m_What;
};

// Accepts booleans and numbers, since documents may hold flags as 0 and 1. Any other kind reads
// false, so 1 is true but the text "1" is not.
bool ReadsTrue(const QSDK::JSONNode& value)
{
    if (value.IsBool())
        return value.GetBool();
    if (value.IsNumber())
        return value.GetDouble() != 0.0;
    return false;
}

// A missing or non-numeric root value gives 0 without a warning.
float RootZoomLevel()
{
    QSDK::JSONNode zoom = TutorialManager::GetTutorialsTuning().Get("DefaultZoomLevel");
    return zoom.IsNumber() ? static_cast<float>(zoom.GetDouble()) : 0.0f;
}

Engine::Vector2 RootPanelOffset()
{
    return JSONNodeExtension::GetVector2(TutorialManager::GetTutorialsTuning().Get("DefaultPanelOffset"));
}
} // namespace

std::string TutorialStepContext::Describe() const
{
    // An index below 0 means no particular step, so the default context reads "Tutorial (unnamed)"
    // with no step number.
    std::string text = "Tutorial " + (TutorialID.empty() ? std::string("(unnamed)") : TutorialID);
    if (Index >= 0)
        text += " step " + std::to_string(Index);
    return text;
}

TutorialStep::PopupInitData::PopupInitData(const QSDK::JSONNode& popupData, const Context& context)
{
    const Reader read(popupData, context, "popup key");
    m_Text = read.String("Text");
    m_Portrait = read.String("Portrait");
    // A popup that points at nothing can only be dismissed by its button.
    m_ShowButton = true;
    // The presence of a highlight key decides. {"Text": "Hi", "ShowButton": false} keeps its
    // button because nothing is highlighted; with "HighlightUI" added the button is off unless
    // "ShowButton" is true.
    if (read.Has("HighlightUI") || read.Has("HighlightStation"))
        m_ShowButton = read.Bool("ShowButton", false);
    m_HighlightUI = read.Path("HighlightUI");
    m_FindNext = read.Bool("FindNext", false);
    m_HighlightStation = read.Path("HighlightStation");
    // The holder is made whenever the key is present, so HasEvent answers whether the popup names
    // an event, not whether the name is usable.
    if (read.Has("RegisterEvent"))
        m_RegisterEvent = EventHolder{AnimationKey(read.String("RegisterEvent"))};
    if (read.Has("AudioEvent"))
        m_AudioEvent = EventHolder{AnimationKey(read.String("AudioEvent"))};
    // Skipped when the key is absent, which leaves the member's initial "Up".
    if (read.Has("ArrowDirection"))
        m_ArrowDirection = AnimationKey(read.String("ArrowDirection", "Up"));
    m_ArrowOffset = read.Pair("ArrowOffset", Engine::Vector2::Zero());
    // With a root offset of [0, 120], a popup without the key sits at (0, 120), and one with [0,
    // -40] at (0, -40): the popup's own value replaces the root's and is not added to it.
    m_PanelOffset =
        read.Has("PanelOffset") ? read.Pair("PanelOffset", Engine::Vector2::Zero()) : RootPanelOffset();
    m_ShowFade = read.Bool("ShowFade", true);
}

// The whole node is kept as well, so keys that are not read here stay reachable through RawData.
TutorialStep::TutorialStep(const QSDK::JSONNode& initData, const Context& context) : m_RawData(initData)
{
    const Reader read(initData, context, "step key");
    m_Name = read.String("Name");
    // The key alone creates the popup data; an empty object gives a popup with blank text and a
    // button.
    if (read.Has("Popup"))
        m_PopupData.emplace(initData.Get("Popup"), context);
    m_WaitForScreenPush = read.Path("WaitForScreenPush");
    m_WaitForScreenPop = read.Path("WaitForScreenPop");
    m_AllowPopup = read.Path("AllowPopup");
    m_CustomStep = read.String("CustomStep");
    m_SkipToStep = read.String("SkipToStep");
    m_PanTo = read.Path("PanTo");
    m_PanTime = read.Number("PanTime", 0.0f);
    m_WaitForCamera = read.Bool("WaitForCamera", false);
    m_MarkComplete = read.Bool("MarkComplete", false);
    m_GrantReward = read.String("GrantReward");
    // The root level serves twice: for an absent key, and as the default for one that is not a
    // number.
    m_ZoomLevel =
        read.Has("DefaultZoomLevel") ? read.Number("DefaultZoomLevel", RootZoomLevel()) : RootZoomLevel();
    if (read.Has("SkipIf"))
        m_SkipIf.emplace(initData.Get("SkipIf"));
    if (read.Has("SkipIfNot"))
        m_SkipIfNot.emplace(initData.Get("SkipIfNot"));
    m_WaitForScene = read.Has("WaitForScene");
}

bool TutorialStep::Skip() const
{
    // Either condition is enough, and one that was not given never causes a skip. With "SkipIf"
    // reading 0 and "SkipIfNot" reading 1 the step runs; if the second reads 0 it is skipped.
    if (m_SkipIf && ReadsTrue(m_SkipIf->Get()))
        return true;
    return m_SkipIfNot && !ReadsTrue(m_SkipIfNot->Get());
}

bool TutorialStep::ShouldShowFade() const
{
    // The popup data is tested first because the rest dereferences it. The limit is strict: a
    // panel at y 299 gets the fade, one at 300 does not.
    return m_PopupData && m_PopupData->ShowFade() && !TuningDetail::IsBlank(m_PopupData->Text()) &&
           m_PopupData->PanelOffset().y < 300.0f;
}
