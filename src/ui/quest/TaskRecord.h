#pragma once
// What the task windows read of a task's role-data record, and the hero's
// tracked tasks they act on: one reading for the panel and the list.
#include <cstdint>
#include <string>

class CRoleRecord;
class CTaskTrack;

namespace quest {

std::uint32_t TaskIdOf(const CRoleRecord& rec);
std::string TaskName(const CRoleRecord& rec);
CTaskTrack& Track();

} // namespace quest
