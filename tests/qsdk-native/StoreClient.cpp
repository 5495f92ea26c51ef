#include "StoreClient.h"

#include "qsdkplugin/ServerToServer.h"

namespace QSDKTestSupport
{

StoreClient::StoreClient(const std::string& dataFolder, const std::string& package) : m_Package(package)
{
    Services::Billing::Reset();
    Services::Billing::SetDevice({dataFolder, package,
                                  [](const std::string& partner, const std::string& notice)
                                  { QSDKServer_Notify(partner.c_str(), notice.c_str()); },
                                  [](const std::string&) {}});
    FakeHost::Get().methods[{ObjectId, "OnCallComplete"}] = [this](const std::vector<Value>& args)
    {
        Answer answer;
        answer.success = args.size() > 0 && args[0].raw != 0;
        answer.answer = args.size() > 1 ? args[1].node : Json();
        answer.error = args.size() > 2 ? args[2].text : "";
        answers.push_back(answer);
        if (m_Submitted.empty())
            return Undefined();
        const Services::Billing::PurchaseRecord record = m_Submitted.front();
        m_Submitted.erase(m_Submitted.begin());
        const Json& receipt = answer.answer.is_object() && answer.answer.contains("Receipts") &&
                                      answer.answer["Receipts"].is_array() &&
                                      !answer.answer["Receipts"].empty()
                                  ? answer.answer["Receipts"][0]
                                  : Json();
        const bool granted = answer.success && receipt.is_object() &&
                             (receipt.contains("Grants") || receipt.value("AlreadyGranted", false));
        const bool definitive =
            !answer.success && answer.answer.is_object() && answer.answer.value("Definitive", false);
        if ((granted || definitive) && m_Controller != nullptr)
            m_Controller->ConfirmPendingPurchase(record);
        return Undefined();
    };
}

StoreClient::~StoreClient()
{
    Services::Billing::Forget(this);
    FakeHost::Get().methods.erase({ObjectId, "OnCallComplete"});
    Services::Billing::Reset();
}

std::string StoreClient::FullId(const std::string& bareId, const std::string& package)
{
    return package + "." + bareId;
}

void StoreClient::Initialize(const std::vector<std::string>& bareIds)
{
    std::vector<Services::Billing::ProductDefinition> products;
    for (const std::string& id : bareIds)
        products.push_back({FullId(id, m_Package), Services::Billing::ProductType::Consumable});
    Services::Billing::Initialize(products, this);
}

void StoreClient::Buy(const std::string& bareId)
{
    if (m_Controller != nullptr)
        m_Controller->InitiatePurchase(FullId(bareId, m_Package));
}

void StoreClient::OnInitializeFailed(Services::Billing::InitializationFailureReason)
{
    initialized = false;
}

Services::Billing::PurchaseProcessingResult
StoreClient::ProcessPurchase(const Services::Billing::PurchaseRecord& record)
{
    received.push_back(record);
    if (beforeSubmit)
        beforeSubmit(record);
    m_Submitted.push_back(record);
    Receive(Call("SubmitStorePurchase", {Long(ObjectId), Str(record.Receipt)}));
    return Services::Billing::PurchaseProcessingResult::Pending;
}

void StoreClient::OnPurchaseFailed(const Services::Billing::ProductDefinition& product,
                                   Services::Billing::PurchaseFailureReason reason)
{
    failures.push_back(product.Id + " " + Services::Billing::ToString(reason));
}

void StoreClient::OnInitialized(Services::Billing::StoreController& controller,
                                Services::Billing::ExtensionProvider&)
{
    m_Controller = &controller;
    initialized = true;
}

} // namespace QSDKTestSupport
