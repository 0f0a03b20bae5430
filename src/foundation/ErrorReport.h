#pragma once
// Error reports: the text of a crash guard, with the program's versions in
// front, posted as an HTTP form to the report server named in
// "ini/GameSetup.ini" [DumpError]. At most four reports leave per run, each on
// its own worker thread; nothing leaves unless "Enable" reads 1.
#include <cstddef>
#include <string>

constexpr int MAX_ERROR_REPORTS = 4;
// A report's text copy (the guard's text with its stack text).
constexpr std::size_t ERROR_REPORT_TEXT_SIZE = 4100;
// The request body ("msg=" and the encoded report) with its terminator.
constexpr std::size_t ERROR_REPORT_BODY_SIZE = 1024;

// Starts a report thread for `text` without waiting for it. Returns 0 for a
// null text, the report count (4) when the run's reports are used up, else
// the number of the started report (1 to 4).
int UploadErrorReport(const char* text);

// The report itself, run by each report thread on its own copy of the text:
// reads the versions, builds "ReleaseVer:%s MsgVer:%d , FileVer:%s,
// FileTime:%s==" followed by the text, and posts "msg=" with the report
// (form-encoded, cut to the body size at a whole character) when
// [DumpError] "Enable" is 1 and "Server" and "Action" are set. "Server" is a
// host name with an optional port, or an http:// or https:// address of one;
// "Action" is the request path. Every failure ends the attempt silently.
// Returns 0.
int ErrorReportThread(std::string text);

// The fatal-signal path: counts the report like UploadErrorReport but runs it
// on the calling thread, with short network timeouts, and returns when it is
// done. Same results as UploadErrorReport.
int SendErrorReportNow(const char* text);

// Waits for the report threads started so far (program exit; tests).
void WaitErrorReports();

// The program file's last-write time, for the program file of that name in
// the current folder, as "%02d%02d%02d-%02d%02d" (four-digit year, month,
// day, hour, minute, local time). False when the name or the file is not
// found; `out` is then empty.
bool GetExeFileTimeText(char* out, std::size_t size);

// The message version reported as "MsgVer": 999 at start, 172 once the
// client has reconnected to the game server.
void SetErrorReportMsgVer(int version);
int GetErrorReportMsgVer();

// The program's file version text ("%d.%d.%d.%d") that the reports carry as
// "FileVer"; written by the application start-up. Cut to 63 bytes.
void SetErrorReportFileVer(const char* text);
std::string GetErrorReportFileVer();

// Builds the address a report is posted to from the ini's "Server" and
// "Action" values; empty when either is refused (other schemes, user names,
// blanks or control bytes).
std::string MakeErrorReportUrl(const char* server, const char* action);

// Encodes `text` as a form value ("application/x-www-form-urlencoded"),
// keeping at most `limit` bytes of output and never cutting an escape or a
// double-byte character in two.
std::string FormEncode(const std::string& text, std::size_t limit);

// Waits for running reports and starts a fresh run (count 0, message version
// 999, no file version). For tests.
void ResetErrorReports();
