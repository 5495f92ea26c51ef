// The sound table: every one of the 173 names against the audio project with its fade rule, the
// name table and its hashes, and the UI-event tree: the nearest-key walk (a table of paths), the
// walk's pass limit, reading errors, parameters, re-reading at a later boot, and the bundled tuning.

#include "support/AudioTestWorld.h"

#include "audio/UIAudioLookup.h"

#include "Engine/Audio/AudioSystem.h"
#include "Engine/DataAsset.h"
#include "Engine/LogCapture.h"

#include <gmock/gmock.h>

#include <set>
#include <string>
#include <vector>

namespace
{
namespace Audio = Engine::Audio;
using AudioTestWorld::AudioTest;

// One expected row of the sound table. The rows are compared with the generated entries index by
// index, so a sound added to the table needs its row at the same position here.
struct NamedSound
{
    const char* Name;
    // Several names may share one path, for example UI_ButtonGemSmall and UI_ButtonGenSmall, so a
    // path does not identify a name.
    const char* Path;
    // Decides how Stop() ends the sound: true is logged as a "fade" stop, false as an "immediate"
    // one.
    bool AllowFadeout;
};

// The audio project's mapping of sound names, in field order.
const NamedSound kSounds[] = {
    // event:/Interface/
    {"UI_ButtonGemSmall", "event:/Interface/ButtonGenSmall", false},
    {"UI_ButtonGenMed", "event:/Interface/ButtonGenMed", false},
    {"UI_ButtonBack", "event:/Interface/ButtonBack", false},
    {"UI_ButtonSelectRoom", "event:/Interface/ButtonSelectRoom", false},
    {"UI_ButtonSelectItem", "event:/Interface/ButtonSelectItem", false},
    {"UI_ButtonItemAction", "event:/Interface/ButtonItemAction", false},
    {"UI_ButtonTab", "event:/Interface/ButtonTab", false},
    {"UI_ButtonSelectIcon", "event:/Interface/ButtonGenLarge", false},
    {"UI_ButtonCollectCash", "event:/Interface/ButtonCollectCash", false},
    {"UI_ButtonGenSmall", "event:/Interface/ButtonGenSmall", false},
    {"UI_ButtonIcon", "event:/Interface/ButtonIcon", false},
    {"UI_StartManager", "event:/Interface/ButtonStartManager", false},
    {"UI_ButtonPurchaseSpecial", "event:/Interface/ButtonPurchaseSpecial", false},
    {"UI_ButtonClaim", "event:/Interface/ButtonClaim", false},
    // event:/Music/
    {"MX_Theatre_A", "event:/Music/Gameplay", true},
    {"MX_Theatre_B", "event:/Music/Gameplay", true},
    {"MX_Theatre_C", "event:/Music/Gameplay_C", true},
    {"MX_Event_Halloween", "event:/Music/Gameplay_Event_Halloween", true},
    {"MX_Event_Thanksgiving", "event:/Music/Gameplay_Event_Thanksgiving", false},
    {"MX_Event_Xmas", "event:/Music/Gameplay_Event_Xmas", false},
    {"MX_Event_DriveIn", "event:/Music/Gameplay_DriveIn", true},
    {"MX_Event_SciFi", "event:/Music/Gameplay_Event_SciFi", true},
    {"MX_Theater_SkiHill", "event:/Music/Gameplay_Map_SkiHill", true},
    {"MX_Theater_Medievel", "event:/Music/Gameplay_Map_Medievel", false},
    // event:/Presentation/
    {"PRS_NewItemAppear", "event:/Presentation/NewItemAppear", false},
    {"PRS_CollectCash", "event:/Presentation/AutoCollectCash", false},
    {"PRS_TimerCash", "event:/Presentation/TimerCash", false},
    {"PRS_CollectGems", "event:/Presentation/ReceiveGems", false},
    {"PRS_ItemLevelUp", "event:/Presentation/ItemLevelUp", false},
    {"PRS_DropCardReward", "event:/Presentation/DropCardReward", false},
    {"PRS_StationCompleteSting", "event:/Presentation/StationCompleteSting", false},
    {"PRS_ActCompleteSting", "event:/Presentation/ActCompleteSting", false},
    {"PRS_ActBeginSting", "event:/Presentation/ActBeginSting", false},
    {"PRS_ActCompleteCurtain", "event:/Presentation/ActCompleteCurtain", false},
    {"PRS_ActBeginCurtain", "event:/Presentation/ActBeginCurtain", false},
    // event:/Presentation/Gacha/
    {"GACHA_BoxAppear", "event:/Presentation/Gacha/BoxAppear", false},
    {"GACHA_BoxLand", "event:/Presentation/Gacha/BoxLand", false},
    {"GACHA_BoxOpen", "event:/Presentation/Gacha/BoxOpen", false},
    {"GACHA_RewardCash", "event:/Presentation/Gacha/Cash", false},
    {"GACHA_RewardGems", "event:/Presentation/Gacha/Gems", false},
    {"GACHA_RewardManagerCommon", "event:/Presentation/Gacha/ManagerCommon", false},
    {"GACHA_RewardManagerRare", "event:/Presentation/Gacha/ManagerRare", false},
    {"GACHA_RewardManagerLegendary", "event:/Presentation/Gacha/ManagerLegendary", false},
    {"GACHA_RewardTokenBoost", "event:/Presentation/Gacha/TokenBoost", false},
    {"GACHA_RewardTokenManager", "event:/Presentation/Gacha/TokenManager", false},
    {"GACHA_RewardManagerMythic", "event:/Presentation/Gacha/ManagerMythic", false},
    // event:/Presentation/HUD/
    {"HUD_CashUp", "event:/Presentation/HUD/CashUp", false},
    {"HUD_CashDown", "event:/Presentation/HUD/CashDown", false},
    {"HUD_IconAppear", "event:/Presentation/HUD/IconAppear", false},
    {"HUD_PremiumUp", "event:/Presentation/HUD/PremiumUp", false},
    {"HUD_PremiumDown", "event:/Presentation/HUD/PremiumDown", false},
    {"PRS_VIPAppear", "event:/Presentation/HUD/VIPAppear", false},
    // event:/Presentation/ManagerLevelUp/
    {"VO_Manager_LvlUp_DupeSlam", "event:/Presentation/ManagerLevelUp/DupeSlam", false},
    {"VO_Manager_LvlUp_BarRise", "event:/Presentation/ManagerLevelUp/BarRise", false},
    {"VO_Manager_LvlUp_CompleteSting", "event:/Presentation/ManagerLevelUp/CompleteSting", false},
    {"VO_Manager_LvlUp_NewLevel", "event:/Presentation/ManagerLevelUp/NewLevelUpdate", false},
    {"PRS_Manager_LvlUp_DupeSlam", "event:/Presentation/ManagerLevelUp/DupeSlam", false},
    {"PRS_Manager_LvlUp_BarRise", "event:/Presentation/ManagerLevelUp/BarRise", false},
    {"PRS_Manager_LvlUp_CompleteSting", "event:/Presentation/ManagerLevelUp/CompleteSting", false},
    {"PRS_Manager_LvlUp_NewLevel", "event:/Presentation/ManagerLevelUp/NewLevelUpdate", false},
    {"PRS_Manager_LvlUp_PromoteText", "event:/Presentation/ManagerLevelUp/TextSlam", false},
    {"PRS_Manager_LvlUp_StatUpdate", "event:/Presentation/ManagerLevelUp/StatUpdate", false},
    // event:/Presentation/MapUnlock/
    {"PRS_MapUnlockSting", "event:/Presentation/MapUnlock/UnlockSting", false},
    {"PRS_MapUnlockFW_Display", "event:/Presentation/MapUnlock/FW_Display", false},
    {"PRS_MapUnlockFW_Fireworks", "event:/Presentation/MapUnlock/FW_Fireworks", false},
    {"PRS_MapUnlockRibbonCut", "event:/Presentation/MapUnlock/RibbonCut", false},
    // event:/Presentation/PiggyBank/
    {"PRS_PiggyBankUnlock", "event:/Presentation/PiggyBank/Unlock", false},
    {"PRS_PiggyBankFill", "event:/Presentation/PiggyBank/Fill", false},
    {"PRS_PiggyBankOpen", "event:/Presentation/PiggyBank/Open", false},
    // event:/Presentation/Posters/
    {"PRS_Poster_LvlUp_DupeSlam", "event:/Presentation/Posters/DupeSlam", false},
    {"PRS_Poster_LvlUp_BarRise", "event:/Presentation/Posters/BarRise", false},
    {"PRS_Poster_LvlUp_NewLevel", "event:/Presentation/Posters/NewLevelUpdate", false},
    {"PRS_Poster_LvlUp_CompleteSting", "event:/Presentation/Posters/CompleteSting", false},
    {"PRS_Poster_Max_BarRise", "event:/Presentation/Posters/BarRise", false},
    {"PRS_Poster_Max_BarAppear", "event:/Presentation/Posters/BarAppear", false},
    {"PRS_Poster_Max_PercentageUpdate", "event:/Presentation/Posters/NewLevelUpdate", false},
    {"PRS_Poster_Max_ClaimButtonAppear", "event:/Presentation/Posters/ClaimButtonAppear", false},
    {"PRS_Poster_UnlockSting_Generic", "event:/Presentation/Posters/Unlock_Generic", false},
    {"HUD_Poster_Available", "event:/Presentation/Posters/PosterAvailable", false},
    {"PRS_Poster_UnlockTwirl", "event:/Presentation/Posters/PosterTwirl", false},
    {"PRS_Poster_UnlockFireworks", "event:/Presentation/Posters/Fireworks", false},
    {"PRS_Poster_UnlockDuplicate", "event:/Presentation/Posters/Unlock_Duplicate", false},
    {"PRS_Collection_Unlock_Sting", "event:/Presentation/Posters/CollectionUnlockSting", false},
    // event:/Presentation/Posters/Unlock/
    {"PRS_PosterUnlock_DivorceStory", "event:/Presentation/Posters/Unlock/DivorceStory", false},
    {"PRS_PosterUnlock_LFBN", "event:/Presentation/Posters/Unlock/BlueNovember", false},
    {"PRS_PosterUnlock_SpaceKerfuffle", "event:/Presentation/Posters/Unlock/SpaceKerfuffle", false},
    {"PRS_PosterUnlock_ZWomen", "event:/Presentation/Posters/Unlock/ZWomen", false},
    {"PRS_PosterUnlock_SpaceTrack", "event:/Presentation/Posters/Unlock/SpaceTrack", false},
    {"PRS_PosterUnlock_28HoursAfter", "event:/Presentation/Posters/Unlock/28HoursAfter", false},
    {"PRS_PosterUnlock_TT14", "event:/Presentation/Posters/Unlock/TT14", false},
    {"PRS_PosterUnlock_SunriseAvenue", "event:/Presentation/Posters/Unlock/SunriseAve", false},
    {"PRS_PosterUnlock_TinyFishHybrid", "event:/Presentation/Posters/Unlock/TinyFishHybrid", false},
    {"PRS_PosterUnlock_Underlings", "event:/Presentation/Posters/Unlock/Underlings", false},
    {"PRS_PosterUnlock_IcebergWins", "event:/Presentation/Posters/Unlock/IcebergWins", false},
    {"PRS_PosterUnlock_SpiritWranglers", "event:/Presentation/Posters/Unlock/SpiritWranglers", false},
    {"PRS_PosterUnlock_PoliceRobot", "event:/Presentation/Posters/Unlock/PoliceRobot", false},
    {"PRS_PosterUnlock_AngryAdam", "event:/Presentation/Posters/Unlock/AngryAdam", false},
    {"PRS_PosterUnlock_MoralWombat", "event:/Presentation/Posters/Unlock/MoralWombat", false},
    {"PRS_PosterUnlock_12DD", "event:/Presentation/Posters/Unlock/12DD", false},
    {"PRS_PosterUnlock_AttractiveLady", "event:/Presentation/Posters/Unlock/AttractiveLady", false},
    {"PRS_PosterUnlock_BaronOfBracelet", "event:/Presentation/Posters/Unlock/BaronOfBracelet", false},
    {"PRS_PosterUnlock_IncredulousSulk", "event:/Presentation/Posters/Unlock/IncredulousSulk", false},
    {"PRS_PosterUnlock_Departed", "event:/Presentation/Posters/Unlock/Departed", false},
    // event:/Presentation/Unlock/
    {"PRS_UnlockNewTheater", "event:/Presentation/Unlock/UnlockTheater", false},
    {"PRS_UnlockUnlock3DTheater", "event:/Presentation/Unlock/Unlock3DTheater", false},
    {"PRS_UnlockIMaxTheater", "event:/Presentation/Unlock/UnlockIMaxTheater", false},
    {"PRS_UnlockArcade", "event:/Presentation/Unlock/UnlockArcade", false},
    {"PRS_UnlockPopcornMaker", "event:/Presentation/Unlock/UnlockPopcornMaker", false},
    {"PRS_UnlockPoolTable", "event:/Presentation/Unlock/UnlockPoolTable", false},
    {"PRS_UnlockPinball", "event:/Presentation/Unlock/UnlockPinball", false},
    {"PRS_UnlockCoinMachine", "event:/Presentation/Unlock/UnlockCoinMachine", false},
    {"PRS_UnlockTrampoline", "event:/Presentation/Unlock/UnlockTrampoline", false},
    {"PRS_UnlockNewKaraoke", "event:/Presentation/Unlock/UnlockKaraoke", false},
    {"PRS_UnlockBar", "event:/Presentation/Unlock/UnlockBar", false},
    {"FTUE_UpgradeAudioSystem", "event:/Presentation/Unlock/UpgradeAudioSystem", false},
    {"PRS_UnlockMap", "event:/Presentation/Unlock/UnlockMap", false},
    {"PRS_StationUnlockGen", "event:/Presentation/Unlock/UnlockStationGen", false},
    {"PRS_UnlockDriveThru", "event:/Presentation/Unlock/UnlockDriveThru", false},
    {"PRS_UnlockVIPServerBar", "event:/Presentation/Unlock/UnlockBar", false},
    {"PRS_UnlockDriveInScreen", "event:/Presentation/Unlock/UnlockTheater", false},
    {"PRS_UnlockLaserTag", "event:/Presentation/Unlock/UnlockLaserTag", false},
    {"PRS_UnlockBumperCars", "event:/Presentation/Unlock/UnlockBumperCars", false},
    {"PRS_UnlockSpaceStation", "event:/Presentation/Unlock/UnlockSpaceStation", false},
    {"PRS_Unlock_AlienBar", "event:/Presentation/Unlock/UnlockAlienBar", false},
    {"PRS_Unlock_AlienSpa", "event:/Presentation/Unlock/UnlockAlienSpa", false},
    {"PRS_Unlock_Fishing", "event:/Presentation/Unlock/UnlockFishing", false},
    {"PRS_Unlock_PettingZoo", "event:/Presentation/Unlock/UnlockPettingZoo", false},
    {"PRS_Unlock_TargetRange", "event:/Presentation/Unlock/UnlockTargetRange", false},
    {"PRS_UnlockLargeTheater", "event:/Presentation/Unlock/UnlockTheaterLarge", false},
    {"PRS_UnlockHMaxTheater", "event:/Presentation/Unlock/UnlockHMaxTheater", false},
    {"PRS_UnlockDeluxeTheater", "event:/Presentation/Unlock/UnlockTheaterDeluxe", false},
    // event:/SoundEffects/Ambience/
    {"GP_Amb_Theater_A", "event:/SoundEffects/Ambience/AMB_Level_A", true},
    {"GP_Amb_Theater_B", "event:/SoundEffects/Ambience/AMB_Level_B", true},
    {"GP_Amb_Theater_C", "event:/SoundEffects/Ambience/AMB_Level_C", true},
    {"GP_Amb_Theater_D", "event:/SoundEffects/Ambience/AMB_Level_D", true},
    {"GP_Amb_Event_A", "event:/SoundEffects/Ambience/AMB_Event_A", true},
    {"GP_Amb_Event_Halloween", "event:/SoundEffects/Ambience/AMB_Event_Halloween", true},
    {"GP_Amb_Theater_E", "event:/SoundEffects/Ambience/AMB_Level_E", false},
    {"GP_Amb_Event_Thanksgiving", "event:/SoundEffects/Ambience/AMB_Event_Thanksgiving", false},
    {"GP_Amb_Event_Xmas", "event:/SoundEffects/Ambience/AMB_Event_Xmas", false},
    {"GP_Amb_Event_DriveIn", "event:/SoundEffects/Ambience/AMB_DriveIn", true},
    {"GP_Amb_Event_SciFi", "event:/SoundEffects/Ambience/AMB_Event_SciFi", true},
    {"GP_Amb_Theater_SkiHill", "event:/SoundEffects/Ambience/AMB_Map_SkiHill", true},
    {"GP_Amb_Theater_Medievel", "event:/SoundEffects/Ambience/AMB_Map_Medievel", false},
    // event:/SoundEffects/Emitter/
    {"GP_EMT_Arcade", "event:/SoundEffects/Emitter/Arcade", false},
    {"GP_EMT_MovieTheater", "event:/SoundEffects/Emitter/MovieTheater", false},
    {"GP_EMT_BowlingAlley", "event:/SoundEffects/Emitter/BlowlingAlley", false},
    {"GP_EMT_KaraokeBar", "event:/SoundEffects/Emitter/KaraokeBar", false},
    {"GP_EMT_FoodTruck_Fryer", "event:/SoundEffects/Emitter/FoodTruck_Fryer", false},
    {"GP_EMT_FoodTruck_Dessert", "event:/SoundEffects/Emitter/FoodTruck_Dessert", false},
    {"GP_EMT_TechTower", "event:/SoundEffects/Emitter/TechTower", false},
    {"GP_EMT_DriveInScreen", "event:/SoundEffects/Emitter/DriveInScreen", false},
    // event:/SoundEffects/Props/
    {"GP_Prop_ToiletFlush", "event:/SoundEffects/Props/ToiletFlush", false},
    {"GP_Prop_PopcornMaker", "event:/SoundEffects/Props/PopcornMaker", false},
    {"GP_Prop_PoolTable", "event:/SoundEffects/Props/PoolTable", false},
    {"GP_Prop_Pinball", "event:/SoundEffects/Props/Pinball", false},
    {"GP_Prop_CoinMachine", "event:/SoundEffects/Props/CoinMachine", false},
    {"GP_Prop_TrampolineBounce", "event:/SoundEffects/Props/TrampolineBounce", false},
    {"GP_Prop_HelicopterFlyin", "event:/SoundEffects/Props/HelicopterFlyin", false},
    // event:/SoundEffects/StationSelect/
    {"GP_STN_Arcade", "event:/SoundEffects/StationSelect/Arcade", false},
    {"GP_STN_Washroom", "event:/SoundEffects/StationSelect/Washroom", false},
    {"GP_STN_Concessions", "event:/SoundEffects/StationSelect/Concessions", false},
    {"GP_STN_AlienBar", "event:/SoundEffects/StationSelect/AlienBar", false},
    {"GP_STN_AlienSpa", "event:/SoundEffects/StationSelect/AlienSpa", false},
    {"GP_STN_Fishing", "event:/SoundEffects/StationSelect/Fishing", false},
    {"GP_STN_PettingZoo", "event:/SoundEffects/StationSelect/PettingZoo", false},
    {"GP_STN_TargetRange", "event:/SoundEffects/StationSelect/TargetRange", false},
    // event:/SoundEffects/VO/
    {"VO_Manager_Start", "event:/SoundEffects/VO/Manager_Start", false},
    {"VO_Manager_Gacha_New", "event:/SoundEffects/VO/Manager_Gacha_New", false},
    {"VO_Mascot", "event:/SoundEffects/VO/Mascot", false},
    {"VO_Manager_LevelUp", "event:/SoundEffects/VO/Manager_LevelUp", false},
    {"VO_Manager_Gacha_Duplicate", "event:/SoundEffects/VO/Manager_Gacha_Duplicate", false},
    {"VO_Manager_Gacha", "event:/SoundEffects/VO/Manager_Gacha_Duplicate", false},
};

// The event paths of the Start entries logged since the log was cleared, in order.
std::vector<std::string> Started()
{
    // Keeps order and repeats, so comparing the result with an expected list checks which sounds
    // started, how often and in what sequence. Stops and other entries of the log are left out.
    std::vector<std::string> paths;
    for (const Audio::AudioLogEntry& entry : Audio::AudioSystem::GetLog())
        if (entry.Kind == Audio::AudioLogKind::Start)
            paths.push_back(entry.Path);
    return paths;
}

// Turns readable strings into the keys PlayEvent() and StopEvent() take. The order is kept,
// because the walk depends on which key is nearer the end, and an empty list gives an empty path.
std::vector<AnimationKey> Path(const std::vector<std::string>& keys)
{
    // The two iterators select the vector's range constructor, which builds one AnimationKey from
    // each string.
    return {keys.begin(), keys.end()};
}

// Adds nothing to the audio fixture but a suite name of its own for the tests below.
class SoundTableTest : public AudioTest
{
};

TEST_F(SoundTableTest, TheTableNamesEverySoundOfTheAudioProjectInFieldOrder)
{
    const auto entries = GeneratedAudioEvents::Entries();
    // An ASSERT, because the loop below indexes kSounds by the position in entries. With unequal
    // sizes it could read past the end of the array.
    ASSERT_EQ(entries.size(), std::size(kSounds));
    std::set<std::int32_t> hashes;
    std::set<std::string> paths;
    int fading = 0;
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        SCOPED_TRACE(kSounds[i].Name);
        EXPECT_EQ(entries[i].Name, kSounds[i].Name);
        EXPECT_EQ(entries[i].Path, kSounds[i].Path);
        EXPECT_EQ(entries[i].AllowFadeout, kSounds[i].AllowFadeout);
        // Sounds are requested by key and the _KEY constants are bare hashes, so two names with
        // one hash could not be told apart. The set drops repeats, which makes a collision show up
        // as a size smaller than the table.
        hashes.insert(AnimationKey(kSounds[i].Name).m_Hash);
        paths.insert(kSounds[i].Path);
        fading += kSounds[i].AllowFadeout ? 1 : 0;
    }
    EXPECT_EQ(hashes.size(), entries.size()) << "no two names may share a hash";
    // 173 names on 162 paths leaves 11 names that repeat a path used by another row, such as the
    // four VO_Manager_LvlUp names that match PRS_Manager_LvlUp ones. Adding a name to an existing
    // path leaves this number alone; a new path raises it.
    EXPECT_EQ(paths.size(), 162u);
    // Seven music rows and nine ambience rows allow a fade. The count is a second check on the
    // flags, so changing a flag in both tables still has to be confirmed here.
    EXPECT_EQ(fading, 16);
    // The _KEY constants must equal the hash computed from the name at run time, or a Play() by
    // constant would miss the entry that a Play() by name finds. Two constants from different
    // groups are sampled.
    EXPECT_EQ(UIAudioLookup::MX_Theatre_A_KEY, AnimationKey("MX_Theatre_A").m_Hash);
    EXPECT_EQ(UIAudioLookup::UI_ButtonClaim_KEY, AnimationKey("UI_ButtonClaim").m_Hash);
}

