/*
 * Turns one macro list of sound names into two matching forms: the public wrapper fields of
 * GeneratedAudioEvents, and a read-only table of entries that can be walked at run time. Whoever
 * expands the list passes a macro as X, which receives the name, the event path and the fade-out
 * flag of each line. The fields hold live state, such as the looked-up description and the current
 * instance; the entries hold constants and a member pointer that leads to the field. Because both
 * forms come from the same lines, a name cannot be in one and missing from the other.
 */
#pragma once

// GeneratedAudioEvents: the sound table's generated part, from the audio project's mapping: one
// public field per sound name, each a Vantor::FMODEventWrapper made with the name's event path and
// fade-out flag. Several names share one path; each has a wrapper (and instances) of its own.
// UIAudioLookup derives from it and adds the name table and the UI-event tree.
//
//   lookup->HUD_CashUp.Play();                           // the field itself
//   for (const auto& entry : GeneratedAudioEvents::Entries()) { entry.Name; entry.Path; ... }
//
// MARQUEE_GENERATED_AUDIO_EVENTS(X) lists the 173 names in field order as X(name, path, allowFadeout);
// exactly 16 music and ambience names fade out when stopped, every other name stops at once.

#include "audio/AudioEvents.h"
#include "audio/FMODEventWrapper.h"

#include <cstddef>
#include <span>
#include <string_view>

