#pragma once
// A virtual X display for one test: the X server started on a free display
// number (the server picks it and reports it), DISPLAY pointed at it, and
// the server ended with the object; or, with BRISEL_TEST_DISPLAY set, that
// display as it is.
#include <string>
#include <sys/types.h>

namespace screentest {

class XvfbDisplay {
public:
    XvfbDisplay() = default;
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    // The server's program, found on PATH; empty when it is not installed.
    static std::string FindServer();
    // Starts the server and sets DISPLAY; false with the reason in `why`.
    bool Start(std::string& why);
    // Ends the server now (the display is lost for its clients).
    void Stop();
    const std::string& Name() const { return m_name; }

private:
    pid_t m_pid = -1;
    std::string m_name;
};

} // namespace screentest
