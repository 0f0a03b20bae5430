/*
 * Reads a task's id and name from its role-data record and reaches the tracked tasks through the
 * global hero.
 */
#include "ui/quest/TaskRecord.h"

#include "feature/TaskTrack.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"

namespace quest {

std::uint32_t TaskIdOf(const CRoleRecord& rec) {
    return static_cast<std::uint32_t>(rec.I32(TaskLayout::ID));
}

std::string TaskName(const CRoleRecord& rec) {
    return rec.Text(TaskLayout::NAME, TaskLayout::NAME_SIZE);
}

CTaskTrack& Track() {
    return g_objHero.GetTaskTrack();
}

} // namespace quest