TEST_F(SoundTableTest, EveryNamePlaysItsEventAndStopsByItsFadeRule)
{
    UIAudioLookup& sounds = MakeLookup();
    // Captured after the lookup is made, so the error count at the end covers the plays and stops
    // of this loop and not the reading of the tuning.
    Engine::LogCapture log;
    for (const NamedSound& sound : kSounds)
    {
        SCOPED_TRACE(sound.Name);
        // Cleared for each sound, because names that share a path would otherwise add to each
        // other's counts and the expected single stop would be wrong from the second name on.
        Audio::AudioSystem::ClearLog();
        sounds.Play(AnimationKey(sound.Name));
        EXPECT_EQ(Started(), std::vector<std::string>{sound.Path});
        // Looked up after Play(), when the wrapper must hold a live instance. The ASSERT below
        // keeps a missing name from being dereferenced.
        Vantor::FMODEventWrapper* wrapper = sounds.Find(AnimationKey(sound.Name));
        ASSERT_NE(wrapper, nullptr);
        EXPECT_TRUE(wrapper->instance.IsValid());
        sounds.Stop(AnimationKey(sound.Name));
        // The log is matched by path and stop mode together, so a stop made in the wrong mode
        // counts as none and fails the check.
        EXPECT_EQ(Stops(sound.Path, sound.AllowFadeout ? "fade" : "immediate"), 1);
    }
    EXPECT_EQ(log.CountErrors(), 0u) << "the audio project knows every path";
}

