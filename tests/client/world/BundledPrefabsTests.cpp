// The bundled game's prefabs as the package ships them: every scroll view clips its rows to its
// viewport, so a row scrolled out of the view neither shows nor catches taps meant for what lies
// around the list (a screen's close button, its tabs, the HUD below it).

#include "support/ClientTestSession.h"

#include "boot/ClientEntry.h"

#include "Engine/GameObject.h"
#include "Engine/Resources.h"
#include "Engine/Transform.h"
#include "Engine/UI/Mask.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
class BundledPrefabsTest : public MarqueeTest::ClientTest
{
protected:
    MarqueeTest::ClientTestSession::Options GetSessionOptions() const override
    {
        MarqueeTest::ClientTestSession::Options options;
        options.StartSdk = false;
        options.CreateTeam = false;
        return options;
    }
    void SetUp() override
    {
        MarqueeTest::ClientTest::SetUp();
        Marquee::RegisterClient(); // every component type the prefabs name
    }

    // The resource paths of every prefab in the package ("ui/prefabs/Inbox", ...).
    static std::vector<std::string> PrefabPaths()
    {
        namespace fs = std::filesystem;
        const fs::path resources = fs::path(MARQUEE_PACKAGE_DIR) / "resources";
        std::vector<std::string> paths;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(resources))
        {
            if (!entry.is_regular_file() || entry.path().extension() != ".json")
                continue;
            std::ifstream file(entry.path());
            const nlohmann::json document = nlohmann::json::parse(file, nullptr, false);
            if (document.is_object() && document.contains("prefab"))
                paths.push_back(fs::relative(entry.path(), resources).replace_extension().generic_string());
        }
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    static bool Clips(const Engine::GameObject* object)
    {
        const auto* rect = object->GetComponent<Engine::UI::RectMask2D>();
        const auto* mask = object->GetComponent<Engine::UI::Mask>();
        return (rect != nullptr && rect->GetEnabled()) || (mask != nullptr && mask->GetEnabled());
    }

    static std::string PathOf(const Engine::Transform* transform)
    {
        std::string path = transform->GetGameObject()->GetName();
        for (const Engine::Transform* up = transform->GetParent(); up != nullptr; up = up->GetParent())
            path = up->GetGameObject()->GetName() + "/" + path;
        return path;
    }
};

// Clipped by a mask on the scroll view itself, on its viewport (the scroll view when it names none), or
// on an object of its prefab around it.
TEST_F(BundledPrefabsTest, EveryScrollViewClipsToItsViewport)
{
    std::vector<std::string> views;
    std::vector<std::string> unclipped;
    for (const std::string& path : PrefabPaths())
    {
        Engine::GameObject* prefab = Engine::Resources::Load<Engine::GameObject>(path);
        ASSERT_NE(prefab, nullptr) << path << " does not load";
        for (const Engine::UI::ScrollRect* scroll : prefab->GetComponentsInChildren<Engine::UI::ScrollRect>(true))
        {
            const std::string where = path + ": " + PathOf(scroll->GetTransform());
            views.push_back(where);
            const Engine::UI::RectTransform* viewport = scroll->GetViewport();
            bool clipped = viewport != nullptr && Clips(viewport->GetGameObject());
            for (const Engine::Transform* up = scroll->GetTransform(); up != nullptr && !clipped; up = up->GetParent())
                clipped = Clips(up->GetGameObject());
            if (!clipped)
                unclipped.push_back(where);
        }
    }
    EXPECT_THAT(views, ::testing::IsSupersetOf({"ui/prefabs/ManagersOffice: ManagersOffice/Stations",
                                                "ui/prefabs/Inbox: Inbox/Pages/Unread/Scroll",
                                                "Map_Custom/MapEditorBuildMenu: MapEditorBuildMenu/Items"}))
        << "the package's prefabs were all read";
    EXPECT_THAT(unclipped, ::testing::IsEmpty()) << "scroll views that do not clip what they scroll";
}
} // namespace
