// A second process for the data-folder tests: starts the SDK on the archive and data folder given as
// arguments, then answers one line per request read from stdin:
//   team            -> "team <id>" (a new installation and team, made active, documents loaded)
//   load <team id>  -> "loaded <0|1>"
//   commands <n>    -> "done <k>": k of the n "CommandOnApplicationBooted" calls were stored (queued)
//   buy <id> [kill] -> buys a real-money product through the billing stand-in; with "kill" the process
//                      ends with code 42 in the middle of the grant's transaction
//   store           -> starts the store afresh (its unconfirmed purchases are delivered again), then
//                      "premium <n> pending <k> answers <status,...>"
//   quit            -> ends the SDK and the process
// Every error report received is printed first as "error <message>"; start-up answers "started".
#include <cstdio>
#include <iostream>
#include <string>

#include <memory>

#include "FakeHost.h"
#include "StoreClient.h"
#include "qsdkplugin/TestControl.h"

using namespace QSDKTestSupport;

namespace
{

std::string g_TeamId;

void OnInstallation(int32_t, const char*) {}
void OnTeam(int32_t success, const char*, const char* teamId)
{
    g_TeamId = success != 0 ? teamId : "";
}

void Answer(const std::string& line)
{
    FakeHost& host = FakeHost::Get();
    for (const ErrorReport& error : host.errors)
    {
        std::string message = error.message;
        for (char& c : message)
            if (c == '\n')
                c = ' ';
        std::cout << "error " << message << "\n";
    }
    host.errors.clear();
    std::cout << line << std::endl;
}

bool Load(const std::string& teamId)
{
    _QSDK_SetTeamId(teamId.c_str());
    Receive(Call("RetrieveTuning"));
    const bool loaded = Receive(Call("RetrieveTeamDocs", {Str(teamId)})).raw != 0;
    _QSDK_StrataBulkCommandQueue_Initialize();
    return loaded;
}

void Pump()
{
    for (int i = 0; i < 2; ++i)
        _QSDK_HostUpdate(1.0 + i, 1.0 / 60.0);
}

std::string StoreState(const StoreClient& store)
{
    const int64_t root = _QSDK_GetJSONDocRootId("Team", TeamId().c_str());
    const Json team = ReadNode(root);
    _QSDK_RemoveJSONNodeId(root);
    std::string statuses;
    for (const StoreClient::Answer& answer : store.answers)
    {
        const Json& receipts = answer.answer.is_object() ? answer.answer["Receipts"] : Json();
        statuses +=
            (statuses.empty() ? "" : ",") +
            (receipts.is_array() && !receipts.empty() ? receipts[0].value("Status", "?") : std::string("?"));
    }
    return "premium " + std::to_string(team["Currencies"]["Premium"].get<int64_t>()) + " pending " +
           std::to_string(Services::Billing::Pending().size()) + " answers " + statuses;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: qsdk_folder_helper ARCHIVE DATA_FOLDER\n");
        return 2;
    }
    FakeHost& host = FakeHost::Get();
    QSDKTest_SetDataFolder(argv[2]);
    QSDKTest_SetRandomSeed(99);
    _QSDK_Init("bramblecove", 0x02000003, argv[1], 0, host.Table(), 0x10000, 0);
    Answer("started");
    std::string request;
    std::unique_ptr<StoreClient> store;
    while (std::cin >> request)
    {
        if (request == "team")
        {
            g_TeamId.clear();
            _QSDK_CreateInstallation(&OnInstallation);
            _QSDK_CreateTeam(&OnTeam, nullptr);
            _QSDK_HostUpdate(0.0, 0.0);
            if (!g_TeamId.empty())
            {
                _QSDK_AddKeychainTeamId(g_TeamId.c_str());
                Load(g_TeamId);
            }
            Answer("team " + g_TeamId);
        }
        else if (request == "load")
        {
            std::string teamId;
            std::cin >> teamId;
            Answer(std::string("loaded ") + (Load(teamId) ? "1" : "0"));
        }
        else if (request == "commands")
        {
            int count = 0;
            std::cin >> count;
            const auto queued = []
            {
                int stored = 0;
                for (const Json& command : Records("commands"))
                    stored += command["posted"] == false ? 1 : 0;
                return stored;
            };
            const int before = queued();
            for (int i = 0; i < count; ++i)
                Receive(Call("CommandOnApplicationBooted"));
            Answer("done " + std::to_string(queued() - before));
        }
        else if (request == "buy")
        {
            std::string product;
            std::string kill;
            std::cin >> product;
            if (std::cin.peek() == ' ')
                std::cin >> kill;
            store.reset();
            store = std::make_unique<StoreClient>(argv[2]);
            store->Initialize({product});
            store->Buy(product);
            if (kill == "kill")
                QSDKTest_KillDuringNextCommit(42);
            Pump();
            Answer(StoreState(*store));
        }
        else if (request == "store")
        {
            store.reset();
            store = std::make_unique<StoreClient>(argv[2]);
            store->Initialize({"gems_small"});
            Pump();
            Answer(StoreState(*store));
        }
        else if (request == "quit")
        {
            break;
        }
    }
    store.reset();
    QSDKTest_Shutdown();
    return 0;
}
