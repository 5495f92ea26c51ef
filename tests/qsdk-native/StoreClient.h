// The game's side of a real-money purchase, as the backend's tests need it: a listener of the billing
// stand-in that submits each store record to "SubmitStorePurchase" (answered on the fake game object's
// "OnCallComplete" one frame later) and confirms the purchase only as the game does: after a grant,
// after "AlreadyGranted" and after a definitive refusal. The store's refund notices go to the SDK's
// server-to-server entry, as the app connects them.
#pragma once

#include <string>
#include <vector>

#include "FakeHost.h"
#include "Services/Billing.h"

namespace QSDKTestSupport
{

class StoreClient : public Services::Billing::Listener
{
public:
    // The fake game object the backend answers.
    static constexpr int64_t ObjectId = 4242;

    struct Answer
    {
        bool success = false;
        Json answer;
        std::string error;
    };

    // Sets the billing stand-in's device (data folder, the package) and answers this object's
    // "OnCallComplete" in the fake game.
    explicit StoreClient(const std::string& dataFolder, const std::string& package = "com.marquee.client");
    ~StoreClient() override;
    StoreClient(const StoreClient&) = delete;
    StoreClient& operator=(const StoreClient&) = delete;

    // Offers the store these bare ids (full store id: the package, ".", the id).
    void Initialize(const std::vector<std::string>& bareIds);
    void Buy(const std::string& bareId);
    static std::string FullId(const std::string& bareId, const std::string& package = "com.marquee.client");

    // Called before a record is submitted (a test may refund it first).
    std::function<void(const Services::Billing::PurchaseRecord&)> beforeSubmit;

    std::vector<Services::Billing::PurchaseRecord> received;
    std::vector<Answer> answers;
    std::vector<std::string> failures;
    bool initialized = false;

    void OnInitializeFailed(Services::Billing::InitializationFailureReason reason) override;
    Services::Billing::PurchaseProcessingResult
    ProcessPurchase(const Services::Billing::PurchaseRecord& record) override;
    void OnPurchaseFailed(const Services::Billing::ProductDefinition& product,
                          Services::Billing::PurchaseFailureReason reason) override;
    void OnInitialized(Services::Billing::StoreController& controller,
                       Services::Billing::ExtensionProvider& extensions) override;

private:
    std::string m_Package;
    Services::Billing::StoreController* m_Controller = nullptr;
    // The records submitted and not yet answered, oldest first.
    std::vector<Services::Billing::PurchaseRecord> m_Submitted;
};

} // namespace QSDKTestSupport
