#pragma once

// The types of later subsystems that GameEvents records carry, declared here so that a record
// header needs none of their headers. Records hold engine objects (stations, customers, panels,
// screen ids) as Engine::WeakRef, plain objects as std::shared_ptr, and enumerations by value.
//
// For the owners of these types:
// - enumerations are declared with their underlying type and must be defined the same way
//   (`enum class EventRewardInfoType : int { ... };`, `namespace Store { enum class EStoreSection : int { ...
//   }; }`);
// - the camera's focus interface and the asset manager's bundle request are declared at namespace
//   scope, since a nested class cannot be declared ahead of its owner: CameraHandler and
//   AssetManager name them as `using ICameraFocus = ::ICameraFocus;` and
//   `using BundleRequest = ::BundleRequest;`.

class Cost;

class Customer;
class Station;
class ActPanel;
class ChallengePanel;
class ScreenIDObject;

class QuestData;
class ActData;
class CatalogItem;

class ICameraFocus;
class BundleRequest;

enum class EventRewardInfoType : int;

namespace Store
{
enum class EStoreSection : int;
}
