// The audio project bundled with the game: it reads without errors, carries an event for every
// path of the game's sound table (173 sound names over 162 paths) with the buses the audio manager
// uses, and its events behave as the sound table expects of them.

#include "Engine/Audio/AudioSystem.h"
#include "Engine/LogCapture.h"
#include "Engine/Runtime.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace Engine::Audio;

namespace
{
// One row of the sound table, tying a name the game plays to the event path behind it. Both
// members point at string literals, so a row owns nothing and can be copied or read at any time.
// Several rows may share a path: MX_Theatre_A and MX_Theatre_B both play event:/Music/Gameplay.
struct SoundName
{
    // Used for lookups in kFadingNames and in failure messages; the audio project itself knows
    // nothing of this name.
    const char* Name;
    // The full path handed to AudioSystem. Its leading folders also matter to these tests, because
    // the looping test derives the expected behaviour from them.
    const char* Path;
};

// The game's sound table: each sound name with the event path it plays.
const SoundName kSoundTable[] = {
    {"UI_ButtonGemSmall", "event:/Interface/ButtonGenSmall"},
    {"UI_ButtonGenMed", "event:/Interface/ButtonGenMed"},
    {"UI_ButtonBack", "event:/Interface/ButtonBack"},
    {"UI_ButtonSelectRoom", "event:/Interface/ButtonSelectRoom"},
    {"UI_ButtonSelectItem", "event:/Interface/ButtonSelectItem"},
    {"UI_ButtonItemAction", "event:/Interface/ButtonItemAction"},
    {"UI_ButtonTab", "event:/Interface/ButtonTab"},
    {"UI_ButtonSelectIcon", "event:/Interface/ButtonGenLarge"},
    {"UI_ButtonCollectCash", "event:/Interface/ButtonCollectCash"},
    {"UI_ButtonGenSmall", "event:/Interface/ButtonGenSmall"},
    {"UI_ButtonIcon", "event:/Interface/ButtonIcon"},
    {"UI_StartManager", "event:/Interface/ButtonStartManager"},
    {"UI_ButtonPurchaseSpecial", "event:/Interface/ButtonPurchaseSpecial"},
    {"UI_ButtonClaim", "event:/Interface/ButtonClaim"},
    {"MX_Theatre_A", "event:/Music/Gameplay"},
    {"MX_Theatre_B", "event:/Music/Gameplay"},
    {"MX_Theatre_C", "event:/Music/Gameplay_C"},
    {"MX_Event_Halloween", "event:/Music/Gameplay_Event_Halloween"},
    {"MX_Event_Thanksgiving", "event:/Music/Gameplay_Event_Thanksgiving"},
    {"MX_Event_Xmas", "event:/Music/Gameplay_Event_Xmas"},
    {"MX_Event_DriveIn", "event:/Music/Gameplay_DriveIn"},
    {"MX_Event_SciFi", "event:/Music/Gameplay_Event_SciFi"},
    {"MX_Theater_SkiHill", "event:/Music/Gameplay_Map_SkiHill"},
    {"MX_Theater_Medievel", "event:/Music/Gameplay_Map_Medievel"},
    {"PRS_NewItemAppear", "event:/Presentation/NewItemAppear"},
    {"PRS_CollectCash", "event:/Presentation/AutoCollectCash"},
    {"PRS_TimerCash", "event:/Presentation/TimerCash"},
    {"PRS_CollectGems", "event:/Presentation/ReceiveGems"},
    {"PRS_ItemLevelUp", "event:/Presentation/ItemLevelUp"},
    {"PRS_DropCardReward", "event:/Presentation/DropCardReward"},
    {"PRS_StationCompleteSting", "event:/Presentation/StationCompleteSting"},
    {"PRS_ActCompleteSting", "event:/Presentation/ActCompleteSting"},
    {"PRS_ActBeginSting", "event:/Presentation/ActBeginSting"},
    {"PRS_ActCompleteCurtain", "event:/Presentation/ActCompleteCurtain"},
    {"PRS_ActBeginCurtain", "event:/Presentation/ActBeginCurtain"},
    {"GACHA_BoxAppear", "event:/Presentation/Gacha/BoxAppear"},
    {"GACHA_BoxLand", "event:/Presentation/Gacha/BoxLand"},
    {"GACHA_BoxOpen", "event:/Presentation/Gacha/BoxOpen"},
    {"GACHA_RewardCash", "event:/Presentation/Gacha/Cash"},
    {"GACHA_RewardGems", "event:/Presentation/Gacha/Gems"},
    {"GACHA_RewardManagerCommon", "event:/Presentation/Gacha/ManagerCommon"},
    {"GACHA_RewardManagerRare", "event:/Presentation/Gacha/ManagerRare"},
    {"GACHA_RewardManagerLegendary", "event:/Presentation/Gacha/ManagerLegendary"},
    {"GACHA_RewardTokenBoost", "event:/Presentation/Gacha/TokenBoost"},
    {"GACHA_RewardTokenManager", "event:/Presentation/Gacha/TokenManager"},
    {"GACHA_RewardManagerMythic", "event:/Presentation/Gacha/ManagerMythic"},
    {"HUD_CashUp", "event:/Presentation/HUD/CashUp"},
    {"HUD_CashDown", "event:/Presentation/HUD/CashDown"},
    {"HUD_IconAppear", "event:/Presentation/HUD/IconAppear"},
    {"HUD_PremiumUp", "event:/Presentation/HUD/PremiumUp"},
    {"HUD_PremiumDown", "event:/Presentation/HUD/PremiumDown"},
    {"PRS_VIPAppear", "event:/Presentation/HUD/VIPAppear"},
    {"VO_Manager_LvlUp_DupeSlam", "event:/Presentation/ManagerLevelUp/DupeSlam"},
    {"VO_Manager_LvlUp_BarRise", "event:/Presentation/ManagerLevelUp/BarRise"},
    {"VO_Manager_LvlUp_CompleteSting", "event:/Presentation/ManagerLevelUp/CompleteSting"},
    {"VO_Manager_LvlUp_NewLevel", "event:/Presentation/ManagerLevelUp/NewLevelUpdate"},
    {"PRS_Manager_LvlUp_DupeSlam", "event:/Presentation/ManagerLevelUp/DupeSlam"},
    {"PRS_Manager_LvlUp_BarRise", "event:/Presentation/ManagerLevelUp/BarRise"},
    {"PRS_Manager_LvlUp_CompleteSting", "event:/Presentation/ManagerLevelUp/CompleteSting"},
    {"PRS_Manager_LvlUp_NewLevel", "event:/Presentation/ManagerLevelUp/NewLevelUpdate"},
    {"PRS_Manager_LvlUp_PromoteText", "event:/Presentation/ManagerLevelUp/TextSlam"},
    {"PRS_Manager_LvlUp_StatUpdate", "event:/Presentation/ManagerLevelUp/StatUpdate"},
    {"PRS_MapUnlockSting", "event:/Presentation/MapUnlock/UnlockSting"},
    {"PRS_MapUnlockFW_Display", "event:/Presentation/MapUnlock/FW_Display"},
    {"PRS_MapUnlockFW_Fireworks", "event:/Presentation/MapUnlock/FW_Fireworks"},
    {"PRS_MapUnlockRibbonCut", "event:/Presentation/MapUnlock/RibbonCut"},
    {"PRS_PiggyBankUnlock", "event:/Presentation/PiggyBank/Unlock"},
    {"PRS_PiggyBankFill", "event:/Presentation/PiggyBank/Fill"},
    {"PRS_PiggyBankOpen", "event:/Presentation/PiggyBank/Open"},
    {"PRS_Poster_LvlUp_DupeSlam", "event:/Presentation/Posters/DupeSlam"},
    {"PRS_Poster_LvlUp_BarRise", "event:/Presentation/Posters/BarRise"},
    {"PRS_Poster_LvlUp_NewLevel", "event:/Presentation/Posters/NewLevelUpdate"},
    {"PRS_Poster_LvlUp_CompleteSting", "event:/Presentation/Posters/CompleteSting"},
    {"PRS_Poster_Max_BarRise", "event:/Presentation/Posters/BarRise"},
    {"PRS_Poster_Max_BarAppear", "event:/Presentation/Posters/BarAppear"},
    {"PRS_Poster_Max_PercentageUpdate", "event:/Presentation/Posters/NewLevelUpdate"},
    {"PRS_Poster_Max_ClaimButtonAppear", "event:/Presentation/Posters/ClaimButtonAppear"},
    {"PRS_Poster_UnlockSting_Generic", "event:/Presentation/Posters/Unlock_Generic"},
    {"HUD_Poster_Available", "event:/Presentation/Posters/PosterAvailable"},
    {"PRS_Poster_UnlockTwirl", "event:/Presentation/Posters/PosterTwirl"},
    {"PRS_Poster_UnlockFireworks", "event:/Presentation/Posters/Fireworks"},
    {"PRS_Poster_UnlockDuplicate", "event:/Presentation/Posters/Unlock_Duplicate"},
    {"PRS_Collection_Unlock_Sting", "event:/Presentation/Posters/CollectionUnlockSting"},
    {"PRS_PosterUnlock_DivorceStory", "event:/Presentation/Posters/Unlock/DivorceStory"},
    {"PRS_PosterUnlock_LFBN", "event:/Presentation/Posters/Unlock/BlueNovember"},
    {"PRS_PosterUnlock_SpaceKerfuffle", "event:/Presentation/Posters/Unlock/SpaceKerfuffle"},
    {"PRS_PosterUnlock_ZWomen", "event:/Presentation/Posters/Unlock/ZWomen"},
    {"PRS_PosterUnlock_SpaceTrack", "event:/Presentation/Posters/Unlock/SpaceTrack"},
    {"PRS_PosterUnlock_28HoursAfter", "event:/Presentation/Posters/Unlock/28HoursAfter"},
    {"PRS_PosterUnlock_TT14", "event:/Presentation/Posters/Unlock/TT14"},
    {"PRS_PosterUnlock_SunriseAvenue", "event:/Presentation/Posters/Unlock/SunriseAve"},
    {"PRS_PosterUnlock_TinyFishHybrid", "event:/Presentation/Posters/Unlock/TinyFishHybrid"},
    {"PRS_PosterUnlock_Underlings", "event:/Presentation/Posters/Unlock/Underlings"},
    {"PRS_PosterUnlock_IcebergWins", "event:/Presentation/Posters/Unlock/IcebergWins"},
    {"PRS_PosterUnlock_SpiritWranglers", "event:/Presentation/Posters/Unlock/SpiritWranglers"},
    {"PRS_PosterUnlock_PoliceRobot", "event:/Presentation/Posters/Unlock/PoliceRobot"},
    {"PRS_PosterUnlock_AngryAdam", "event:/Presentation/Posters/Unlock/AngryAdam"},
    {"PRS_PosterUnlock_MoralWombat", "event:/Presentation/Posters/Unlock/MoralWombat"},
    {"PRS_PosterUnlock_12DD", "event:/Presentation/Posters/Unlock/12DD"},
    {"PRS_PosterUnlock_AttractiveLady", "event:/Presentation/Posters/Unlock/AttractiveLady"},
    {"PRS_PosterUnlock_BaronOfBracelet", "event:/Presentation/Posters/Unlock/BaronOfBracelet"},
    {"PRS_PosterUnlock_IncredulousSulk", "event:/Presentation/Posters/Unlock/IncredulousSulk"},
    {"PRS_PosterUnlock_Departed", "event:/Presentation/Posters/Unlock/Departed"},
    {"PRS_UnlockNewTheater", "event:/Presentation/Unlock/UnlockTheater"},
    {"PRS_UnlockUnlock3DTheater", "event:/Presentation/Unlock/Unlock3DTheater"},
    {"PRS_UnlockIMaxTheater", "event:/Presentation/Unlock/UnlockIMaxTheater"},
    {"PRS_UnlockArcade", "event:/Presentation/Unlock/UnlockArcade"},
    {"PRS_UnlockPopcornMaker", "event:/Presentation/Unlock/UnlockPopcornMaker"},
    {"PRS_UnlockPoolTable", "event:/Presentation/Unlock/UnlockPoolTable"},
    {"PRS_UnlockPinball", "event:/Presentation/Unlock/UnlockPinball"},
    {"PRS_UnlockCoinMachine", "event:/Presentation/Unlock/UnlockCoinMachine"},
    {"PRS_UnlockTrampoline", "event:/Presentation/Unlock/UnlockTrampoline"},
    {"PRS_UnlockNewKaraoke", "event:/Presentation/Unlock/UnlockKaraoke"},
    {"PRS_UnlockBar", "event:/Presentation/Unlock/UnlockBar"},
    {"FTUE_UpgradeAudioSystem", "event:/Presentation/Unlock/UpgradeAudioSystem"},
    {"PRS_UnlockMap", "event:/Presentation/Unlock/UnlockMap"},
    {"PRS_StationUnlockGen", "event:/Presentation/Unlock/UnlockStationGen"},
    {"PRS_UnlockDriveThru", "event:/Presentation/Unlock/UnlockDriveThru"},
    {"PRS_UnlockVIPServerBar", "event:/Presentation/Unlock/UnlockBar"},
    {"PRS_UnlockDriveInScreen", "event:/Presentation/Unlock/UnlockTheater"},
    {"PRS_UnlockLaserTag", "event:/Presentation/Unlock/UnlockLaserTag"},
    {"PRS_UnlockBumperCars", "event:/Presentation/Unlock/UnlockBumperCars"},
    {"PRS_UnlockSpaceStation", "event:/Presentation/Unlock/UnlockSpaceStation"},
    {"PRS_Unlock_AlienBar", "event:/Presentation/Unlock/UnlockAlienBar"},
    {"PRS_Unlock_AlienSpa", "event:/Presentation/Unlock/UnlockAlienSpa"},
    {"PRS_Unlock_Fishing", "event:/Presentation/Unlock/UnlockFishing"},
    {"PRS_Unlock_PettingZoo", "event:/Presentation/Unlock/UnlockPettingZoo"},
    {"PRS_Unlock_TargetRange", "event:/Presentation/Unlock/UnlockTargetRange"},
    {"PRS_UnlockLargeTheater", "event:/Presentation/Unlock/UnlockTheaterLarge"},
    {"PRS_UnlockHMaxTheater", "event:/Presentation/Unlock/UnlockHMaxTheater"},
    {"PRS_UnlockDeluxeTheater", "event:/Presentation/Unlock/UnlockTheaterDeluxe"},
    {"GP_Amb_Theater_A", "event:/SoundEffects/Ambience/AMB_Level_A"},
    {"GP_Amb_Theater_B", "event:/SoundEffects/Ambience/AMB_Level_B"},
    {"GP_Amb_Theater_C", "event:/SoundEffects/Ambience/AMB_Level_C"},
    {"GP_Amb_Theater_D", "event:/SoundEffects/Ambience/AMB_Level_D"},
    {"GP_Amb_Event_A", "event:/SoundEffects/Ambience/AMB_Event_A"},
    {"GP_Amb_Event_Halloween", "event:/SoundEffects/Ambience/AMB_Event_Halloween"},
    {"GP_Amb_Theater_E", "event:/SoundEffects/Ambience/AMB_Level_E"},
    {"GP_Amb_Event_Thanksgiving", "event:/SoundEffects/Ambience/AMB_Event_Thanksgiving"},
    {"GP_Amb_Event_Xmas", "event:/SoundEffects/Ambience/AMB_Event_Xmas"},
    {"GP_Amb_Event_DriveIn", "event:/SoundEffects/Ambience/AMB_DriveIn"},
    {"GP_Amb_Event_SciFi", "event:/SoundEffects/Ambience/AMB_Event_SciFi"},
    {"GP_Amb_Theater_SkiHill", "event:/SoundEffects/Ambience/AMB_Map_SkiHill"},
    {"GP_Amb_Theater_Medievel", "event:/SoundEffects/Ambience/AMB_Map_Medievel"},
    {"GP_EMT_Arcade", "event:/SoundEffects/Emitter/Arcade"},
    {"GP_EMT_MovieTheater", "event:/SoundEffects/Emitter/MovieTheater"},
    {"GP_EMT_BowlingAlley", "event:/SoundEffects/Emitter/BlowlingAlley"},
    {"GP_EMT_KaraokeBar", "event:/SoundEffects/Emitter/KaraokeBar"},
    {"GP_EMT_FoodTruck_Fryer", "event:/SoundEffects/Emitter/FoodTruck_Fryer"},
    {"GP_EMT_FoodTruck_Dessert", "event:/SoundEffects/Emitter/FoodTruck_Dessert"},
    {"GP_EMT_TechTower", "event:/SoundEffects/Emitter/TechTower"},
    {"GP_EMT_DriveInScreen", "event:/SoundEffects/Emitter/DriveInScreen"},
    {"GP_Prop_ToiletFlush", "event:/SoundEffects/Props/ToiletFlush"},
    {"GP_Prop_PopcornMaker", "event:/SoundEffects/Props/PopcornMaker"},
    {"GP_Prop_PoolTable", "event:/SoundEffects/Props/PoolTable"},
    {"GP_Prop_Pinball", "event:/SoundEffects/Props/Pinball"},
    {"GP_Prop_CoinMachine", "event:/SoundEffects/Props/CoinMachine"},
    {"GP_Prop_TrampolineBounce", "event:/SoundEffects/Props/TrampolineBounce"},
    {"GP_Prop_HelicopterFlyin", "event:/SoundEffects/Props/HelicopterFlyin"},
    {"GP_STN_Arcade", "event:/SoundEffects/StationSelect/Arcade"},
    {"GP_STN_Washroom", "event:/SoundEffects/StationSelect/Washroom"},
    {"GP_STN_Concessions", "event:/SoundEffects/StationSelect/Concessions"},
    {"GP_STN_AlienBar", "event:/SoundEffects/StationSelect/AlienBar"},
    {"GP_STN_AlienSpa", "event:/SoundEffects/StationSelect/AlienSpa"},
    {"GP_STN_Fishing", "event:/SoundEffects/StationSelect/Fishing"},
    {"GP_STN_PettingZoo", "event:/SoundEffects/StationSelect/PettingZoo"},
    {"GP_STN_TargetRange", "event:/SoundEffects/StationSelect/TargetRange"},
    {"VO_Manager_Start", "event:/SoundEffects/VO/Manager_Start"},
    {"VO_Manager_Gacha_New", "event:/SoundEffects/VO/Manager_Gacha_New"},
    {"VO_Mascot", "event:/SoundEffects/VO/Mascot"},
    {"VO_Manager_LevelUp", "event:/SoundEffects/VO/Manager_LevelUp"},
    {"VO_Manager_Gacha_Duplicate", "event:/SoundEffects/VO/Manager_Gacha_Duplicate"},
    {"VO_Manager_Gacha", "event:/SoundEffects/VO/Manager_Gacha_Duplicate"},
};

// The music and ambience that fade out when stopped; the table's other names stop at once.
const std::set<std::string> kFadingNames = {
    "MX_Theatre_A",           "MX_Theatre_B",         "MX_Theatre_C",       "MX_Event_Halloween",
    "MX_Event_DriveIn",       "MX_Event_SciFi",       "MX_Theater_SkiHill", "GP_Amb_Theater_A",
    "GP_Amb_Theater_B",       "GP_Amb_Theater_C",     "GP_Amb_Theater_D",   "GP_Amb_Event_A",
    "GP_Amb_Event_Halloween", "GP_Amb_Event_DriveIn", "GP_Amb_Event_SciFi", "GP_Amb_Theater_SkiHill"};

// Gives each test a runtime of its own, pointed at the bundled package. The tests reach the audio
// project through static AudioSystem calls, so nothing they call takes the runtime as an argument,
// yet it has to exist for the whole test body.
class BundledProjectTest : public ::testing::Test
{
protected:
    // Runs before each test body. Only the first test calls LoadProject itself; the others go
    // straight to events and buses and depend on the runtime made here to have the project within
    // reach.
    void SetUp() override
    {
        Engine::RuntimeOptions options;
        // The directory is fixed at compile time by a macro, so the tests read the real package
        // and not a copy made for testing.
        options.PackagePath = MARQUEE_PACKAGE_DIR;
        m_Runtime = std::make_unique<Engine::Runtime>(options);
    }