// clang-format off
#define MARQUEE_GENERATED_AUDIO_EVENTS(X) \
    X(UI_ButtonGemSmall, "event:/Interface/ButtonGenSmall", false) \
    X(UI_ButtonGenMed, "event:/Interface/ButtonGenMed", false) \
    X(UI_ButtonBack, "event:/Interface/ButtonBack", false) \
    X(UI_ButtonSelectRoom, "event:/Interface/ButtonSelectRoom", false) \
    X(UI_ButtonSelectItem, "event:/Interface/ButtonSelectItem", false) \
    X(UI_ButtonItemAction, "event:/Interface/ButtonItemAction", false) \
    X(UI_ButtonTab, "event:/Interface/ButtonTab", false) \
    X(UI_ButtonSelectIcon, "event:/Interface/ButtonGenLarge", false) \
    X(UI_ButtonCollectCash, "event:/Interface/ButtonCollectCash", false) \
    X(UI_ButtonGenSmall, "event:/Interface/ButtonGenSmall", false) \
    X(UI_ButtonIcon, "event:/Interface/ButtonIcon", false) \
    X(UI_StartManager, "event:/Interface/ButtonStartManager", false) \
    X(UI_ButtonPurchaseSpecial, "event:/Interface/ButtonPurchaseSpecial", false) \
    X(UI_ButtonClaim, "event:/Interface/ButtonClaim", false) \
    X(MX_Theatre_A, "event:/Music/Gameplay", true) \
    X(MX_Theatre_B, "event:/Music/Gameplay", true) \
    X(MX_Theatre_C, "event:/Music/Gameplay_C", true) \
    X(MX_Event_Halloween, "event:/Music/Gameplay_Event_Halloween", true) \
    X(MX_Event_Thanksgiving, "event:/Music/Gameplay_Event_Thanksgiving", false) \
    X(MX_Event_Xmas, "event:/Music/Gameplay_Event_Xmas", false) \
    X(MX_Event_DriveIn, "event:/Music/Gameplay_DriveIn", true) \
    X(MX_Event_SciFi, "event:/Music/Gameplay_Event_SciFi", true) \
    X(MX_Theater_SkiHill, "event:/Music/Gameplay_Map_SkiHill", true) \
    X(MX_Theater_Medievel, "event:/Music/Gameplay_Map_Medievel", false) \
    X(PRS_NewItemAppear, "event:/Presentation/NewItemAppear", false) \
    X(PRS_CollectCash, "event:/Presentation/AutoCollectCash", false) \
    X(PRS_TimerCash, "event:/Presentation/TimerCash", false) \
    X(PRS_CollectGems, "event:/Presentation/ReceiveGems", false) \
    X(PRS_ItemLevelUp, "event:/Presentation/ItemLevelUp", false) \
    X(PRS_DropCardReward, "event:/Presentation/DropCardReward", false) \
    X(PRS_StationCompleteSting, "event:/Presentation/StationCompleteSting", false) \
    X(PRS_ActCompleteSting, "event:/Presentation/ActCompleteSting", false) \
    X(PRS_ActBeginSting, "event:/Presentation/ActBeginSting", false) \
    X(PRS_ActCompleteCurtain, "event:/Presentation/ActCompleteCurtain", false) \
    X(PRS_ActBeginCurtain, "event:/Presentation/ActBeginCurtain", false) \
    X(GACHA_BoxAppear, "event:/Presentation/Gacha/BoxAppear", false) \
    X(GACHA_BoxLand, "event:/Presentation/Gacha/BoxLand", false) \
    X(GACHA_BoxOpen, "event:/Presentation/Gacha/BoxOpen", false) \
    X(GACHA_RewardCash, "event:/Presentation/Gacha/Cash", false) \
    X(GACHA_RewardGems, "event:/Presentation/Gacha/Gems", false) \
    X(GACHA_RewardManagerCommon, "event:/Presentation/Gacha/ManagerCommon", false) \
    X(GACHA_RewardManagerRare, "event:/Presentation/Gacha/ManagerRare", false) \
    X(GACHA_RewardManagerLegendary, "event:/Presentation/Gacha/ManagerLegendary", false) \
    X(GACHA_RewardTokenBoost, "event:/Presentation/Gacha/TokenBoost", false) \
    X(GACHA_RewardTokenManager, "event:/Presentation/Gacha/TokenManager", false) \
    X(GACHA_RewardManagerMythic, "event:/Presentation/Gacha/ManagerMythic", false) \
    X(HUD_CashUp, "event:/Presentation/HUD/CashUp", false) \
    X(HUD_CashDown, "event:/Presentation/HUD/CashDown", false) \
    X(HUD_IconAppear, "event:/Presentation/HUD/IconAppear", false) \
    X(HUD_PremiumUp, "event:/Presentation/HUD/PremiumUp", false) \
    X(HUD_PremiumDown, "event:/Presentation/HUD/PremiumDown", false) \
    X(PRS_VIPAppear, "event:/Presentation/HUD/VIPAppear", false) \
    X(VO_Manager_LvlUp_DupeSlam, "event:/Presentation/ManagerLevelUp/DupeSlam", false) \
    X(VO_Manager_LvlUp_BarRise, "event:/Presentation/ManagerLevelUp/BarRise", false) \
    X(VO_Manager_LvlUp_CompleteSting, "event:/Presentation/ManagerLevelUp/CompleteSting", false) \
    X(VO_Manager_LvlUp_NewLevel, "event:/Presentation/ManagerLevelUp/NewLevelUpdate", false) \
    X(PRS_Manager_LvlUp_DupeSlam, "event:/Presentation/ManagerLevelUp/DupeSlam", false) \
    X(PRS_Manager_LvlUp_BarRise, "event:/Presentation/ManagerLevelUp/BarRise", false) \
    X(PRS_Manager_LvlUp_CompleteSting, "event:/Presentation/ManagerLevelUp/CompleteSting", false) \
    X(PRS_Manager_LvlUp_NewLevel, "event:/Presentation/ManagerLevelUp/NewLevelUpdate", false) \
    X(PRS_Manager_LvlUp_PromoteText, "event:/Presentation/ManagerLevelUp/TextSlam", false) \
    X(PRS_Manager_LvlUp_StatUpdate, "event:/Presentation/ManagerLevelUp/StatUpdate", false) \
    X(PRS_MapUnlockSting, "event:/Presentation/MapUnlock/UnlockSting", false) \
    X(PRS_MapUnlockFW_Display, "event:/Presentation/MapUnlock/FW_Display", false) \
    X(PRS_MapUnlockFW_Fireworks, "event:/Presentation/MapUnlock/FW_Fireworks", false) \
    X(PRS_MapUnlockRibbonCut, "event:/Presentation/MapUnlock/RibbonCut", false) \
    X(PRS_PiggyBankUnlock, "event:/Presentation/PiggyBank/Unlock", false) \
    X(PRS_PiggyBankFill, "event:/Presentation/PiggyBank/Fill", false) \
    X(PRS_PiggyBankOpen, "event:/Presentation/PiggyBank/Open", false) \
    X(PRS_Poster_LvlUp_DupeSlam, "event:/Presentation/Posters/DupeSlam", false) \
    X(PRS_Poster_LvlUp_BarRise, "event:/Presentation/Posters/BarRise", false) \
    X(PRS_Poster_LvlUp_NewLevel, "event:/Presentation/Posters/NewLevelUpdate", false) \
    X(PRS_Poster_LvlUp_CompleteSting, "event:/Presentation/Posters/CompleteSting", false) \
    X(PRS_Poster_Max_BarRise, "event:/Presentation/Posters/BarRise", false) \
    X(PRS_Poster_Max_BarAppear, "event:/Presentation/Posters/BarAppear", false) \
    X(PRS_Poster_Max_PercentageUpdate, "event:/Presentation/Posters/NewLevelUpdate", false) \
    X(PRS_Poster_Max_ClaimButtonAppear, "event:/Presentation/Posters/ClaimButtonAppear", false) \
    X(PRS_Poster_UnlockSting_Generic, "event:/Presentation/Posters/Unlock_Generic", false) \
    X(HUD_Poster_Available, "event:/Presentation/Posters/PosterAvailable", false) \
    X(PRS_Poster_UnlockTwirl, "event:/Presentation/Posters/PosterTwirl", false) \
    X(PRS_Poster_UnlockFireworks, "event:/Presentation/Posters/Fireworks", false) \
    X(PRS_Poster_UnlockDuplicate, "event:/Presentation/Posters/Unlock_Duplicate", false) \
    X(PRS_Collection_Unlock_Sting, "event:/Presentation/Posters/CollectionUnlockSting", false) \
    X(PRS_PosterUnlock_DivorceStory, "event:/Presentation/Posters/Unlock/DivorceStory", false) \
    X(PRS_PosterUnlock_LFBN, "event:/Presentation/Posters/Unlock/BlueNovember", false) \
    X(PRS_PosterUnlock_SpaceKerfuffle, "event:/Presentation/Posters/Unlock/SpaceKerfuffle", false) \
    X(PRS_PosterUnlock_ZWomen, "event:/Presentation/Posters/Unlock/ZWomen", false) \
    X(PRS_PosterUnlock_SpaceTrack, "event:/Presentation/Posters/Unlock/SpaceTrack", false) \
    X(PRS_PosterUnlock_28HoursAfter, "event:/Presentation/Posters/Unlock/28HoursAfter", false) \
    X(PRS_PosterUnlock_TT14, "event:/Presentation/Posters/Unlock/TT14", false) \
    X(PRS_PosterUnlock_SunriseAvenue, "event:/Presentation/Posters/Unlock/SunriseAve", false) \
    X(PRS_PosterUnlock_TinyFishHybrid, "event:/Presentation/Posters/Unlock/TinyFishHybrid", false) \
    X(PRS_PosterUnlock_Underlings, "event:/Presentation/Posters/Unlock/Underlings", false) \
    X(PRS_PosterUnlock_IcebergWins, "event:/Presentation/Posters/Unlock/IcebergWins", false) \
    X(PRS_PosterUnlock_SpiritWranglers, "event:/Presentation/Posters/Unlock/SpiritWranglers", false) \
    X(PRS_PosterUnlock_PoliceRobot, "event:/Presentation/Posters/Unlock/PoliceRobot", false) \
    X(PRS_PosterUnlock_AngryAdam, "event:/Presentation/Posters/Unlock/AngryAdam", false) \
    X(PRS_PosterUnlock_MoralWombat, "event:/Presentation/Posters/Unlock/MoralWombat", false) \
    X(PRS_PosterUnlock_12DD, "event:/Presentation/Posters/Unlock/12DD", false) \
    X(PRS_PosterUnlock_AttractiveLady, "event:/Presentation/Posters/Unlock/AttractiveLady", false) \
    X(PRS_PosterUnlock_BaronOfBracelet, "event:/Presentation/Posters/Unlock/BaronOfBracelet", false) \
    X(PRS_PosterUnlock_IncredulousSulk, "event:/Presentation/Posters/Unlock/IncredulousSulk", false) \
    X(PRS_PosterUnlock_Departed, "event:/Presentation/Posters/Unlock/Departed", false) \
    X(PRS_UnlockNewTheater, "event:/Presentation/Unlock/UnlockTheater", false) \
    X(PRS_UnlockUnlock3DTheater, "event:/Presentation/Unlock/Unlock3DTheater", false) \
    X(PRS_UnlockIMaxTheater, "event:/Presentation/Unlock/UnlockIMaxTheater", false) \
    X(PRS_UnlockArcade, "event:/Presentation/Unlock/UnlockArcade", false) \
    X(PRS_UnlockPopcornMaker, "event:/Presentation/Unlock/UnlockPopcornMaker", false) \
    X(PRS_UnlockPoolTable, "event:/Presentation/Unlock/UnlockPoolTable", false) \
    X(PRS_UnlockPinball, "event:/Presentation/Unlock/UnlockPinball", false) \
    X(PRS_UnlockCoinMachine, "event:/Presentation/Unlock/UnlockCoinMachine", false) \
    X(PRS_UnlockTrampoline, "event:/Presentation/Unlock/UnlockTrampoline", false) \
    X(PRS_UnlockNewKaraoke, "event:/Presentation/Unlock/UnlockKaraoke", false) \
    X(PRS_UnlockBar, "event:/Presentation/Unlock/UnlockBar", false) \
    X(FTUE_UpgradeAudioSystem, "event:/Presentation/Unlock/UpgradeAudioSystem", false) \
    X(PRS_UnlockMap, "event:/Presentation/Unlock/UnlockMap", false) \
    X(PRS_StationUnlockGen, "event:/Presentation/Unlock/UnlockStationGen", false) \
    X(PRS_UnlockDriveThru, "event:/Presentation/Unlock/UnlockDriveThru", false) \
    X(PRS_UnlockVIPServerBar, "event:/Presentation/Unlock/UnlockBar", false) \
    X(PRS_UnlockDriveInScreen, "event:/Presentation/Unlock/UnlockTheater", false) \
    X(PRS_UnlockLaserTag, "event:/Presentation/Unlock/UnlockLaserTag", false) \
    X(PRS_UnlockBumperCars, "event:/Presentation/Unlock/UnlockBumperCars", false) \
    X(PRS_UnlockSpaceStation, "event:/Presentation/Unlock/UnlockSpaceStation", false) \
    X(PRS_Unlock_AlienBar, "event:/Presentation/Unlock/UnlockAlienBar", false) \
    X(PRS_Unlock_AlienSpa, "event:/Presentation/Unlock/UnlockAlienSpa", false) \
    X(PRS_Unlock_Fishing, "event:/Presentation/Unlock/UnlockFishing", false) \
    X(PRS_Unlock_PettingZoo, "event:/Presentation/Unlock/UnlockPettingZoo", false) \
    X(PRS_Unlock_TargetRange, "event:/Presentation/Unlock/UnlockTargetRange", false) \
    X(PRS_UnlockLargeTheater, "event:/Presentation/Unlock/UnlockTheaterLarge", false) \
    X(PRS_UnlockHMaxTheater, "event:/Presentation/Unlock/UnlockHMaxTheater", false) \
    X(PRS_UnlockDeluxeTheater, "event:/Presentation/Unlock/UnlockTheaterDeluxe", false) \
    X(GP_Amb_Theater_A, "event:/SoundEffects/Ambience/AMB_Level_A", true) \
    X(GP_Amb_Theater_B, "event:/SoundEffects/Ambience/AMB_Level_B", true) \
    X(GP_Amb_Theater_C, "event:/SoundEffects/Ambience/AMB_Level_C", true) \
    X(GP_Amb_Theater_D, "event:/SoundEffects/Ambience/AMB_Level_D", true) \
    X(GP_Amb_Event_A, "event:/SoundEffects/Ambience/AMB_Event_A", true) \
    X(GP_Amb_Event_Halloween, "event:/SoundEffects/Ambience/AMB_Event_Halloween", true) \
    X(GP_Amb_Theater_E, "event:/SoundEffects/Ambience/AMB_Level_E", false) \
    X(GP_Amb_Event_Thanksgiving, "event:/SoundEffects/Ambience/AMB_Event_Thanksgiving", false) \
    X(GP_Amb_Event_Xmas, "event:/SoundEffects/Ambience/AMB_Event_Xmas", false) \
    X(GP_Amb_Event_DriveIn, "event:/SoundEffects/Ambience/AMB_DriveIn", true) \
    X(GP_Amb_Event_SciFi, "event:/SoundEffects/Ambience/AMB_Event_SciFi", true) \
    X(GP_Amb_Theater_SkiHill, "event:/SoundEffects/Ambience/AMB_Map_SkiHill", true) \
    X(GP_Amb_Theater_Medievel, "event:/SoundEffects/Ambience/AMB_Map_Medievel", false) \
    X(GP_EMT_Arcade, "event:/SoundEffects/Emitter/Arcade", false) \
    X(GP_EMT_MovieTheater, "event:/SoundEffects/Emitter/MovieTheater", false) \
    X(GP_EMT_BowlingAlley, "event:/SoundEffects/Emitter/BlowlingAlley", false) \
    X(GP_EMT_KaraokeBar, "event:/SoundEffects/Emitter/KaraokeBar", false) \
    X(GP_EMT_FoodTruck_Fryer, "event:/SoundEffects/Emitter/FoodTruck_Fryer", false) \
    X(GP_EMT_FoodTruck_Dessert, "event:/SoundEffects/Emitter/FoodTruck_Dessert", false) \
    X(GP_EMT_TechTower, "event:/SoundEffects/Emitter/TechTower", false) \
    X(GP_EMT_DriveInScreen, "event:/SoundEffects/Emitter/DriveInScreen", false) \
    X(GP_Prop_ToiletFlush, "event:/SoundEffects/Props/ToiletFlush", false) \
    X(GP_Prop_PopcornMaker, "event:/SoundEffects/Props/PopcornMaker", false) \
    X(GP_Prop_PoolTable, "event:/SoundEffects/Props/PoolTable", false) \
    X(GP_Prop_Pinball, "event:/SoundEffects/Props/Pinball", false) \
    X(GP_Prop_CoinMachine, "event:/SoundEffects/Props/CoinMachine", false) \
    X(GP_Prop_TrampolineBounce, "event:/SoundEffects/Props/TrampolineBounce", false) \
    X(GP_Prop_HelicopterFlyin, "event:/SoundEffects/Props/HelicopterFlyin", false) \
    X(GP_STN_Arcade, "event:/SoundEffects/StationSelect/Arcade", false) \
    X(GP_STN_Washroom, "event:/SoundEffects/StationSelect/Washroom", false) \
    X(GP_STN_Concessions, "event:/SoundEffects/StationSelect/Concessions", false) \
    X(GP_STN_AlienBar, "event:/SoundEffects/StationSelect/AlienBar", false) \
    X(GP_STN_AlienSpa, "event:/SoundEffects/StationSelect/AlienSpa", false) \
    X(GP_STN_Fishing, "event:/SoundEffects/StationSelect/Fishing", false) \
    X(GP_STN_PettingZoo, "event:/SoundEffects/StationSelect/PettingZoo", false) \
    X(GP_STN_TargetRange, "event:/SoundEffects/StationSelect/TargetRange", false) \
    X(VO_Manager_Start, "event:/SoundEffects/VO/Manager_Start", false) \
    X(VO_Manager_Gacha_New, "event:/SoundEffects/VO/Manager_Gacha_New", false) \
    X(VO_Mascot, "event:/SoundEffects/VO/Mascot", false) \
    X(VO_Manager_LevelUp, "event:/SoundEffects/VO/Manager_LevelUp", false) \
    X(VO_Manager_Gacha_Duplicate, "event:/SoundEffects/VO/Manager_Gacha_Duplicate", false) \
    X(VO_Manager_Gacha, "event:/SoundEffects/VO/Manager_Gacha_Duplicate", false)
