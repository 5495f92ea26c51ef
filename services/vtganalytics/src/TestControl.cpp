/*
 * Plain C entry points through which tests drive and inspect the library. Each one forwards to the
 * object from Library::Get(), so calls act on that shared library state and not on a handle.
 * Setters convert C values on the way in, and text results go back as pointers into per-thread
 * buffers.
 */
#include "vtganalytics/TestControl.h"

#include "Library.h"

namespace
{
using CorvidLib::Library;
} // namespace

extern "C"
{
    void VTGAnalyticsTest_SetDataFolder(const char* path)
    {
        Library::Get().SetDataFolder(path);
    }

    void VTGAnalyticsTest_ScriptError(const char* text)
    {
        // A null text becomes an empty one, as a std::string cannot be built from null.
        Library::Get().RaiseError(text != nullptr ? text : "");
    }

    void VTGAnalyticsTest_ScriptWarning(const char* text)
    {
        Library::Get().RaiseWarning(text != nullptr ? text : "");
    }

    void VTGAnalyticsTest_SetBufferFill(int32_t fill)
    {
        Library::Get().SetBufferFill(fill);
    }

    void VTGAnalyticsTest_SetCollector(const char* address)
    {
        Library::Get().SetCollector(address);
    }

    void VTGAnalyticsTest_SetPostTimeout(double seconds)
    {
        Library::Get().SetPostTimeout(seconds);
    }

    void VTGAnalyticsTest_SetManualClock(int32_t manual)
    {
        // Any nonzero value counts as true.
        Library::Get().SetManualClock(manual != 0);
    }

    void VTGAnalyticsTest_AdvanceClock(double seconds)
    {
        Library::Get().AdvanceClock(seconds);
    }

    void VTGAnalyticsTest_Flush(void)
    {
        Library::Get().Flush(true);
    }

    const char* VTGAnalyticsTest_GetRecords(void)
    {
        // The buffer outlives the call, so the pointer stays valid until this thread calls the
        // function again or ends; callers must copy text they want to keep.
        thread_local std::string s_Records;
        s_Records = Library::Get().Records();
        return s_Records.c_str();
    }

    int64_t VTGAnalyticsTest_RecordedCount(void)
    {
        return Library::Get().RecordedCount();
    }

    int64_t VTGAnalyticsTest_PostedCount(void)
    {
        return Library::Get().PostedCount();
    }

    const char* VTGAnalyticsTest_RecordedNames(void)
    {
        // Separate from the records buffer, so fetching names leaves an earlier records pointer
        // intact.
        thread_local std::string s_Names;
        s_Names = Library::Get().RecordedNames();
        return s_Names.c_str();
    }

    void VTGAnalyticsTest_Shutdown(void)
    {
        Library::Get().Shutdown();
    }
}