    // Owned by the fixture. GoogleTest builds a new fixture object for each test, so the runtime,
    // and whatever a test left playing in it, ends with that test.
    std::unique_ptr<Engine::Runtime> m_Runtime;
};

// Checks the project against the table in both directions that matter: loading logs no error, and
// each path resolves. The loop uses EXPECT, so a run with several unresolved paths reports all of
// them with their sound names, not just the first.
TEST_F(BundledProjectTest, ReadsWithoutErrorsAndHoldsEveryPathOfTheSoundTable)
{
    // Has to exist before LoadProject, since it is the messages written during loading that are
    // counted.
    Engine::LogCapture log;
    // An ASSERT, because without a project each of the lookups below would fail too and bury the
    // real cause under 162 further messages or more.
    ASSERT_TRUE(AudioSystem::LoadProject());
    EXPECT_EQ(log.CountErrors(), 0u);
    // Collects the distinct paths; inserting one that is already there changes nothing.
    std::set<std::string> paths;
    for (const SoundName& sound : kSoundTable)
    {
        // Inserted whether or not the lookup below succeeds, so the final count describes the
        // table alone and a failed lookup does not show up a second time as a wrong count.
        paths.insert(sound.Path);
        EventDescription description;
        EXPECT_EQ(AudioSystem::TryGetEvent(sound.Path, description), Result::Ok)
            << sound.Name << " " << sound.Path;
    }
    // The two totals pin the table itself. Eleven rows reuse a path that another row already has,
    // for example the four VO_Manager_LvlUp_ names and their PRS_Manager_LvlUp_ twins, and 173 -
    // 11 = 162. Adding a row with a new path raises both numbers; adding a second name for a known
    // path raises only the first.
    EXPECT_EQ(std::size(kSoundTable), 173u);
    EXPECT_EQ(paths.size(), 162u);
    // Snapshots are looked up with the same call as events and differ only in the path prefix.
    // They have no row in the sound table, so they are listed here and do not count towards the
    // 162 paths.
    for (const char* snapshot : {"snapshot:/PosterDuck", "snapshot:/StingerDuck"})
    {
        EventDescription description;
        EXPECT_EQ(AudioSystem::TryGetEvent(snapshot, description), Result::Ok) << snapshot;
    }
}

// A bus is found by its full path through the mixer tree, so renaming or moving a group in the
// audio project makes a lookup here fail, even if the sounds routed through it still play.
TEST_F(BundledProjectTest, HasTheBusesTheAudioManagerUses)
{
    // The first entry, with nothing after the slash, is the root of the tree. The last one is four
    // levels deep and resolves only if the nesting is exactly as written.
    for (const char* path : {"bus:/", "bus:/Music", "bus:/SoundEffects", "bus:/SoundEffects/Gameplay",
                             "bus:/SoundEffects/Presentation/Posters/Stings"})
    {
        Bus bus;
        EXPECT_EQ(AudioSystem::TryGetBus(path, bus), Result::Ok) << path;
    }
}

// Derives the expected behaviour from the folder of each path, then checks the fading names by
// actually playing them. Emitters count as looping too, though the test's name speaks only of
// music and ambience.
TEST_F(BundledProjectTest, MusicAndAmbienceLoopAndFadeTheRestEndsByItself)
{
    for (const SoundName& sound : kSoundTable)
    {
        const std::string path = sound.Path;
        // Calling rfind with position 0 can match only at the start, so it works as a prefix test
        // without scanning the rest of the path. For event:/Music/Gameplay_C the first call gives
        // 0 and loops is true; for event:/Interface/ButtonBack all three give npos and loops is
        // false.
        const bool loops = path.rfind("event:/Music/", 0) == 0 ||
                           path.rfind("event:/SoundEffects/Ambience/", 0) == 0 ||
                           path.rfind("event:/SoundEffects/Emitter/", 0) == 0;
        bool oneShot = !loops;
        EXPECT_EQ(AudioSystem::GetEvent(path).IsOneshot(oneShot), Result::Ok);
        EXPECT_EQ(oneShot, !loops) << sound.Name;
        // Looked up by sound name, not by path, so an entry has to be spelled as in the table to
        // be checked. Two names sharing an event are both played, as with MX_Theatre_A and
        // MX_Theatre_B. Looping does not imply fading: MX_Event_Xmas loops but is not in the set,
        // and neither is any emitter.
        if (kFadingNames.count(sound.Name) != 0)
        {
            // A fading stop takes time: the instance is still stopping a frame later.
            EventInstance instance;
            AudioSystem::GetEvent(path).CreateInstance(instance);
            instance.Start();
            // Runs a frame between start and stop, so that the stop meets an instance that has
            // already been started and has something to fade.
            m_Runtime->Tick(0.1f);
            instance.Stop(StopMode::AllowFadeout);
            // The fade has to last longer than this tenth of a second. An event whose fade is
            // shorter, or which has none, would already have stopped when the state is read.
            m_Runtime->Tick(0.1f);
            // Starts as Stopped, a value the expectation refuses, so a state that could not be
            // read fails the check instead of passing by chance.
            PlaybackState state = PlaybackState::Stopped;
            instance.GetPlaybackState(state);
            EXPECT_EQ(state, PlaybackState::Stopping) << sound.Name;
            // Cuts the fade short before the instance is given up, so that it does not go on
            // sounding while the following names are tested in the same runtime.
            instance.Stop(StopMode::Immediate);
            instance.Release();
        }
    }
}

// The manager voice picks its recording by two parameters. The test sets both on an instance that
// was never started, so values have to be accepted and kept before playback begins.
TEST_F(BundledProjectTest, ManagerVoicesTakeGenderAndClass)
{
    EventInstance voice;
    AudioSystem::GetEvent("event:/SoundEffects/VO/Manager_Start").CreateInstance(voice);
    // Created after the instance, so only warnings caused by the parameter calls are counted at
    // the end.
    Engine::LogCapture log;
    EXPECT_EQ(voice.SetParameterByName("Gender", 1.0f), Result::Ok);
    // Accepting the call is not enough to show that 3 is in range, which is why the value is read
    // back below. If the range ended at 2 and the value were clamped, the call could still succeed
    // while the read gave 2.
    EXPECT_EQ(voice.SetParameterByName("Class", 3.0f), Result::Ok);
    // Begins at 0, which differs from the expected 3, so a read that leaves it untouched fails the
    // comparison.
    float value = 0.0f;
    voice.GetParameterByName("Class", value);
    EXPECT_FLOAT_EQ(value, 3.0f) << "the rarest class is in range";
    // Covers both calls: neither the parameter names nor the values may cause a warning.
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 0u);
}
} // namespace
