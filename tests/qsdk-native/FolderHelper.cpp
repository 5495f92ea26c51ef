// A second process for the data-folder tests: starts the SDK on the archive and data folder given as
// arguments, then answers one line per request read from stdin:
//   team            -> "team <id>" (a new installation and team, made active, documents loaded)
//   load <team id>  -> "loaded <0|1>"
//   commands <n>    -> "done <k>": k of the n "CommandOnApplicationBooted" calls were stored (queued)
//   quit            -> ends the SDK and the process
// Every error report received is printed first as "error <message>"; start-up answers "started".
#include <cstdio>
#include <iostream>
#include <string>

#include "FakeHost.h"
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
        else if (request == "quit")
        {
            break;
        }
    }
    QSDKTest_Shutdown();
    return 0;
}
