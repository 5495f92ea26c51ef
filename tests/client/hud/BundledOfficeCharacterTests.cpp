// The office character of the bundled first map: it idles by the build office, walking to random
// points of its "ManagerPose" area within its radius and pausing between walks; placed where no such
// area is near, it stands.

#include "support/PlayedGame.h"

#include "hud/OfficeManager.h"

#include "Engine/GameObject.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Navigation/NavMeshHit.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
float Flat(Engine::Vector3 a, Engine::Vector3 b)
{
    return std::hypot(a.x - b.x, a.z - b.z);
}

TEST(BundledOfficeCharacterTest, TheOfficeCharacterWalksAboutItsAreaByTheOfficeAndPausesBetweenWalks)
{
    PlayTest::PlayedGame::Options options;
    options.Watch = false;
    PlayTest::PlayedGame game(options);
    ASSERT_TRUE(game.BootToFirstMap(120.0)) << game.Describe();
    OfficeManager* character = Engine::FindObjectOfType<OfficeManager>();
    ASSERT_NE(character, nullptr) << "the first map's office has its character";
    const int area = Engine::Navigation::NavMesh::GetAreaFromName(OfficeManager::AREA_NAME);
    ASSERT_GE(area, 0);
    EXPECT_EQ(character->AreaMask(), 1 << area);
    Engine::Navigation::NavMeshHit hit;
    ASSERT_TRUE(Engine::Navigation::NavMesh::SamplePosition(character->StartPoint(), hit, character->m_Radius,
                                                            character->AreaMask()))
        << "the map paints the area where the character stands";

    // Where it stood when it came out of the office, whatever the first frames did.
    const Engine::Vector3 start = character->StartPoint();
    std::vector<Engine::Vector3> targets;
    std::vector<float> changedAt;
    Engine::Vector3 last = character->GetCurrentTarget();
    game.PlayUntil(
        [&]
        {
            const Engine::Vector3 target = character->GetCurrentTarget();
            if (!(target == last))
            {
                targets.push_back(target);
                changedAt.push_back(Engine::Time::GetTime());
                last = target;
            }
            return targets.size() >= 4;
        },
        60.0);
    ASSERT_GE(targets.size(), 4u) << "it walks again after each pause";
    for (const Engine::Vector3& target : targets)
    {
        EXPECT_LE(Flat(target, start), character->m_Radius + 1e-3f);
        EXPECT_TRUE(Engine::Navigation::NavMesh::SamplePosition(target, hit, character->m_Radius,
                                                                character->AreaMask()));
    }
    for (std::size_t i = 1; i < changedAt.size(); ++i)
        EXPECT_GE(changedAt[i] - changedAt[i - 1], character->m_PauseLength - 0.05f);
    EXPECT_LE(Flat(character->GetTransform()->GetPosition(), start), character->m_Radius + 0.5f)
        << "it stays by the office";

    // One placed far from any of the area's points picks its targets but never walks.
    Engine::GameObject* lost = Engine::GameObject::Create("LostOfficeManager");
    lost->GetTransform()->SetPosition({start.x, start.y, start.z + 30.0f});
    lost->AddComponent<Engine::Navigation::NavMeshAgent>();
    OfficeManager* stranded = lost->AddComponent<OfficeManager>();
    stranded->m_Radius = 1.0f;
    stranded->m_PauseLength = 0.5f;
    const Engine::Vector3 before = stranded->GetCurrentTarget();
    game.Play(0.1);
    EXPECT_GT(stranded->PauseTimer(), 0.3f) << "the first tick tried a walk and started the pause";
    game.Play(2.0);
    EXPECT_TRUE(stranded->GetCurrentTarget() == before) << "no walk without a point of its area near";
    EXPECT_LE(stranded->PauseTimer(), stranded->m_PauseLength);
    EXPECT_LT(Flat(lost->GetTransform()->GetPosition(), {start.x, start.y, start.z + 30.0f}), 0.01f);
}
} // namespace
