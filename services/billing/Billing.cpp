#include "Services/Billing.h"

#include "StoreSignature.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <system_error>

namespace Services
{
namespace
{
namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

constexpr const char* StoreFile = "billing_store.json";
constexpr const char* DefaultPrice = "$0.99";
// The newest orders kept for replays and refunds (older ones are forgotten).
constexpr size_t KeptOrders = 1000;

struct State
{
    Billing::Device device;
    Billing::Listener* listener = nullptr;
    bool initialized = false;
    std::vector<Billing::ProductDefinition> offered;
    std::map<std::string, std::string> prices;
    std::optional<Billing::InitializationFailureReason> initializationFailure;
    bool restoreSuccess = true;
    Billing::ScriptedAnswer standing;
    std::deque<Billing::ScriptedAnswer> queued;
    std::vector<Billing::Call> calls;
    std::vector<std::pair<std::string, std::string>> notices;

    // Kept in the store's file.
    std::string orderPrefix;
    std::int64_t nextOrder = 1;
    std::vector<Billing::PurchaseRecord> orders;
    std::vector<Billing::PurchaseRecord> pending;
    std::vector<std::string> deferred;
    std::vector<std::string> voided;
};

State& Get()
{
    static State state;
    return state;
}

Billing::StoreController g_Controller;
Billing::ExtensionProvider g_Extensions;
Billing::AppleExtensions g_Apple;
Billing::GooglePlayExtensions g_GooglePlay;

void Log(const std::string& line)
{
    const State& state = Get();
    if (state.device.Log)
        state.device.Log(line);
    else
        std::fprintf(stderr, "%s\n", line.c_str());
}

std::int64_t NowMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string RandomDigits(std::mt19937_64& random, int count)
{
    std::string digits;
    for (int i = 0; i < count; ++i)
        digits += static_cast<char>('0' + random() % 10);
    return digits;
}

std::mt19937_64& Random()
{
    static std::mt19937_64 random{std::random_device{}()};
    return random;
}

// "GPA.dddd-dddd-dddd-nnnnn": a prefix drawn once per store file and the store's order counter, so
// that a store file started anew never repeats an order id of an earlier one.
std::string NewOrderId()
{
    State& state = Get();
    if (state.orderPrefix.empty())
        state.orderPrefix =
            RandomDigits(Random(), 4) + "-" + RandomDigits(Random(), 4) + "-" + RandomDigits(Random(), 4);
    char counter[32];
    std::snprintf(counter, sizeof counter, "%05lld", static_cast<long long>(state.nextOrder++));
    return "GPA." + state.orderPrefix + "-" + counter;
}

std::string NewToken()
{
    static const char Alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string token;
    for (int i = 0; i < 40; ++i)
        token += Alphabet[Random()() % (sizeof Alphabet - 1)];
    return token;
}

enum class ReceiptDamage
{
    None,
    Truncated,
    BadSignature,
};

std::string MakeReceipt(const Billing::PurchaseRecord& record, ReceiptDamage damage)
{
    Json payload;
    payload["orderId"] = record.OrderId;
    payload["packageName"] = Get().device.PackageName;
    payload["productId"] = record.ProductId;
    payload["purchaseTime"] = record.PurchaseTime;
    payload["purchaseState"] = 0;
    payload["purchaseToken"] = record.Token;
    const std::string payloadText = payload.dump();
    Json receipt;
    receipt["Store"] = "GooglePlay";
    receipt["TransactionID"] = record.OrderId;
    receipt["ProductID"] = record.ProductId;
    receipt["Payload"] = payloadText;
    receipt["Signature"] = damage == ReceiptDamage::BadSignature
                               ? StoreSignature::Sign("a key that is not the store's", payloadText)
                               : StoreSignature::Sign(StoreSignature::StoreKey(), payloadText);
    std::string text = receipt.dump();
    if (damage == ReceiptDamage::Truncated)
        text.resize(text.size() / 2);
    return text;
}

Billing::PurchaseRecord NewOrder(const std::string& productId, ReceiptDamage damage)
{
    Billing::PurchaseRecord record;
    record.OrderId = NewOrderId();
    record.ProductId = productId;
    record.PurchaseTime = NowMilliseconds();
    record.Token = NewToken();
    record.Receipt = MakeReceipt(record, damage);
    State& state = Get();
    state.orders.push_back(record);
    if (state.orders.size() > KeptOrders)
        state.orders.erase(state.orders.begin());
    return record;
}

const Billing::PurchaseRecord* FindOrder(const std::string& orderId)
{
    const State& state = Get();
    for (auto order = state.orders.rbegin(); order != state.orders.rend(); ++order)
        if (order->OrderId == orderId)
            return &*order;
    return nullptr;
}

// ---- the store's file -----------------------------------------------------------------------------

fs::path FilePath()
{
    return fs::path(Get().device.DataFolder) / StoreFile;
}

Json ToJson(const Billing::PurchaseRecord& record)
{
    return Json{{"OrderId", record.OrderId},
                {"ProductId", record.ProductId},
                {"PurchaseTime", record.PurchaseTime},
                {"Token", record.Token},
                {"Receipt", record.Receipt}};
}

bool FromJson(const Json& value, Billing::PurchaseRecord& record)
{
    if (!value.is_object())
        return false;
    const auto text = [&](const char* key, std::string& out)
    {
        const auto found = value.find(key);
        if (found == value.end() || !found->is_string())
            return false;
        out = found->get<std::string>();
        return true;
    };
    const auto time = value.find("PurchaseTime");
    if (time == value.end() || !time->is_number_integer())
        return false;
    record.PurchaseTime = time->get<std::int64_t>();
    return text("OrderId", record.OrderId) && !record.OrderId.empty() &&
           text("ProductId", record.ProductId) && text("Token", record.Token) &&
           text("Receipt", record.Receipt);
}

void Save()
{
    const State& state = Get();
    if (state.device.DataFolder.empty())
        return;
    Json file;
    file["OrderPrefix"] = state.orderPrefix;
    file["NextOrder"] = state.nextOrder;
    const auto list = [](const std::vector<Billing::PurchaseRecord>& records)
    {
        Json out = Json::array();
        for (const Billing::PurchaseRecord& record : records)
            out.push_back(ToJson(record));
        return out;
    };
    file["Orders"] = list(state.orders);
    file["Pending"] = list(state.pending);
    file["Deferred"] = state.deferred;
    file["Voided"] = state.voided;
    const fs::path path = FilePath();
    const fs::path temporary = path.string() + ".tmp";
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << file.dump();
        out.flush();
        if (!out)
        {
            Log("Billing: the store's file " + path.string() +
                " cannot be written; this run's purchases are "
                "kept in memory only");
            return;
        }
    }
    fs::rename(temporary, path, error);
    if (error)
        Log("Billing: the store's file " + path.string() + " cannot be replaced (" + error.message() + ")");
}

// The first free name of "<file>.bad", "<file>.bad.1", ...
void SetAside(const fs::path& path, const std::string& why)
{
    std::error_code error;
    for (int copy = 0; copy < 10000; ++copy)
    {
        const fs::path target = path.string() + (copy == 0 ? ".bad" : ".bad." + std::to_string(copy));
        if (fs::exists(target, error))
            continue;
        fs::rename(path, target, error);
        Log("Billing: the store's file " + path.string() + " is damaged (" + why + "); it is kept as " +
            target.string() + (error ? " (it could not be moved: " + error.message() + ")" : std::string()) +
            " and the store starts empty");
        return;
    }
}

void Load()
{
    State& state = Get();
    state.orderPrefix.clear();
    state.nextOrder = 1;
    state.orders.clear();
    state.pending.clear();
    state.deferred.clear();
    state.voided.clear();
    if (state.device.DataFolder.empty())
        return;
    const fs::path path = FilePath();
    std::error_code error;
    if (!fs::exists(path, error))
        return;
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const Json file = Json::parse(text.str(), nullptr, false);
    const auto damaged = [&](const std::string& why)
    {
        state.orderPrefix.clear();
        state.nextOrder = 1;
        state.orders.clear();
        state.pending.clear();
        state.deferred.clear();
        state.voided.clear();
        SetAside(path, why);
    };
    if (file.is_discarded() || !file.is_object())
        return damaged("not a JSON object");
    const auto records = [&](const char* key, std::vector<Billing::PurchaseRecord>& out)
    {
        const auto found = file.find(key);
        if (found == file.end() || !found->is_array())
            return false;
        for (const Json& item : *found)
        {
            Billing::PurchaseRecord record;
            if (!FromJson(item, record))
                return false;
            out.push_back(std::move(record));
        }
        return true;
    };
    const auto ids = [&](const char* key, std::vector<std::string>& out)
    {
        const auto found = file.find(key);
        if (found == file.end() || !found->is_array())
            return false;
        for (const Json& item : *found)
        {
            if (!item.is_string())
                return false;
            out.push_back(item.get<std::string>());
        }
        return true;
    };
    const auto prefix = file.find("OrderPrefix");
    const auto next = file.find("NextOrder");
    if (prefix == file.end() || !prefix->is_string() || next == file.end() || !next->is_number_integer() ||
        next->get<std::int64_t>() < 1)
        return damaged("no order counter");
    state.orderPrefix = prefix->get<std::string>();
    state.nextOrder = next->get<std::int64_t>();
    if (!records("Orders", state.orders) || !records("Pending", state.pending) ||
        !ids("Deferred", state.deferred) || !ids("Voided", state.voided))
        return damaged("a list of purchases is not one");
    for (const std::string& orderId : state.deferred)
        if (FindOrder(orderId) == nullptr)
            return damaged("a deferred purchase has no order");
}

// ---- delivery -------------------------------------------------------------------------------------

Billing::ProductDefinition DefinitionOf(const std::string& fullStoreId)
{
    for (const Billing::ProductDefinition& product : Get().offered)
        if (product.Id == fullStoreId)
            return product;
    return Billing::ProductDefinition{fullStoreId, Billing::ProductType::Consumable};
}

bool Offered(const std::string& fullStoreId)
{
    const auto& offered = Get().offered;
    return std::any_of(offered.begin(), offered.end(),
                       [&](const Billing::ProductDefinition& product) { return product.Id == fullStoreId; });
}

void RemovePending(const std::string& orderId)
{
    auto& pending = Get().pending;
    const auto found =
        std::find_if(pending.begin(), pending.end(),
                     [&](const Billing::PurchaseRecord& record) { return record.OrderId == orderId; });
    if (found != pending.end())
        pending.erase(found);
}

// ProcessPurchase for a pending record, while a listener is initialised. The listener may call back
// into the store (confirm, start another purchase, forget itself) during the call.
void Deliver(const Billing::PurchaseRecord& record)
{
    State& state = Get();
    if (!state.initialized || state.listener == nullptr)
        return;
    Billing::Listener* listener = state.listener;
    const Billing::PurchaseRecord copy = record;
    if (listener->ProcessPurchase(copy) == Billing::PurchaseProcessingResult::Complete)
    {
        RemovePending(copy.OrderId);
        Save();
    }
}

void Fail(const std::string& fullStoreId, Billing::PurchaseFailureReason reason)
{
    State& state = Get();
    if (state.listener != nullptr)
        state.listener->OnPurchaseFailed(DefinitionOf(fullStoreId), reason);
}

void Record(const char* name, std::string detail)
{
    Get().calls.push_back(Billing::Call{name, std::move(detail)});
}

Billing::ScriptedAnswer TakeAnswer()
{
    State& state = Get();
    if (state.queued.empty())
        return state.standing;
    Billing::ScriptedAnswer answer = state.queued.front();
    state.queued.pop_front();
    return answer;
}

bool HasOpenPurchase(const std::string& fullStoreId)
{
    const State& state = Get();
    const bool pending =
        std::any_of(state.pending.begin(), state.pending.end(),
                    [&](const Billing::PurchaseRecord& record) { return record.ProductId == fullStoreId; });
    const bool deferred = std::any_of(state.deferred.begin(), state.deferred.end(),
                                      [&](const std::string& orderId)
                                      {
                                          const Billing::PurchaseRecord* order = FindOrder(orderId);
                                          return order != nullptr && order->ProductId == fullStoreId;
                                      });
    return pending || deferred;
}

void Approve(const std::string& fullStoreId, ReceiptDamage damage)
{
    Billing::PurchaseRecord record = NewOrder(fullStoreId, damage);
    Get().pending.push_back(record);
    Save();
    Deliver(record);
}
} // namespace