// clang-format on

class GeneratedAudioEvents : public Vantor::IGeneratedAudioEvents
{
public:
    // One row of the constant table that Entries() returns. A row belongs to the class and not to
    // an object, so it tells nothing about what is playing. The macro in GeneratedAudioEvents.cpp
    // fills the rows by position, in the order Name, Path, AllowFadeout, Field, so reordering
    // these members means reordering that macro too. Name and Path share a type, so swapping just
    // those two would still compile and put each text in the wrong place. Every member must stay
    // usable in a constant expression, since the table is constexpr.
    struct Entry
    {
        // The field's identifier as text, made by the preprocessor with #name, so it matches the
        // member's spelling and case exactly: the line for HUD_CashUp gives "HUD_CashUp". Renaming
        // a line in the list renames the field and this text together, and anything that finds the
        // sound by its old text stops matching. Names are unique, because a repeated one would
        // declare the same member twice and fail to compile. The view points at a string literal,
        // so it stays valid for the whole run.
        std::string_view Name;
        // The event path as the list gives it, from the same literal the field's wrapper is made
        // with. It is not a unique key: MX_Theatre_A and MX_Theatre_B both carry
        // "event:/Music/Gameplay", so a search by path can meet more than one row. The compiler
        // does not check it against the audio project; a misspelt path shows up only when the
        // wrapper is played and its lookup fails. The wrapper keeps its own std::string, so
        // changing that wrapper's Event leaves this value as it was.
        std::string_view Path;
        // The fade-out flag the wrapper starts with. MX_Theatre_A is listed with true and
        // MX_Event_Xmas with false, so by default stopping the first lets it fade and stopping the
        // second cuts it off. The wrapper's own AllowFadeout is public and can be changed later,
        // and Stop reads that one, so this value gives the listed setting and not necessarily the
        // current one. The flag is kept per name and not per path, so two names that share a path
        // could be given different values.
        bool AllowFadeout = false;
        // Names a member of the class, not a wrapper in memory, so it has to be applied to a table
        // object: (table.*entry.Field).Play() plays that table's own wrapper. It works on an
        // object of a derived class such as UIAudioLookup as well. For the HUD_CashUp row,
        // table.*entry.Field and table.HUD_CashUp are the same wrapper, so a change made through
        // one is seen through the other. Rows built from the list get a real member; the null
        // default applies only to an Entry made without one, and applying a null member pointer is
        // undefined behaviour.
        Vantor::FMODEventWrapper GeneratedAudioEvents::*Field = nullptr;
    };