// MX_Theatre_A and MX_Theatre_B both name event:/Music/Gameplay. Each wrapper has to hold its own
// instance, since the maps switch between the two names and stopping one must not silence the
// other.
TEST_F(SoundTableTest, NamesSharingAPathHaveInstancesOfTheirOwn)
{
    UIAudioLookup& sounds = MakeLookup();
    sounds.Play(UIAudioLookup::MX_Theatre_A_KEY);
    sounds.Play(UIAudioLookup::MX_Theatre_B_KEY);
    ASSERT_NE(sounds.MX_Theatre_A.instance, sounds.MX_Theatre_B.instance);
    // Counted by path, so both instances are seen together here although they belong to different
    // names.
    EXPECT_EQ(Audio::AudioSystem::GetLiveInstanceCount("event:/Music/Gameplay"), 2);

    sounds.Stop(UIAudioLookup::MX_Theatre_A_KEY);
    // Starts as Stopped so that a query that writes nothing fails the last check instead of
    // passing it.
    Audio::PlaybackState state = Audio::PlaybackState::Stopped;
    sounds.MX_Theatre_B.instance.GetPlaybackState(state);
    EXPECT_NE(state, Audio::PlaybackState::Stopping) << "stopping one leaves the other playing";
    EXPECT_NE(state, Audio::PlaybackState::Stopped);
}