// ---- names ----------------------------------------------------------------------------------------

const char* Billing::ToString(InitializationFailureReason reason)
{
    switch (reason)
    {
    case InitializationFailureReason::PurchasingUnavailable:
        return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable:
        return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown:
        return "AppNotKnown";
    }
    return "Unknown";
}

const char* Billing::ToString(PurchaseFailureReason reason)
{
    switch (reason)
    {
    case PurchaseFailureReason::PurchasingUnavailable:
        return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending:
        return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable:
        return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid:
        return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled:
        return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined:
        return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction:
        return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown:
        return "Unknown";
    }
    return "Unknown";
}

const char* Billing::ToString(ProductType type)
{
    switch (type)
    {
    case ProductType::Consumable:
        return "Consumable";
    case ProductType::NonConsumable:
        return "NonConsumable";
    case ProductType::Subscription:
        return "Subscription";
    }
    return "Consumable";
}

// ---- the game's side ------------------------------------------------------------------------------

std::vector<Billing::Product> Billing::StoreController::Products() const
{
    std::vector<Product> products;
    for (const ProductDefinition& definition : Get().offered)
        products.push_back(*WithId(definition.Id));
    return products;
}

std::optional<Billing::Product> Billing::StoreController::WithId(const std::string& fullStoreId) const
{
    const State& state = Get();
    if (!state.initialized || !Offered(fullStoreId))
        return std::nullopt;
    Product product;
    product.Definition = DefinitionOf(fullStoreId);
    const auto price = state.prices.find(fullStoreId);
    product.LocalizedPriceString = price != state.prices.end() ? price->second : DefaultPrice;
    product.AvailableToPurchase = true;
    return product;
}

