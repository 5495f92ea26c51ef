#pragma once
// The UI module's types in the component registry (so that scene and prefab files hold them, and
// Instantiate copies their fields) and its event methods. Idempotent; the client calls it at start-up
// and tests in their set-up.
//
// Component names: "RectTransform", "Canvas", "CanvasScaler", "CanvasGroup", "Image", "RawImage",
// "Text", "Mask", "RectMask2D", "LayoutElement", "HorizontalLayoutGroup", "VerticalLayoutGroup",
// "GridLayoutGroup", "ContentSizeFitter", "ScrollRect", "Button", "Toggle", "EventSystem"; asset
// "Sprite"; struct "RectOffset". Event methods (type: method): Button: "Press"; Toggle: "SetIsOn";
// ScrollRect: "StopMovement", "SetHorizontalNormalizedPosition", "SetVerticalNormalizedPosition";
// Text: "SetText"; Graphic: "SetRaycastTarget"; Selectable: "SetInteractable"; CanvasGroup: "SetAlpha",
// "SetInteractable", "SetBlocksRaycasts"; Transform: "SetActive" (a call whose target is an object
// itself, {"object": "Popup"}, reaches its Transform and so switches the object on or off).

namespace Engine::UI
{
void RegisterTypes();
} // namespace Engine::UI
