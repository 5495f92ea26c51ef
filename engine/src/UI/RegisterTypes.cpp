/*
 * Makes the UI types known by name: component types with their private fields go to the
 * ComponentRegistry, and methods that events can call go to the EventMethodRegistry. Registration
 * holds both lists, and RegisterTypes runs them one after the other. A new field or callable
 * method becomes reachable by name once it is added here.
 */
#include "Engine/UI/RegisterTypes.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Texture.h"
#include "Engine/Transform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/GridLayoutGroup.h"
#include "Engine/UI/HorizontalOrVerticalLayoutGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/LayoutElement.h"
#include "Engine/UI/Mask.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/RectOffset.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Sprite.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/UIEvent.h"
#include "Engine/World/Camera.h"

namespace Engine::UI
{
namespace detail
{
// Friend of the UI types: reads their private fields into the registry.
struct Registration
{
    // A registration returns an object on which the Field calls are chained, pairing a name with a
    // member pointer. The compiler checks the pointer but not the string: after a member is
    // renamed the pointer has to follow, while the string can stay if the registered name is to
    // remain the same. A mistyped string still compiles.
    static void Components()
    {
        // Only the five values that define the rectangle are listed. Cached sizes, lookups and the
        // last written position are left out, because RectTransform works them out again on
        // demand.
        ComponentRegistry::RegisterComponent<RectTransform>("RectTransform")
            .Field("m_AnchorMin", &RectTransform::m_AnchorMin)
            .Field("m_AnchorMax", &RectTransform::m_AnchorMax)
            .Field("m_AnchoredPosition", &RectTransform::m_AnchoredPosition)
            .Field("m_SizeDelta", &RectTransform::m_SizeDelta)
            .Field("m_Pivot", &RectTransform::m_Pivot);
        ComponentRegistry::RegisterComponent<Canvas>("Canvas")
            .Field("m_RenderMode", &Canvas::m_RenderMode)
            .Field("m_SortingOrder", &Canvas::m_SortingOrder)
            .Field("m_OverrideSorting", &Canvas::m_OverrideSorting)
            .Field("m_SortingLayerName", &Canvas::m_SortingLayerName)
            .Field("m_ScaleFactor", &Canvas::m_ScaleFactor)
            .Field("m_Camera", &Canvas::m_Camera)
            .Field("m_PlaneDistance", &Canvas::m_PlaneDistance);
        // CanvasScaler has an m_ScaleFactor of its own, apart from the one in Canvas. The names do
        // not clash, as they belong to different components.
        ComponentRegistry::RegisterComponent<CanvasScaler>("CanvasScaler")
            .Field("m_UiScaleMode", &CanvasScaler::m_UiScaleMode)
            .Field("m_ScaleFactor", &CanvasScaler::m_ScaleFactor)
            .Field("m_ReferenceResolution", &CanvasScaler::m_ReferenceResolution)
            .Field("m_ScreenMatchMode", &CanvasScaler::m_ScreenMatchMode)
            .Field("m_MatchWidthOrHeight", &CanvasScaler::m_MatchWidthOrHeight);
        ComponentRegistry::RegisterComponent<CanvasGroup>("CanvasGroup")
            .Field("m_Alpha", &CanvasGroup::m_Alpha)
            .Field("m_Interactable", &CanvasGroup::m_Interactable)
            .Field("m_BlocksRaycasts", &CanvasGroup::m_BlocksRaycasts)
            .Field("m_IgnoreParentGroups", &CanvasGroup::m_IgnoreParentGroups);

        // Kept in a variable because the registration is handed to a helper that adds the fields
        // of the Graphic base. Image, RawImage and Text share that helper, so a new base field is
        // added in one place, and the chain then goes on with the type's own fields.
        auto image = ComponentRegistry::RegisterComponent<Image>("Image");
        Graphic::RegisterGraphicFields(image)
            .Field("m_Sprite", &Image::m_Sprite)
            .Field("m_Type", &Image::m_Type)
            .Field("m_FillMethod", &Image::m_FillMethod)
            .Field("m_FillAmount", &Image::m_FillAmount)
            .Field("m_FillOrigin", &Image::m_FillOrigin)
            .Field("m_FillClockwise", &Image::m_FillClockwise)
            .Field("m_PreserveAspect", &Image::m_PreserveAspect);
        auto raw = ComponentRegistry::RegisterComponent<RawImage>("RawImage");
        Graphic::RegisterGraphicFields(raw)
            .Field("m_Texture", &RawImage::m_Texture)
            .Field("m_UVRect", &RawImage::m_UVRect);
        auto text = ComponentRegistry::RegisterComponent<Text>("Text");
        Graphic::RegisterGraphicFields(text)
            .Field("m_Text", &Text::m_Text)
            .Field("m_Font", &Text::m_Font)
            .Field("m_FontSize", &Text::m_FontSize)
            .Field("m_EnableAutoSizing", &Text::m_EnableAutoSizing)
            .Field("m_FontSizeMin", &Text::m_FontSizeMin)
            .Field("m_FontSizeMax", &Text::m_FontSizeMax)
            .Field("m_Alignment", &Text::m_Alignment)
            .Field("m_EnableWordWrapping", &Text::m_EnableWordWrapping)
            .Field("m_OverflowMode", &Text::m_OverflowMode)
            .Field("m_RichText", &Text::m_RichText)
            .Field("m_LineSpacing", &Text::m_LineSpacing);
        // The link from the RectTransform to its clipper is not a registered field, since OnEnable
        // sets it and OnDisable removes it.
        ComponentRegistry::RegisterComponent<Mask>("Mask").Field("m_ShowMaskGraphic",
                                                                 &Mask::m_ShowMaskGraphic);
        // Registered without fields, so that the component is still known by its name.
        ComponentRegistry::RegisterComponent<RectMask2D>("RectMask2D");

        ComponentRegistry::RegisterComponent<LayoutElement>("LayoutElement")
            .Field("m_IgnoreLayout", &LayoutElement::m_IgnoreLayout)
            .Field("m_MinWidth", &LayoutElement::m_MinWidth)
            .Field("m_MinHeight", &LayoutElement::m_MinHeight)
            .Field("m_PreferredWidth", &LayoutElement::m_PreferredWidth)
            .Field("m_PreferredHeight", &LayoutElement::m_PreferredHeight)
            .Field("m_FlexibleWidth", &LayoutElement::m_FlexibleWidth)
            .Field("m_FlexibleHeight", &LayoutElement::m_FlexibleHeight)
            .Field("m_LayoutPriority", &LayoutElement::m_LayoutPriority);
        // The horizontal and vertical groups take their fields wholly from the shared helper and
        // differ here only in type and name. A field added to that helper reaches both.
        auto horizontal =
            ComponentRegistry::RegisterComponent<HorizontalLayoutGroup>("HorizontalLayoutGroup");
        HorizontalOrVerticalLayoutGroup::RegisterHorizontalOrVerticalFields(horizontal);
        auto vertical = ComponentRegistry::RegisterComponent<VerticalLayoutGroup>("VerticalLayoutGroup");
        HorizontalOrVerticalLayoutGroup::RegisterHorizontalOrVerticalFields(vertical);
        auto grid = ComponentRegistry::RegisterComponent<GridLayoutGroup>("GridLayoutGroup");
        // The grid starts from the more general LayoutGroup helper, not the one used for the two
        // groups above, and adds its cell settings itself.
        LayoutGroup::RegisterLayoutGroupFields(grid)
            .Field("m_StartCorner", &GridLayoutGroup::m_StartCorner)
            .Field("m_StartAxis", &GridLayoutGroup::m_StartAxis)
            .Field("m_CellSize", &GridLayoutGroup::m_CellSize)
            .Field("m_Spacing", &GridLayoutGroup::m_Spacing)
            .Field("m_Constraint", &GridLayoutGroup::m_Constraint)
            .Field("m_ConstraintCount", &GridLayoutGroup::m_ConstraintCount);
        ComponentRegistry::RegisterComponent<ContentSizeFitter>("ContentSizeFitter")
            .Field("m_HorizontalFit", &ContentSizeFitter::m_HorizontalFit)
            .Field("m_VerticalFit", &ContentSizeFitter::m_VerticalFit);

        // The m_OnValueChanged event is registered in the same way as the plain settings, as are
        // m_OnClick of Button and m_OnValueChanged of Toggle below.
        ComponentRegistry::RegisterComponent<ScrollRect>("ScrollRect")
            .Field("m_Content", &ScrollRect::m_Content)
            .Field("m_Viewport", &ScrollRect::m_Viewport)
            .Field("m_Horizontal", &ScrollRect::m_Horizontal)
            .Field("m_Vertical", &ScrollRect::m_Vertical)
            .Field("m_MovementType", &ScrollRect::m_MovementType)
            .Field("m_Elasticity", &ScrollRect::m_Elasticity)
            .Field("m_Inertia", &ScrollRect::m_Inertia)
            .Field("m_DecelerationRate", &ScrollRect::m_DecelerationRate)
            .Field("m_ScrollSensitivity", &ScrollRect::m_ScrollSensitivity)
            .Field("m_OnValueChanged", &ScrollRect::m_OnValueChanged);
        // Button and Toggle get their common fields from the Selectable helper, in the same
        // pattern as the graphics above.
        auto button = ComponentRegistry::RegisterComponent<Button>("Button");
        Selectable::RegisterSelectableFields(button).Field("m_OnClick", &Button::m_OnClick);
        auto toggle = ComponentRegistry::RegisterComponent<Toggle>("Toggle");
        Selectable::RegisterSelectableFields(toggle)
            .Field("m_IsOn", &Toggle::m_IsOn)
            .Field("m_Graphic", &Toggle::m_Graphic)
            .Field("m_OnValueChanged", &Toggle::m_OnValueChanged);
        ComponentRegistry::RegisterComponent<EventSystem>("EventSystem")
            .Field("m_DragThreshold", &EventSystem::m_DragThreshold);

        RegisterImageAssets();
        // A plain struct and not a component, hence the separate call. Its names have no m_ prefix
        // because its members have none.
        ComponentRegistry::RegisterStruct<RectOffset>("RectOffset")
            .Field("Left", &RectOffset::Left)
            .Field("Right", &RectOffset::Right)
            .Field("Top", &RectOffset::Top)
            .Field("Bottom", &RectOffset::Bottom);
    }