void Billing::StoreController::InitiatePurchase(const std::string& fullStoreId)
{
    Record("InitiatePurchase", fullStoreId);
    State& state = Get();
    if (!state.initialized)
        return Fail(fullStoreId, PurchaseFailureReason::PurchasingUnavailable);
    if (!Offered(fullStoreId))
        return Fail(fullStoreId, PurchaseFailureReason::ProductUnavailable);
    if (HasOpenPurchase(fullStoreId))
        return Fail(fullStoreId, PurchaseFailureReason::ExistingPurchasePending);
    const ScriptedAnswer answer = TakeAnswer();
    switch (answer.Kind)
    {
    case Answer::Approve:
        return Approve(fullStoreId, ReceiptDamage::None);
    case Answer::TruncatedReceipt:
        return Approve(fullStoreId, ReceiptDamage::Truncated);
    case Answer::BadSignature:
        return Approve(fullStoreId, ReceiptDamage::BadSignature);
    case Answer::Decline:
        return Fail(fullStoreId, answer.Reason);
    case Answer::Cancel:
        return Fail(fullStoreId, PurchaseFailureReason::UserCancelled);
    case Answer::Defer:
    {
        const PurchaseRecord record = NewOrder(fullStoreId, ReceiptDamage::None);
        state.deferred.push_back(record.OrderId);
        Save();
        return;
    }
    case Answer::Replay:
    {
        const PurchaseRecord* earlier = answer.ReplayOrderId.empty()
                                            ? (state.orders.empty() ? nullptr : &state.orders.back())
                                            : FindOrder(answer.ReplayOrderId);
        if (earlier == nullptr)
        {
            Log("Billing: no earlier order to deliver again for " + fullStoreId);
            return Fail(fullStoreId, PurchaseFailureReason::Unknown);
        }
        const PurchaseRecord record = *earlier;
        state.pending.push_back(record);
        Save();
        return Deliver(record);
    }
    }
}

