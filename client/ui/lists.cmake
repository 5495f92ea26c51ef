# Layout lists and grids, dynamic lists, and the item pools with the list types over them.
target_sources(client PRIVATE
    ui/Divider.cpp
    ui/DynamicHorizontalList.cpp
    ui/DynamicList.cpp
    ui/DynamicListItem.cpp
    ui/DynamicVerticalList.cpp
    ui/HorizontalList.cpp
    ui/PooledBase.cpp
    ui/PooledGridBase.cpp
    ui/PooledListBase.cpp
    ui/PrefabListBase.cpp
    ui/StretchyGrid.cpp
    ui/VerticalGrid.cpp
    ui/VerticalList.cpp
    ui/WidgetTypes.cpp)