TEST_F(SoundTableTest, BeforeInitializeNothingPlaysAndUnknownNamesDoNothing)
{
    // Created directly and not through MakeLookup(), so Initialize() has not run on it.
    auto* fresh = Engine::DataAsset::Create<UIAudioLookup>();
    fresh->Play(UIAudioLookup::HUD_CashUp_KEY);
    // The bundled tuning has a sound for this event and path, as the last test of the suite shows,
    // so the silence here comes from the missing initialization and not from an unknown path.
    fresh->PlayEvent("Select", Path({"Station"}));
    EXPECT_TRUE(Started().empty());
    EXPECT_FALSE(fresh->IsInitialized());

    UIAudioLookup& sounds = MakeLookup();
    Engine::LogCapture log;
    sounds.Play(AnimationKey("NoSuchSound"));
    sounds.Stop(AnimationKey("NoSuchSound"));
    EXPECT_TRUE(Started().empty());
    // Counts lines of all kinds, so a warning or a plain message would fail this as well as an
    // error. An unknown name in a request is quiet, whereas an unknown name in the tuning is
    // reported when the tree is read.
    EXPECT_EQ(log.GetLines().size(), 0u) << "requests by unknown names log nothing";
}

// E has children B (s1) and S (s2); S has a child B (s3); K lies under E and under itself.
constexpr const char* kTree = R"({
  "AudioEvents": "UI_ButtonSelectItem",
  "E": {
    "AudioEvents": "UI_ButtonGenMed",
    "B": {"AudioEvents": "UI_ButtonBack"},
    "S": {"AudioEvents": "UI_ButtonTab", "B": {"AudioEvents": "UI_ButtonClaim"}},
    "K": {"AudioEvents": "UI_ButtonIcon", "K": {"AudioEvents": "UI_ButtonCollectCash"}},
    "D": {"AudioEvents": ["UI_ButtonItemAction", "UI_ButtonItemAction"]},
    "_note": {"AudioEvents": "UI_StartManager"}
  }
})";