void Billing::StoreController::ConfirmPendingPurchase(const PurchaseRecord& record)
{
    Record("ConfirmPendingPurchase", record.OrderId);
    RemovePending(record.OrderId);
    Save();
}

void Billing::AppleExtensions::RestoreTransactions(const std::function<void(bool success)>& callback)
{
    Record("RestoreTransactions", "Apple");
    if (callback)
        callback(false);
}

void Billing::GooglePlayExtensions::RestoreTransactions(const std::function<void(bool success)>& callback)
{
    Record("RestoreTransactions", "GooglePlay");
    const State& state = Get();
    const bool success = state.initialized && state.restoreSuccess;
    if (callback)
        callback(success);
}

Billing::AppleExtensions& Billing::ExtensionProvider::GetAppleExtensions()
{
    return g_Apple;
}

Billing::GooglePlayExtensions& Billing::ExtensionProvider::GetGooglePlayExtensions()
{
    return g_GooglePlay;
}

void Billing::Initialize(const std::vector<ProductDefinition>& products, Listener* listener)
{
    std::string detail;
    for (const ProductDefinition& product : products)
        detail += (detail.empty() ? "" : ",") + product.Id + ":" + ToString(product.Type);
    Record("Initialize", detail);
    State& state = Get();
    state.listener = listener;
    state.initialized = false;
    state.offered = products;
    if (listener == nullptr)
        return;
    std::optional<InitializationFailureReason> failure = state.initializationFailure;
    if (!failure && products.empty())
        failure = InitializationFailureReason::NoProductsAvailable;
    if (failure)
        return listener->OnInitializeFailed(*failure);
    state.initialized = true;
    listener->OnInitialized(g_Controller, g_Extensions);
    // Deferred purchases complete at the start; then everything not confirmed is delivered again.
    for (const std::string& orderId : state.deferred)
        if (const PurchaseRecord* order = FindOrder(orderId))
            state.pending.push_back(*order);
    state.deferred.clear();
    Save();
    const std::vector<PurchaseRecord> pending = state.pending;
    for (const PurchaseRecord& record : pending)
    {
        if (Get().listener != listener)
            break;
        Deliver(record);
    }
}

