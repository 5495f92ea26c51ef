# Extensions over the engine's UI canvas and renderers: screen rectangles, eased scrolls, material
# copies down an object tree.
target_sources(client PRIVATE
    core/RectTransformExtension.cpp
    core/SceneObjectMaterialExtension.cpp
    core/ScrollRectExtension.cpp)