// One request to PlayEvent() with the sounds it must start. It serves both the small test tree and
// the bundled tuning.
struct WalkCase
{
    // Shown by SCOPED_TRACE when the case fails, so it states the rule the case is there for.
    const char* Name;
    const char* Event;
    // Ordered from the outer container to the element itself. The walk prefers keys near the end,
    // so swapping two keys can change what plays.
    std::vector<std::string> Path;
    // The exact list in starting order, with repeats. An empty list means that the request must
    // start nothing at all.
    std::vector<std::string> Played;
};

// At each level the walk looks through the path from its end for a key that is a child of the
// current node, plays that child's sounds and continues from the child. It ends when no key of the
// path matches.
TEST_F(SoundTableTest, TheWalkTakesTheKeyNearestTheEndOfThePathAtEachLevel)
{
    // The short names follow the nodes of kTree: s1 is B under E, s2 is S, s3 is B under S, k1 and
    // k2 are the outer and the inner K, and d is the sound that D lists twice.
    const std::string s1 = "event:/Interface/ButtonBack", s2 = "event:/Interface/ButtonTab",
                      s3 = "event:/Interface/ButtonClaim", k1 = "event:/Interface/ButtonIcon",
                      k2 = "event:/Interface/ButtonCollectCash", d = "event:/Interface/ButtonItemAction";
    // Take the path B, S. Under E the search from the end meets S first and plays s2. The next
    // pass looks at the whole path again, finds B under S and plays s3. With the path S, P, B the
    // first match is B under E, which has no children, so the walk ends after s1 and the sounds of
    // S are not reached.
    const WalkCase cases[] = {
        {"B is nearer the end than S, so S's sounds never play", "E", {"S", "P", "B"}, {s1}},
        {"S, then nothing below it", "E", {"S", "P"}, {s2}},
        {"a repeated nearest key is taken once per level", "E", {"S", "B", "B"}, {s1}},
        {"each pass scans the whole path again: an earlier key at the next level", "E", {"B", "S"}, {s2, s3}},
        {"a key under itself descends twice", "E", {"K"}, {k1, k2}},
        {"an entry listed twice plays twice", "E", {"D"}, {d, d}},
        {"an empty path plays nothing, not even the event's own sounds", "E", {}, {}},
        {"no key of the path under the event", "E", {"X", "Y"}, {}},
        {"keys beginning with _ are not read", "E", {"_note"}, {}},
        {"an event without a tree entry", "Other", {"B"}, {}},
    };
    // Written before the lookup is made, because the tree is read at that point. The tree's root
    // and E carry sounds of their own that no case expects, so a walk that played them would fail.
    WriteTuning("ui_audio_events", kTree);
    UIAudioLookup& sounds = MakeLookup();
    for (const WalkCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // Each case compares the whole list of starts, so the starts of the case before must be
        // gone.
        Audio::AudioSystem::ClearLog();
        sounds.PlayEvent(AnimationKey(c.Event), Path(c.Path));
        EXPECT_EQ(Started(), c.Played);
    }

    // Starts the sounds of S and of the B below it, so that StopEvent() has both to stop. The log
    // is cleared afterwards and then holds only what the stopping does.
    sounds.PlayEvent("E", Path({"B", "S"}));
    Audio::AudioSystem::ClearLog();
    sounds.StopEvent("E", Path({"B", "S"}));
    // Both names are rows without a fade, hence the immediate mode. Stopping has to reach the
    // nested B as well as S, or the sum would be 1.
    EXPECT_EQ(Stops(s2, "immediate") + Stops(s3, "immediate"), 2) << "StopEvent walks the same way";
}

