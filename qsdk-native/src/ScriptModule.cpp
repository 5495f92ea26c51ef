// The native module `_qsdk` that the script library (content/script/qsdk) stands on. Registered as a
// built-in module before the interpreter starts.
#include <pybind11/embed.h>
#include <pybind11/stl.h>

#include <tuple>

#include "PyConvert.h"
#include "Sdk.h"

namespace py = pybind11;
using QSDKNative::Sdk;

namespace {

using DocumentTuple = std::tuple<std::string, std::string, std::string>;

py::object Steal(PyObject* value)
{
    if (value == nullptr)
        throw py::error_already_set();
    return py::reinterpret_steal<py::object>(value);
}

// Wire values made for a call that did not happen are released again.
void Release(const std::vector<QSDK_ParamStore>& values)
{
    Sdk& sdk = Sdk::Instance();
    for (const QSDK_ParamStore& value : values) {
        if (value.type == QSDK_PARAM_STRING)
            sdk.Strings().Unregister(value.value);
        else if (value.type == QSDK_PARAM_JSONNODE)
            sdk.Store().Remove(value.value);
    }
}

std::vector<QSDK_ParamStore> ToWire(const py::tuple& args)
{
    Sdk& sdk = Sdk::Instance();
    std::vector<QSDK_ParamStore> wire;
    wire.reserve(args.size());
    for (const py::handle item : args) {
        QSDK_ParamStore value{};
        std::string error;
        if (!sdk.Runtime().PythonToWire(item.ptr(), value, error)) {
            Release(wire);
            throw py::type_error("a host call argument is " + error);
        }
        wire.push_back(value);
    }
    return wire;
}

// False when there is no game to call (no callback table): the call answers None and sends nothing.
bool RequireHost()
{
    Sdk& sdk = Sdk::Instance();
    if (!sdk.IsMainThread())
        throw std::runtime_error("calls into the game must be made on the main thread");
    return sdk.Host().IsInstalled();
}

}

PYBIND11_EMBEDDED_MODULE(_qsdk, m)
{
    m.def("report_error", [](const std::string& message, const std::string& scriptCallstack) {
        Sdk::Instance().ReportError(QSDK_ERROR_SCRIPT, message, "script", scriptCallstack);
    });
    m.def("log", [](int type, const std::string& text) { Sdk::Instance().Log(type, text); });
    m.def("team_id", [] { return Sdk::Instance().GetBackend().TeamId(); });
    m.def("app_version", [] { return Sdk::Instance().AppVersion(); });
    m.def("server_time", [] { return Sdk::Instance().Clock().Now(); });
    m.def("tuning", [](const std::string& key) -> py::object {
        const auto root = Sdk::Instance().Store().TuningRoot(key);
        if (!root)
            return py::none();
        return Steal(QSDKNative::JsonToPython(*root));
    });
    m.def("tuning_generation", [](const std::string& key) { return Sdk::Instance().Store().TuningGeneration(key); });
    m.def("tuning_keys", [] { return Sdk::Instance().Store().TuningKeys(); });
    m.def("retrieve_tuning", [] { return Sdk::Instance().GetBackend().RetrieveTuning(); });
    m.def("load_team", [](const std::string& teamId) -> py::object {
        const auto documents = Sdk::Instance().GetBackend().LoadTeam(teamId);
        if (!documents)
            return py::none();
        py::list out;
        for (const auto& document : *documents)
            out.append(py::make_tuple(document.type, document.id, document.body));
        return out;
    });
    m.def("commit", [](const std::string& name, const std::string& args, const std::vector<DocumentTuple>& changed,
                       bool queue) {
        std::vector<QSDKNative::Storage::Document> documents;
        documents.reserve(changed.size());
        for (const auto& [type, id, body] : changed)
            documents.push_back(QSDKNative::Storage::Document{type, id, body});
        return Sdk::Instance().GetBackend().Commit(name, args, documents, queue);
    });
    m.def("store_view", [](const std::string& name, const std::string& body) {
        Sdk::Instance().GetBackend().StoreView(name, body);
    });
    m.def("delete_installation", [] { Sdk::Instance().GetBackend().DeleteInstallation(); });
    // The team ids kept on the device (oldest first), whether a team is stored, and making a team the
    // device's newest one: the local backend's side of team recovery.
    m.def("keychain_team_ids", [] {
        try {
            return Sdk::Instance().GetBackend().GetStorage().KeychainTeamIds();
        } catch (const std::exception&) {
            return std::vector<std::string>{};
        }
    });
    m.def("team_exists", [](const std::string& teamId) {
        try {
            return Sdk::Instance().GetBackend().GetStorage().TeamExists(teamId);
        } catch (const std::exception&) {
            return false;
        }
    });
    m.def("add_keychain_team_id", [](const std::string& teamId) { Sdk::Instance().GetBackend().AddKeychainTeamId(teamId); });
    m.def("time_load", [] { Sdk::Instance().GetBackend().TimeManagerLoad(); });
    m.def("time_save", [] { Sdk::Instance().GetBackend().TimeManagerSave(); });
    m.def("random_seed", [](const std::string& teamId) { return Sdk::Instance().GetBackend().RandomSeed(teamId); });
    m.def("notify_pending", [] { Sdk::Instance().Runtime().NotifyPending(); });
    m.def("call_host", [](const std::string& name, const py::tuple& args) -> py::object {
        if (!RequireHost())
            return py::none();
        Sdk& sdk = Sdk::Instance();
        std::vector<QSDK_ParamStore> wire = ToWire(args);
        const QSDK_ParamStore function{QSDK_PARAM_STRING, sdk.Strings().Register(name)};
        const QSDK_ParamStore result = sdk.Host().CallFunction(function, wire);
        return Steal(sdk.Runtime().ReceivedToPython(result));
    });
    m.def("call_host_method", [](int64_t instanceId, const std::string& name, const py::tuple& args) -> py::object {
        if (!RequireHost())
            return py::none();
        Sdk& sdk = Sdk::Instance();
        std::vector<QSDK_ParamStore> wire = ToWire(args);
        const QSDK_ParamStore object{QSDK_PARAM_LONG, instanceId};
        const QSDK_ParamStore method{QSDK_PARAM_STRING, sdk.Strings().Register(name)};
        const QSDK_ParamStore result = sdk.Host().CallMethod(object, method, wire);
        return Steal(sdk.Runtime().ReceivedToPython(result));
    });
}
