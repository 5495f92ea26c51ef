#pragma once

// UnlockConditions: an unlock rule read from tuning: one mandatory condition set
// ("MandatoryConditions", every member must hold) and, when the object has the member, a list of
// alternative sets ("SecondaryConditions", at least one must hold; a present but empty list is
// never met). UnlockConditions<> is the abstract rule; UnlockConditions<T> calls its owner back
// with its target when a re-check finds it met.
//
//   std::unique_ptr<UnlockConditions<std::string>> rule;
//   if (!UnlockConditions<std::string>::CheckConditions("HudButton", tuning.Get("UnlockConditions"),
//                                                       [this](const std::string& id) { Unlock(id); }, rule))
//       m_Rules[id] = std::move(rule);          // live: its children re-check on their game events
//   ...
//   m_Rules[id]->Clear();                        // when met and acted on, or when giving up
//
// A met rule stays live and calls back at every later re-check until its owner clears it. The
// callback runs inside the raise of the event that made the rule met, on the main thread; the owner
// may clear and destroy the rule from inside it. A destroyed rule is unsubscribed.
//
// Numbered sets ("UnlockConditions"."RateApp" as an array, each set an alternative): ArmNumbered keeps
// set i under prefix + i, Drop takes a met one out from inside its callback, ClearAll gives them up.

#include "tuning/Conditions.h"
#include "tuning/ICondition.h"

#include "qsdk/JSONNode.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

template <class T = void> class UnlockConditions;

template <> class UnlockConditions<void> : public ICondition
{
public:
    static constexpr std::string_view UNLOCK_CONDITIONS = "UnlockConditions";
    static constexpr std::string_view MANDATORY_CONDITIONS = "MandatoryConditions";
    static constexpr std::string_view SECONDARY_CONDITIONS = "SecondaryConditions";

    explicit UnlockConditions(const QSDK::JSONNode& unlockObject);
    ~UnlockConditions() override;
    UnlockConditions(const UnlockConditions&) = delete;
    UnlockConditions& operator=(const UnlockConditions&) = delete;

    // Mandatory set met and (no secondary list, or at least one secondary set met). Every
    // secondary set is evaluated, also after one was found met.
    bool Met() const final;
    void Clear() override;
    void Check() override = 0;
    std::string ToString() const override;

private:
    std::unique_ptr<Conditions> m_MandatoryConditions;
    std::optional<std::vector<std::unique_ptr<Conditions>>> m_SecondaryConditions;
};

template <class T> class UnlockConditions : public UnlockConditions<void>
{
public:
    using Callback = std::function<void(const T&)>;

    UnlockConditions(T target, const QSDK::JSONNode& unlockObject)
        : UnlockConditions<void>(unlockObject), m_Target(std::move(target))
    {
    }

    const T& Target() const { return m_Target; }
    // Replaces the owner's callbacks with this one (an empty function clears them).
    void OnMet(Callback callback)
    {
        m_OnMet.clear();
        if (callback)
            m_OnMet.push_back(std::move(callback));
    }
    // Adds a callback after those already set; they are called in the order added.
    void AddOnMet(Callback callback)
    {
        if (callback)
            m_OnMet.push_back(std::move(callback));
    }
    bool HasOnMet() const { return !m_OnMet.empty(); }

    // When met and a callback is set, calls every callback with the target.
    void Check() override
    {
        if (m_OnMet.empty() || !Met())
            return;
        // Copies: a callback may clear or destroy this rule, and the later callbacks still run.
        std::vector<Callback> callbacks = m_OnMet;
        T target = m_Target;
        for (const Callback& callback : callbacks)
            callback(target);
    }

    void Clear() override
    {
        UnlockConditions<void>::Clear();
        m_OnMet.clear();
        m_Target = T{};
    }

    // Builds the rule into `rule`. Without a callback: false, and the rule stays live. Met now: the
    // rule is cleared and dropped, the callback runs before this returns, true. Otherwise the
    // callback is armed on the live rule: false.
    static bool CheckConditions(T target, const QSDK::JSONNode& unlockObject, Callback callback,
                                std::unique_ptr<UnlockConditions>& rule)
    {
        rule = std::make_unique<UnlockConditions>(target, unlockObject);
        if (!callback)
            return false;
        if (rule->Met())
        {
            rule->Clear();
            rule.reset();
            callback(target);
            return true;
        }
        rule->AddOnMet(std::move(callback));
        return false;
    }

    // Rules by their target, each waiting for its callback.
    using Rules = std::map<T, std::unique_ptr<UnlockConditions>>;

    // Arms set i of the array `sets` (none when it is no array) under the target prefix + i, each with
    // `callback`: a set met now calls back before this returns and is not kept.
    static void ArmNumbered(Rules& rules, const QSDK::JSONNode& sets, std::string_view prefix,
                            const Callback& callback)
        requires std::is_same_v<T, std::string>
    {
        const std::int64_t count = sets != nullptr && sets.IsArray() ? sets.GetChildCount() : 0;
        for (std::int64_t i = 0; i < count; ++i)
        {
            const std::string target = std::string(prefix) + std::to_string(i);
            std::unique_ptr<UnlockConditions> rule;
            if (!CheckConditions(target, sets.Get(i), callback, rule) && rule)
                rules[target] = std::move(rule);
        }
    }

    // Every rule cleared and dropped. Swapped out first: a cleared rule never calls back into the map
    // being walked.
    static void ClearAll(Rules& rules)
    {
        Rules dropped;
        dropped.swap(rules);
        for (auto& [target, rule] : dropped)
            if (rule)
                rule->Clear();
    }

    // The rule of `target` taken out and cleared; it may be the one calling back.
    static void Drop(Rules& rules, const T& target)
    {
        const auto found = rules.find(target);
        if (found == rules.end())
            return;
        std::unique_ptr<UnlockConditions> rule = std::move(found->second);
        rules.erase(found);
        if (rule)
            rule->Clear();
    }

private:
    T m_Target;
    std::vector<Callback> m_OnMet;
};