// The event "Deep" with a chain of this many nodes "L", each under the one before, each with a sound.
std::string Chain(int levels)
{
    // Built from the inside out. This is the innermost node, and each turn of the loop wraps the
    // text so far in one more node: for 3 levels the loop runs twice and gives three nodes. A
    // value of 1 or less gives this one node.
    std::string json = R"({"AudioEvents": "UI_ButtonBack"})";
    for (int i = 1; i < levels; ++i)
        json = R"({"AudioEvents": "UI_ButtonBack", "L": )" + json + "}";
    return R"({"Deep": {"L": )" + json + "}}";
}

// The walk reports an overlong descent and returns, so a caller that plays a sound from an input
// handler does not have to handle an exception.
TEST_F(SoundTableTest, AWalkPast101DescentsIsReportedAndCutNotThrown)
{
    // These rows pin the exact edge of the limit. A chain of 100 plays in full without a report. A
    // chain of 101 also plays in full but is reported, so the error does not prove that a sound is
    // missing. Of 140 nodes the first 102 play and the other 38 are cut off.
    const struct
    {
        int Levels;
        int Played;
        bool Reported;
    } cases[] = {{100, 100, false}, {101, 101, true}, {140, 102, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Levels);
        WriteTuning("ui_audio_events", Chain(c.Levels));
        // A new lookup for each case reads the chain just written. The log capture comes after it,
        // so the check for the error sees the walk and not the reading.
        UIAudioLookup& sounds = MakeLookup();
        Engine::LogCapture log;
        Audio::AudioSystem::ClearLog();
        EXPECT_NO_THROW(sounds.PlayEvent("Deep", Path({"L"})));
        // The nodes all name the same sound, so the number of starts is what shows how far the
        // walk came.
        EXPECT_EQ(static_cast<int>(Started().size()), c.Played) << "the sounds reached so far have started";
        EXPECT_EQ(log.Contains(Engine::LogType::Error, "Possible Inifinte loop"), c.Reported);
        // Stopping walks the same chain and meets the same limit, so it has to return normally
        // too.
        EXPECT_NO_THROW(sounds.StopEvent("Deep", Path({"L"})));
    }
}

