"""The connection check a screen makes before it starts something that needs the backend (a rewarded
video): "GetStrataStatus" answers on the request's "OnCallComplete" once the backend was asked."""

import _qsdk
import qsdk


@qsdk.function
def GetStrataStatus(request):
    def answer():
        failure = _qsdk.backend_request_failure()
        if failure is None:
            qsdk.host.call_method(request, "OnCallComplete", 1, {"Status": "OK"}, "")
        else:
            qsdk.host.call_method(request, "OnCallComplete", 0, None, str(failure))
    qsdk.call_later(answer)
    return True
