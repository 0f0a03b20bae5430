#pragma once
// What the legion windows know of legion ranks: their names and treatment
// texts, the officer and aide groups, whether the hero leads his legion, and
// the date-hour numbers (YYYYMMDDHH) of time-limited appointments as texts.
#include <cstdint>
#include <string>

// The rank's name from the one rank table; text 250290 for a rank not in it.
std::string GetSynRankTitle(std::uint32_t nRank);
// The rank's treatment text; empty for a rank without one.
std::string GetSynTreatmentText(std::uint32_t nRank);
bool IsSynOfficerRank(std::uint32_t nRank);
bool IsSynAideRank(std::uint32_t nRank);
// The ranks that may keep one aide: 840, 850, 880, 890, 920, 980, 990.
bool IsSynSubLeaderRank(std::uint32_t nRank);
// The aide position a sub-leader's rank confers (0 for any other rank).
int GetSynAidePosition(std::uint32_t nRank);
// Text 200487 with year, month and day (200613: month and day); empty for 0.
std::string FormatSynDateText(std::uint32_t dwDateHour);
std::string FormatSynMonthDayText(std::uint32_t dwDateHour);
// Whether the hero is in a legion and leads it.
bool IsHeroLegionLeader();
// Whether the local time, packed alike, is still before the value.
bool IsDateHourAhead(std::uint32_t dwDateHour);