    // Registers methods under a type and a name, in two forms. Register takes a member function
    // pointer directly; RegisterCall takes an argument kind and a function that unpacks the
    // argument itself. The same name can appear for different types, as SetInteractable does for
    // Selectable and CanvasGroup.
    static void Methods()
    {
        EventMethodRegistry::Register<Button>("Press", &Button::Press);
        EventMethodRegistry::Register<Toggle>("SetIsOn", &Toggle::SetIsOn);
        EventMethodRegistry::Register<ScrollRect>("StopMovement", &ScrollRect::StopMovement);
        // The cast spells out the signature, one float and no result, so that the intended
        // function is chosen even where the name has overloads. The vertical counterpart below
        // does the same.
        EventMethodRegistry::Register<ScrollRect>(
            "SetHorizontalNormalizedPosition",
            static_cast<void (ScrollRect::*)(float)>(&ScrollRect::SetHorizontalNormalizedPosition));
        EventMethodRegistry::Register<ScrollRect>(
            "SetVerticalNormalizedPosition",
            static_cast<void (ScrollRect::*)(float)>(&ScrollRect::SetVerticalNormalizedPosition));
        // The kind and the member read in the function have to agree: String goes with a.String
        // here, and Bool with a.Bool further down. The compiler does not check this pairing, so
        // change both together.
        EventMethodRegistry::RegisterCall<Text>("SetText", PersistentArgument::Kind::String,
                                                [](Text& t, const PersistentArgument& a)
                                                { t.SetText(a.String); });
        // Registered once for the base class Graphic instead of separately for Image, RawImage and
        // Text; Selectable below stands in the same way for Button and Toggle.
        EventMethodRegistry::Register<Graphic>("SetRaycastTarget", &Graphic::SetRaycastTarget);
        EventMethodRegistry::RegisterCall<Selectable>("SetInteractable", PersistentArgument::Kind::Bool,
                                                      [](Selectable& s, const PersistentArgument& a)
                                                      { s.SetInteractable(a.Bool); });
        EventMethodRegistry::Register<CanvasGroup>("SetAlpha", &CanvasGroup::SetAlpha);
        EventMethodRegistry::Register<CanvasGroup>("SetInteractable", &CanvasGroup::SetInteractable);
        EventMethodRegistry::Register<CanvasGroup>("SetBlocksRaycasts", &CanvasGroup::SetBlocksRaycasts);
        // SetActive belongs to the GameObject, which is not a component, so the entry is
        // registered for Transform and goes through it to its object.
        EventMethodRegistry::RegisterCall<Transform>("SetActive", PersistentArgument::Kind::Bool,
                                                     [](Transform& t, const PersistentArgument& a)
                                                     { t.GetGameObject()->SetActive(a.Bool); });
    }
};
} // namespace detail

// Call this before anything looks up a UI component or an event method by name, as the entries do
// not exist until then.
void RegisterTypes()
{
    detail::Registration::Components();
    detail::Registration::Methods();
}
} // namespace Engine::UI