TEST_F(SoundTableTest, ATreeDeeperThanTheReadLimitIsCutWithAnError)
{
    // Captured before MakeLookup(), because the error is logged while the tree is being read. No
    // event is played in this test.
    Engine::LogCapture log;
    // Taken from the constant, so the chain stays 20 nodes past the limit if the limit changes.
    // The limit must still let enough levels through for the 102 sounds of the walk test above.
    WriteTuning("ui_audio_events", Chain(UIAudioLookup::MAX_TREE_DEPTH + 20));
    MakeLookup();
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "nested deeper than"));
}

TEST_F(SoundTableTest, BadEntriesAreReportedAndSkippedAndTheRestIsRead)
{
    // Three bad entries stand before a good one: a name the table lacks, a number, and an object
    // without "Event". Reading has to continue past each of them to the last entry, and on to the
    // child C of the same node.
    WriteTuning("ui_audio_events", R"({"E": {"A": {
        "AudioEvents": ["NoSuchSound", 5, {"Params": {}}, "UI_ButtonBack"],
        "C": {"AudioEvents": "UI_ButtonClaim"}}}})");
    Engine::LogCapture log;
    UIAudioLookup& sounds = MakeLookup();
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Audio event not found in lookup: NoSuchSound"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Can't add audio event to branch, type not supported"));
    // One error for each bad entry. The number gives the unsupported type error, while the object
    // is of a supported type and fails in the lookup of its name. A fourth error would mean that a
    // good entry was refused.
    EXPECT_EQ(log.CountErrors(), 3u) << "an object without \"Event\" is a name not in the table";

    sounds.PlayEvent("E", Path({"A"}));
    EXPECT_EQ(Started(), std::vector<std::string>{"event:/Interface/ButtonBack"});
    Audio::AudioSystem::ClearLog();
    // C is nearer the end but is not a child of E, so the first pass takes A and plays ButtonBack.
    // The second pass finds C under A and plays ButtonClaim, which shows that the bad list did not
    // cost the node its children.
    sounds.PlayEvent("E", Path({"C", "A"}));
    EXPECT_EQ(Started(),
              (std::vector<std::string>{"event:/Interface/ButtonBack", "event:/Interface/ButtonClaim"}));
}