void Billing::Forget(Listener* listener)
{
    Record("Forget", "");
    State& state = Get();
    if (state.listener != listener)
        return;
    state.listener = nullptr;
    state.initialized = false;
}

// ---- the device -----------------------------------------------------------------------------------

void Billing::SetDevice(Device device)
{
    Get().device = std::move(device);
    Load();
}

const Billing::Device& Billing::GetDevice()
{
    return Get().device;
}

// ---- test control ---------------------------------------------------------------------------------

void Billing::ScriptAnswer(const ScriptedAnswer& answer)
{
    Get().standing = answer;
}

void Billing::QueueAnswer(const ScriptedAnswer& answer)
{
    Get().queued.push_back(answer);
}

void Billing::ScriptInitializationFailure(std::optional<InitializationFailureReason> reason)
{
    Get().initializationFailure = reason;
}

void Billing::ScriptRestore(bool success)
{
    Get().restoreSuccess = success;
}

void Billing::SetPrice(const std::string& fullStoreId, const std::string& localizedPrice)
{
    Get().prices[fullStoreId] = localizedPrice;
}

void Billing::CompleteDeferred(const std::string& orderId)
{
    State& state = Get();
    std::vector<PurchaseRecord> completed;
    for (auto id = state.deferred.begin(); id != state.deferred.end();)
    {
        const PurchaseRecord* order = FindOrder(*id);
        if (!orderId.empty() && *id != orderId)
        {
            ++id;
            continue;
        }
        if (order != nullptr)
            completed.push_back(*order);
        id = state.deferred.erase(id);
    }
    for (const PurchaseRecord& record : completed)
        state.pending.push_back(record);
    Save();
    for (const PurchaseRecord& record : completed)
        Deliver(record);
}

std::string Billing::DeliverPurchase(const std::string& fullStoreId)
{
    const PurchaseRecord record = NewOrder(fullStoreId, ReceiptDamage::None);
    Get().pending.push_back(record);
    Save();
    Deliver(record);
    return record.OrderId;
}

bool Billing::Replay(const std::string& orderId)
{
    const PurchaseRecord* order = FindOrder(orderId);
    if (order == nullptr)
        return false;
    const PurchaseRecord record = *order;
    Get().pending.push_back(record);
    Save();
    Deliver(record);
    return true;
}

bool Billing::Refund(const std::string& orderId)
{
    const PurchaseRecord* order = FindOrder(orderId);
    if (order == nullptr)
        return false;
    State& state = Get();
    Json notice;
    notice["notificationType"] = "VoidedPurchase";
    notice["orderId"] = order->OrderId;
    notice["packageName"] = state.device.PackageName;
    notice["productId"] = order->ProductId;
    notice["purchaseToken"] = order->Token;
    notice["voidedTime"] = NowMilliseconds();
    const std::string payload = notice.dump();
    const std::string signedNotice =
        Json{{"Payload", payload}, {"Signature", StoreSignature::Sign(StoreSignature::StoreKey(), payload)}}
            .dump();
    // A refunded purchase that has not completed never will.
    state.deferred.erase(std::remove(state.deferred.begin(), state.deferred.end(), orderId),
                         state.deferred.end());
    if (std::find(state.voided.begin(), state.voided.end(), orderId) == state.voided.end())
        state.voided.push_back(orderId);
    Save();
    state.notices.emplace_back("Store", signedNotice);
    if (state.device.ServerNotice)
        state.device.ServerNotice("Store", signedNotice);
    return true;
}

// ---- read back ------------------------------------------------------------------------------------

std::vector<Billing::Call> Billing::Calls()
{
    return Get().calls;
}

std::vector<Billing::PurchaseRecord> Billing::Orders()
{
    return Get().orders;
}

std::vector<Billing::PurchaseRecord> Billing::Pending()
{
    return Get().pending;
}

std::vector<std::string> Billing::Deferred()
{
    return Get().deferred;
}

std::vector<std::pair<std::string, std::string>> Billing::Notices()
{
    return Get().notices;
}

bool Billing::IsInitialized()
{
    return Get().initialized;
}

void Billing::Reset()
{
    Get() = State{};
}

void Billing::Restart()
{
    Device device = Get().device;
    Reset();
    SetDevice(std::move(device));
}
} // namespace Services
