#pragma once
// What the task list and task panel tests share: the tasks in the role data,
// the hero's tracked tasks, and the hero (level 12) in game over the
// loopback peer with the task requests (2031) read back.
#include "PeerWindowsFixture.h"

#include "feature/TaskTrack.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "roledata/RoleData.h"

#include <cstring>
#include <string>
#include <vector>

namespace testshell {

// A task of the role data (the fields a test leaves out stay empty).
struct STaskDef {
    std::uint32_t id;
    int nType = 1;
    const char* pszName = "Task";
    int nMin = 1;
    int nMax = 99;
    int nRank = 0;
    std::uint32_t idPre = 0;
    const char* pszReward = "";
    std::vector<std::string> parts = {};
    std::uint32_t nOrder = 0;
    std::uint32_t idMap = 0;
    bool bCondition = false;
    const char* pszProfessions = "";
    int nStars = 0;
};

inline void PutTask(const STaskDef& t) {
    CRoleRecord rec(TaskLayout::PARTS);
    rec.PutU32(TaskLayout::ID, t.id);
    rec.PutU32(TaskLayout::TYPE, static_cast<std::uint32_t>(t.nType));
    rec.PutText(TaskLayout::NAME, t.pszName, TaskLayout::NAME_SIZE);
    rec.PutU16(TaskLayout::MIN_LEVEL, static_cast<std::uint16_t>(t.nMin));
    rec.PutU16(TaskLayout::MAX_LEVEL, static_cast<std::uint16_t>(t.nMax));
    rec.PutU16(TaskLayout::STARS, static_cast<std::uint16_t>(t.nStars));
    rec.PutU16(TaskLayout::SORT_RANK, static_cast<std::uint16_t>(t.nRank));
    rec.PutU32(TaskLayout::PREREQUISITE, t.idPre);
    rec.PutText(TaskLayout::REWARD, t.pszReward, TaskLayout::REWARD_SIZE);
    rec.PutU32(TaskLayout::ORDER, t.nOrder);
    rec.PutU32(TaskLayout::MAP, t.idMap);
    rec.PutU8(TaskLayout::HAS_CONDITION, t.bCondition ? 1 : 0);
    rec.PutText(TaskLayout::PROFESSIONS, t.pszProfessions, TaskLayout::PROFESSIONS_SIZE);
    rec.PutU32(TaskLayout::PART_COUNT, static_cast<std::uint32_t>(t.parts.size()));
    for (std::size_t i = 0; i < t.parts.size(); ++i)
        rec.PutText(TaskLayout::PARTS + i * TaskLayout::PART_SIZE, t.parts[i],
                    TaskLayout::PART_TEXT_SIZE);
    RoleDataExQuery()->SetRecord(ROLETABLE_TASK, t.id, rec);
}

// The hero's tracked task: its state and step.
inline CTaskTrack::STask Tracked(std::uint32_t id, std::uint8_t state, std::uint16_t step = 0) {
    CTaskTrack::STask t{};
    std::memcpy(t.data(), &id, 4);
    t[4] = state;
    std::memcpy(t.data() + 18, &step, 2);
    return t;
}

class TaskWindows : public PeerLinkedDlg {
protected:
    explicit TaskWindows(OBJID idHero) : PeerLinkedDlg(idHero, 70000, true) {
        g_objHero.SetLevel(12);
    }
    ~TaskWindows() override {
        g_objHero.GetTaskTrack().Reset();
        g_objHero.SetLevel(0);
        SetTaskRecommendSwitch(false);
        RoleDataExQuery()->Clear();
    }

    static void ClickAt(POINT pt) { testshell::ClickAt(pt); }
    // The task asks sent (2031, event 20): the numbers they carry.
    static std::vector<std::uint32_t> Asks(const std::vector<peer::Record>& sent) {
        std::vector<std::uint32_t> out;
        for (const peer::Record& r : sent)
            if (r.type == 2031 && r.Get<std::uint16_t>(12) == 20)
                out.push_back(r.Get<std::uint32_t>(4));
        return out;
    }
};

} // namespace testshell
