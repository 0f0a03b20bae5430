#pragma once
// Bounds on what the debug log (LogMsg, BaseFunc.h) writes, so that a source
// fed from outside, such as a hostile server, cannot grow the log without end.
// Both bounds keep the first lines and say how many were dropped.
#include <cstddef>
#include <cstdint>

// A day's file stops growing at this size. The last line then says that the
// file is full and counts the lines dropped since (the count is updated in
// place, so the file never passes the cap).
constexpr std::size_t LOG_FILE_CAP = std::size_t{16} << 20;
// Lines one budgeted source may write in one stretch (a frame) by default.
constexpr int LOG_LINE_BUDGET = 32;

// A line budget for one source over one stretch of work, for example the
// network's receive loop in one frame. While the object lives, every line
// written on its thread counts against it; once `maxLines` lines have been
// written, further lines are dropped and counted. When the object ends and
// lines were dropped, one summary line says so:
//   "<source>: <n> log lines dropped over a budget of <max>"
// Texts dropped as recent repeats cost nothing from the budget. Budgets nest:
// the innermost one counts; the summary line counts against the one outside.
class CLogLineBudget {
public:
    explicit CLogLineBudget(const char* source, int maxLines = LOG_LINE_BUDGET);
    ~CLogLineBudget();
    CLogLineBudget(const CLogLineBudget&) = delete;
    CLogLineBudget& operator=(const CLogLineBudget&) = delete;

    int Written() const { return m_written; }
    long long Dropped() const { return m_dropped; }

    // Called by the log for each line that passed the repeat filter: false
    // when the line must be dropped.
    bool Admit();

private:
    const char* m_source;
    int m_max;
    int m_written = 0;
    long long m_dropped = 0;
    CLogLineBudget* m_outer;
};

// Lines this process could not write because the day's file was full.
long long LogLinesDroppedAtCap();
// Sets the file cap in bytes (tests use a small one) and returns the previous
// cap. A cap too small to hold the full notice is raised to that size.
std::size_t SetLogFileCap(std::size_t bytes);
