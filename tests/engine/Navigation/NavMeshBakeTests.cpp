// Baked navigation meshes: a scene's surface puts the mesh baked into the package in place when it
// was made from the geometry the surface collects at load, and builds its mesh at load, with one line,
// when the file is stale, cut short, damaged or not a baked mesh at all.

#include "../EngineTestSupport.h"

#include "Navigation/NavMeshBakedData.h"
#include "Navigation/NavMeshBuild.h"
#include "Navigation/NavigationModule.h"

#include "Engine/GameObject.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Navigation/NavMeshHit.h"
#include "Engine/Navigation/NavMeshBaker.h"
#include "Engine/Navigation/NavMeshPath.h"
#include "Engine/Navigation/NavMeshSurface.h"
#include "Engine/Navigation/NavigationTypes.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

using namespace EngineTests;
using namespace Engine::Navigation;
using Engine::Vector3;

namespace
{
// A 20 x 20 yard; with its wall, a wall across the middle from x = -8 to 8, so that a walk from the
// south-west to the north-west goes round the wall's end.
std::string YardScene(float wallX)
{
    std::ostringstream scene;
    scene << R"({"objects": [{"name": "Yard", "components": [{"type": "NavMeshSurface", "fields": {
                   "m_Size": [30, 10, 30], "m_VoxelSize": 0.25}}],
               "children": [
                 {"name": "Floor", "transform": {"position": [0, -0.1, 0]},
                  "components": [{"type": "NavMeshSource", "fields": {"m_Size": [20, 0.2, 20]}}]})";
    if (wallX != 0.0f)
    {
        scene << R"(, {"name": "Wall", "transform": {"position": [)" << wallX << R"(, 1, 0]},
                  "components": [{"type": "NavMeshSource",
                                  "fields": {"m_Size": [16, 2, 1], "m_Area": "Not Walkable"}}]})";
    }
    scene << "]}]}";
    return scene.str();
}

// A paddock east of the yard's middle: its ground reaches x = 18, past the yard's east edge at 10. It
// is the map a switch to the yard leaves.
constexpr const char* kPaddock = R"({"objects": [{"name": "Paddock", "components": [{"type": "NavMeshSurface",
    "fields": {"m_Center": [8, 0, 0], "m_Size": [30, 10, 30], "m_VoxelSize": 0.25}}],
  "children": [{"name": "Ground", "transform": {"position": [8, -0.1, 0]},
                "components": [{"type": "NavMeshSource", "fields": {"m_Size": [20, 0.2, 20]}}]}]}]})";

constexpr float kNoWall = 0.0f;
constexpr float kWall = -1.0f;
constexpr float kWallMoved = -1.5f;
const std::string kFile = "navmesh/Yard/Yard.navmesh";

class NavMeshBakeTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        RegisterTypes();
    }

    // A new runtime over the package as it is now, with the yard loaded; m_Log holds its lines.
    NavMeshSurface* Load()
    {
        m_Log.reset();
        MakeRuntime();
        RegisterTypes();
        m_Log.emplace();
        Engine::SceneManager::LoadScene("Yard");
        return Engine::FindObjectOfType<NavMeshSurface>();
    }

    // As Load, with the yard loaded beside the paddock, as a map switch loads the next map while the
    // one it replaces is still there; m_Log holds the lines of the yard's load only.
    NavMeshSurface* LoadBesideThePaddock()
    {
        m_Log.reset();
        MakeRuntime();
        RegisterTypes();
        Engine::SceneManager::LoadScene("Paddock");
        m_Log.emplace();
        const Engine::Scene yard = Engine::SceneManager::LoadScene("Yard", Engine::LoadSceneMode::Additive);
        const std::vector<Engine::GameObject*> roots = yard.GetRootGameObjects();
        return roots.empty() ? nullptr : roots.front()->GetComponent<NavMeshSurface>();
    }

    void WriteYard(float wallX) const { m_Package.Write("scenes/Yard.json", YardScene(wallX)); }

    // Bakes the yard as the package build does; answers the files written.
    std::vector<std::string> Bake()
    {
        Load();
        return BakeLoaded("Yard");
    }
    std::vector<std::string> BakeLoaded(const std::string& scene)
    {
        std::vector<std::string> written;
        std::string problem;
        EXPECT_TRUE(NavMeshBaker::BakeScene(Engine::SceneManager::GetSceneByName(scene),
                                            (m_Package.Path() / "navmesh").string(), written, problem))
            << problem;
        return written;
    }

    std::string ReadFile() const
    {
        std::ifstream in(m_Package.Path() / kFile, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    void WriteFile(const std::string& bytes) const { m_Package.Write(kFile, bytes); }

    // The corners of the walk from the south-west to the north-west of the yard.
    static std::vector<Vector3> Walk()
    {
        NavMeshPath path;
        if (!NavMesh::CalculatePath({-7, 0, -5}, {-7, 0, 5}, NavMesh::kAllAreas, path))
        {
            return {};
        }
        return path.GetCorners();
    }
    // Whether the walk goes round the wall (it then turns east of x = 0).
    static bool GoesRoundTheWall(const std::vector<Vector3>& corners)
    {
        return std::any_of(corners.begin(), corners.end(), [](Vector3 c) { return c.x > 0.0f; });
    }
    static void ExpectSameWalk(const std::vector<Vector3>& a, const std::vector<Vector3>& b, const char* name)
    {
        ASSERT_EQ(a.size(), b.size()) << name;
        for (std::size_t i = 0; i < a.size(); ++i)
        {
            EXPECT_TRUE(a[i].x == b[i].x && a[i].y == b[i].y && a[i].z == b[i].z) << name << " corner " << i;
        }
    }

    void TearDown() override
    {
        m_Log.reset();
        EngineTest::TearDown();
    }

    // Lines of the last load about a surface's mesh.
    std::size_t NavigationLines() const
    {
        return static_cast<std::size_t>(std::count_if(m_Log->GetLines().begin(), m_Log->GetLines().end(),
                                                      [](const Engine::LogLine& line)
                                                      { return line.Text.find("NavMeshSurface") != std::string::npos; }));
    }
    bool Logged(Engine::LogType type, const std::string& text) const { return m_Log->Contains(type, text); }

    std::optional<Engine::LogCapture> m_Log;
};

TEST_F(NavMeshBakeTest, ABakedMeshIsPutInPlaceSilentlyAndWalksAsTheMeshBuiltAtLoad)
{
    WriteYard(kWall);
    EXPECT_THAT(Bake(), ::testing::ElementsAre("Yard/Yard.navmesh"));

    NavMeshSurface* surface = Load();
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(NavigationLines(), 0u) << "the baked mesh is used as it is";
    ASSERT_TRUE(surface->HasData());
    const std::vector<Vector3> baked = Walk();
    EXPECT_TRUE(GoesRoundTheWall(baked));
    const int polygons = surface->GetPolygonCount();

    ASSERT_TRUE(surface->BuildNavMesh());
    ExpectSameWalk(baked, Walk(), "baked against built");
    EXPECT_EQ(surface->GetPolygonCount(), polygons);
}

// The file's data is used whenever it names the input the surface collects, and never otherwise: a
// file that names the open yard but holds the walled one's mesh walks round a wall that is not there.
TEST_F(NavMeshBakeTest, TheFileIsUsedForTheInputItNamesOnly)
{
    WriteYard(kWall);
    Load();
    NavigationModule& walled = NavigationModule::Get();
    const BuildOutput wallMesh = BuildNavMeshData(walled.Collect(*Engine::FindObjectOfType<NavMeshSurface>()));
    ASSERT_TRUE(wallMesh.Problem.empty());
    WriteYard(kNoWall);
    Load();
    const std::uint64_t openYard =
        BuildFingerprint(NavigationModule::Get().Collect(*Engine::FindObjectOfType<NavMeshSurface>()));
    WriteFile(NavMeshBakedData::Write(openYard, wallMesh));

    Load();
    EXPECT_TRUE(GoesRoundTheWall(Walk())) << "the open yard with the file naming it walks the file's mesh";

    WriteYard(kWallMoved);
    Load();
    EXPECT_EQ(NavigationLines(), 1u);
    EXPECT_TRUE(Logged(Engine::LogType::Log, "is stale"));
    const std::vector<Vector3> built = Walk();
    EXPECT_TRUE(GoesRoundTheWall(built)) << "built at load from the wall that is there";
}

TEST_F(NavMeshBakeTest, AFileThatCannotBeUsedIsNamedInOneLineAndTheMeshIsBuiltAtLoad)
{
    // Offsets into the file: its header is 36 bytes, then Detour's tile header (the vertex count at 28,
    // the link count at 32), the vertices, and the polygons (each starting with a 4-byte link).
    constexpr std::size_t kTile = 36;
    const auto readInt = [](const std::string& bytes, std::size_t at)
    {
        std::int32_t value;
        std::memcpy(&value, bytes.data() + at, sizeof(value));
        return value;
    };
    const auto writeInt = [](std::string& bytes, std::size_t at, std::int32_t value)
    { std::memcpy(bytes.data() + at, &value, sizeof(value)); };
    const struct
    {
        const char* Name;
        std::function<void(std::string&)> Damage;
        bool MovesTheWall;
        const char* Line;
        // Stale files are news (the geometry may have changed for good reasons), damaged ones trouble.
        Engine::LogType Type = Engine::LogType::Warning;
    } cases[] = {
        {"the wall moved after the bake", [](std::string&) {}, true, "is stale (the file was made from other",
         Engine::LogType::Log},
        {"cut short", [](std::string& b) { b.resize(b.size() / 2); }, false, "is unreadable (the file holds"},
        {"cut inside its header", [](std::string& b) { b.resize(20); }, false, "shorter than its header"},
        {"empty", [](std::string& b) { b.clear(); }, false, "shorter than its header"},
        {"garbage", [](std::string& b) { b.assign(b.size(), '\x5a'); }, false, "is not a baked navigation mesh"},
        {"another format", [&](std::string& b) { writeInt(b, 8, 99); }, false, "the file's format 99"},
        {"made by another build", [&](std::string& b) { writeInt(b, 12, 0); }, false, "build version 0",
         Engine::LogType::Log},
        {"a link count the data does not hold",
         [&](std::string& b) { writeInt(b, kTile + 32, readInt(b, kTile + 32) + 1); }, false, "its counts need"},
        {"a count past any mesh", [&](std::string& b) { writeInt(b, kTile + 28, -7); }, false, "a count out of range"},
        {"a polygon corner outside the vertices",
         [&](std::string& b)
         {
             const std::size_t polygons = kTile + 100 + 12 * static_cast<std::size_t>(readInt(b, kTile + 28));
             b[polygons + 4] = '\xff';
             b[polygons + 5] = '\xff';
         },
         false, "polygon 0 points outside the mesh"},
        {"Detour's magic gone", [&](std::string& b) { writeInt(b, kTile, 0); }, false, "not Detour tile data"},
    };
    WriteYard(kWall);
    Bake();
    const std::string good = ReadFile();
    ASSERT_GT(good.size(), kTile + 100);
    Load();
    const std::vector<Vector3> reference = Walk();
    ASSERT_TRUE(GoesRoundTheWall(reference));
    for (const auto& c : cases)
    {
        std::string bytes = good;
        c.Damage(bytes);
        WriteFile(bytes);
        WriteYard(c.MovesTheWall ? kWallMoved : kWall);
        NavMeshSurface* surface = Load();
        EXPECT_EQ(NavigationLines(), 1u) << c.Name;
        EXPECT_TRUE(Logged(c.Type, c.Line)) << c.Name;
        EXPECT_TRUE(Logged(c.Type, kFile)) << c.Name << ": the line names the file";
        ASSERT_TRUE(surface != nullptr && surface->HasData()) << c.Name;
        if (!c.MovesTheWall)
        {
            ExpectSameWalk(Walk(), reference, c.Name);
        }
    }
}

// A map switch loads the next map while the one it replaces is still there. The next map's surface
// collects its own scene's sources only, as its bake did: it finds its baked mesh, and the mesh holds
// none of the old map's ground once that map is gone.
TEST_F(NavMeshBakeTest, AMapLoadedBesideTheOneItReplacesUsesItsBakedMeshAndKeepsNoneOfTheOldGround)
{
    WriteYard(kWall);
    m_Package.Write("scenes/Paddock.json", kPaddock);
    MakeRuntime();
    RegisterTypes();
    Engine::SceneManager::LoadScene("Paddock");
    EXPECT_THAT(BakeLoaded("Paddock"), ::testing::ElementsAre("Paddock/Paddock.navmesh"));
    EXPECT_THAT(Bake(), ::testing::ElementsAre("Yard/Yard.navmesh"));
    const std::string bakedAlone = ReadFile();

    ASSERT_NE(Load(), nullptr);
    const std::vector<Vector3> alone = Walk();
    ASSERT_TRUE(GoesRoundTheWall(alone));
    NavMeshHit hit;
    ASSERT_FALSE(NavMesh::SamplePosition({14, 0, 0}, hit, 0.5f, NavMesh::kAllAreas)) << "east of the yard";

    // The bake of the yard beside the paddock makes the same file.
    LoadBesideThePaddock();
    EXPECT_THAT(BakeLoaded("Yard"), ::testing::ElementsAre("Yard/Yard.navmesh"));
    EXPECT_TRUE(ReadFile() == bakedAlone) << "the bake beside the paddock wrote other bytes";
    WriteFile(bakedAlone);

    NavMeshSurface* surface = LoadBesideThePaddock();
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(NavigationLines(), 0u) << "the yard's baked mesh is used as it is";
    ASSERT_TRUE(surface->HasData());
    ASSERT_TRUE(Engine::SceneManager::UnloadScene("Paddock"));
    ExpectSameWalk(Walk(), alone, "beside the paddock against alone");
    EXPECT_FALSE(NavMesh::SamplePosition({14, 0, 0}, hit, 0.5f, NavMesh::kAllAreas))
        << "the paddock's ground went with it";

    // A rebuild beside the paddock, at once or on the worker, builds from the yard alone too.
    for (const bool async : {false, true})
    {
        surface = LoadBesideThePaddock();
        ASSERT_NE(surface, nullptr);
        if (async)
        {
            const std::shared_ptr<Engine::AsyncOperation> rebuild = surface->UpdateNavMeshAsync();
            Frame();
            ASSERT_TRUE(rebuild->IsDone());
        }
        else
        {
            ASSERT_TRUE(surface->BuildNavMesh());
        }
        ASSERT_TRUE(Engine::SceneManager::UnloadScene("Paddock"));
        ExpectSameWalk(Walk(), alone, async ? "rebuilt on the worker" : "rebuilt at once");
        EXPECT_FALSE(NavMesh::SamplePosition({14, 0, 0}, hit, 0.5f, NavMesh::kAllAreas)) << async;
    }
}

TEST_F(NavMeshBakeTest, AMissingFileIsNamedOnlyWhenThePackageHoldsBakedMeshes)
{
    WriteYard(kWall);
    ASSERT_TRUE(Load()->HasData());
    EXPECT_EQ(NavigationLines(), 0u) << "a package without baked meshes builds them all at load";
    std::filesystem::create_directories(m_Package.Path() / "navmesh" / "OtherMap");
    ASSERT_TRUE(Load()->HasData());
    EXPECT_EQ(NavigationLines(), 1u);
    EXPECT_TRUE(Logged(Engine::LogType::Log, "no baked navigation mesh " + kFile));
}

TEST_F(NavMeshBakeTest, TheBakeRefusesAMeshItCannotBuildAndSurfacesThatShareAName)
{
    m_Package.Write("scenes/Yard.json", R"({"objects": [
        {"name": "Yard", "components": [{"type": "NavMeshSurface", "fields": {"m_Size": [30, 10, 30]}}]}]})");
    Load();
    std::vector<std::string> written;
    std::string problem;
    EXPECT_FALSE(NavMeshBaker::BakeScene(Engine::SceneManager::GetSceneByName("Yard"),
                                         (m_Package.Path() / "navmesh").string(), written, problem));
    EXPECT_THAT(problem, ::testing::HasSubstr("no walkable geometry"));
    EXPECT_TRUE(written.empty());

    m_Package.Write("scenes/Yard.json", R"({"objects": [
        {"name": "Floor", "transform": {"position": [0, -0.1, 0]},
         "components": [{"type": "NavMeshSource", "fields": {"m_Size": [20, 0.2, 20]}}]},
        {"name": "Yard", "components": [{"type": "NavMeshSurface", "fields": {"m_Size": [30, 10, 30]}}]},
        {"name": "Yard", "components": [{"type": "NavMeshSurface", "fields": {"m_Size": [30, 10, 30]}}]}]})");
    Load();
    written.clear();
    EXPECT_FALSE(NavMeshBaker::BakeScene(Engine::SceneManager::GetSceneByName("Yard"),
                                         (m_Package.Path() / "navmesh").string(), written, problem));
    EXPECT_THAT(problem, ::testing::HasSubstr("two surfaces"));
}
} // namespace