    // The expected number of names, written by hand as a check on the list.
    // GeneratedAudioEvents.cpp compares it at compile time with the table built from the list, so
    // adding one name means 174 here, or the build stops. The table takes its size from the list
    // and not from this number. The check counts lines only: replacing one name with another
    // passes it.
    static constexpr std::size_t COUNT = 173;

    // Every sound name in field order.
    static std::span<const Entry> Entries();

// Turns a list line into a data member with its initialiser: the HUD_CashUp line becomes a wrapper
// field HUD_CashUp{"event:/Presentation/HUD/CashUp", false}. The braces call the wrapper's
// explicit constructor directly; a form with = and a braced list would not compile. The semicolon
// belongs to this macro because the list puts nothing between its lines, just as the table's macro
// brings its own comma. The name is used as an identifier, so it cannot begin with a digit;
// PRS_PosterUnlock_28HoursAfter is valid because of its prefix.
#define MARQUEE_AUDIO_EVENT_FIELD(name, path, fade) Vantor::FMODEventWrapper name{path, fade};
    // Members are constructed in list order and destroyed in reverse, so moving a line changes
    // that order along with the order of Entries(). Construction only stores the path and the
    // flag; no event is looked up until a wrapper is first played. The fields must stay public,
    // since the table takes their member pointers from outside the class. Wrappers that share a
    // path keep separate instances: stopping MX_Theatre_A leaves music started through
    // MX_Theatre_B running. Inside the list, every line but the last needs its trailing backslash,
    // and a // comment would swallow the lines after it.
    MARQUEE_GENERATED_AUDIO_EVENTS(MARQUEE_AUDIO_EVENT_FIELD)
#undef MARQUEE_AUDIO_EVENT_FIELD
};