TEST_F(SoundTableTest, ParamsAreNarrowedToFloatsInKeyOrderAndUnderscoreKeysCountThere)
{
    WriteTuning("ui_audio_events", R"({"E": {"V": {"AudioEvents": [
        {"Event": "VO_Manager_Start", "Params": {"Gender": 0.3, "_Class": 2}},
        {"Event": "VO_Manager_Gacha", "Params": {}}]}}})");
    UIAudioLookup& sounds = MakeLookup();
    const auto& node =
        *sounds.GetAudioRoot().m_Children.at(AnimationKey("E"))->m_Children.at(AnimationKey("V"));
    ASSERT_TRUE(node.m_AudioEvents.has_value());
    ASSERT_EQ(node.m_AudioEvents->size(), 2u);
    // A reference into the tree held by the lookup. It is used again after PlayEvent() below, so
    // the tuning must not be read again in between.
    const auto& voice = node.m_AudioEvents->at(0);
    ASSERT_NE(voice.m_Parameters, nullptr);
    ASSERT_EQ(voice.m_Parameters->size(), 2u);
    EXPECT_EQ(voice.m_Parameters->at(0).Name, "Gender");
    // JSON gives a double, and 0.3 has no exact float form. The expected value is narrowed in the
    // same way, since comparing the float with the double 0.3 would fail.
    EXPECT_EQ(voice.m_Parameters->at(0).Value, static_cast<float>(0.3));
    // Keys that begin with an underscore are skipped as nodes of the tree, but inside "Params"
    // they are ordinary parameter names and must be kept.
    EXPECT_EQ(voice.m_Parameters->at(1).Name, "_Class");
    ASSERT_NE(node.m_AudioEvents->at(1).m_Parameters, nullptr) << "an empty \"Params\" is an empty array";
    EXPECT_TRUE(node.m_AudioEvents->at(1).m_Parameters->empty());

    sounds.PlayEvent("E", Path({"V"}));
    // Starts at a value other than the expected 0.3, so a parameter that was not set, or a query
    // that writes nothing, fails the comparison.
    float gender = 0.0f;
    sounds.VO_Manager_Start.instance.GetParameterByName("Gender", gender);
    EXPECT_EQ(gender, static_cast<float>(0.3)) << "set before the start, from the shared array";
    // Compares addresses, not contents. Because the tree points at the named member, a sound
    // started through an event can be stopped by its name, and the other way round.
    EXPECT_EQ(voice.m_AudioEvent, &sounds.VO_Manager_Start) << "the tree shares the name table's wrapper";
}

TEST_F(SoundTableTest, ReadingAgainAtALaterBootForgetsWhatTuningNoLongerHas)
{
    // The second tuning covers three changes: "Old" disappears from an event that remains, "Gone"
    // disappears as a whole event, and "Kept" gets a different sound.
    WriteTuning("ui_audio_events", R"({"Press": {"Old": {"AudioEvents": "UI_ButtonBack"},
        "Kept": {"AudioEvents": "UI_ButtonClaim"}}, "Gone": {"X": {"AudioEvents": "UI_ButtonTab"}}})");
    UIAudioLookup& sounds = MakeLookup();
    WriteTuning("ui_audio_events", R"({"Press": {"Kept": {"AudioEvents": "UI_ButtonIcon"}}})");
    // Called on the same object, since a new lookup would have no old tree to forget. Writing the
    // tuning alone does not stand for the second reading; this call does.
    sounds.Initialize();

    Audio::AudioSystem::ClearLog();
    sounds.PlayEvent("Press", Path({"Old"}));
    sounds.PlayEvent("Gone", Path({"X"}));
    EXPECT_TRUE(Started().empty()) << "removed nodes and events are gone";
    sounds.PlayEvent("Press", Path({"Kept"}));
    // Exactly one sound is expected. If the second reading added to the old node instead of
    // replacing it, ButtonClaim would start as well.
    EXPECT_EQ(Started(), std::vector<std::string>{"event:/Interface/ButtonIcon"});
}

TEST_F(SoundTableTest, TheBundledTuningReadsCleanlyAndPrefersTheElementsOwnKey)
{
    // Captured before the lookup is made, so a name in the bundled tree that the sound table lacks
    // is counted as an error. No tuning is written in this test, which leaves the bundled one in
    // use.
    Engine::LogCapture log;
    UIAudioLookup& sounds = MakeLookup();
    EXPECT_EQ(log.CountErrors(), 0u) << "every name in the bundled tree is a sound of the table";
    // For the generic button, "Button" is nearest the end and gives ButtonGenSmall, then the next
    // pass finds the store's key below it and adds ButtonGenMed. "PurchaseButton" has an entry of
    // its own that leads no further, so one sound is heard. The drop card shows a path of one key
    // that yields two sounds, and their order is checked too. Changing the sounds of these paths
    // in the bundled tuning means changing these rows.
    const WalkCase cases[] = {
        {"a generic button of the store: the button's click, then the store's below it",
         "Press",
         {"StoreScreen", "Offers", "Button"},
         {"event:/Interface/ButtonGenSmall", "event:/Interface/ButtonGenMed"}},
        {"the store's purchase button: its own key wins over the store's",
         "Press",
         {"StoreScreen", "Offers", "PurchaseButton"},
         {"event:/Interface/ButtonPurchaseSpecial"}},
        {"a station tapped in the world",
         "Select",
         {"Station", "Washroom", "0"},
         {"event:/Interface/ButtonSelectRoom", "event:/SoundEffects/StationSelect/Washroom"}},
        {"a purchase indicator tapped (a fixed path)",
         "Select",
         {"Station"},
         {"event:/Interface/ButtonSelectRoom"}},
        {"a drop card's premium reward",
         "RewardPremium",
         {"DropCard"},
         {"event:/Presentation/DropCardReward", "event:/Presentation/ReceiveGems"}},
        {"a piggy-bank purchase", "Open", {"PiggyBank"}, {"event:/Presentation/PiggyBank/Open"}},
    };
    for (const WalkCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Audio::AudioSystem::ClearLog();
        sounds.PlayEvent(AnimationKey(c.Event), Path(c.Path));
        EXPECT_EQ(Started(), c.Played);
    }
}
} // namespace
