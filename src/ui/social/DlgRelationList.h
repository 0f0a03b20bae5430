#pragma once
// The relations window (dialog 420) as far as the answers of its questions
// reach it: the role a master or student pick asked, the student named for
// expulsion, and the teacher requests the answers send.
#include "ui/base/MyYvDialog.h"

#include <cstdint>
#include <string>

class CDlgRelationList : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 420;
    static constexpr unsigned OWNER = 130;

    CDlgRelationList() : CMyYvDialog(IDD) {}

    // The role the last master or student pick chose.
    void KeepRole(std::uint32_t id) { m_idKeptRole = id; }
    std::uint32_t GetKeptRole() const { return m_idKeptRole; }
    // The student line the expel question (kind 120) named.
    void KeepExpelName(const char* pszName) { m_strExpel = pszName != nullptr ? pszName : ""; }
    const std::string& GetExpelName() const { return m_strExpel; }

    // The pick modes' clicks on a player: 33 asks the player to be the
    // hero's master, 34 invites the player to be the hero's student, each
    // after its checks (a red line says why not). A missing player or the
    // hero itself arms the pick again (UI 169, 170).
    void OnClickApplyAsStudent(std::uint32_t idPlayer);
    void OnClickInviteStudent(std::uint32_t idPlayer);

    // UI 165, 167: asks again for the kept role to be the master or the
    // student (nothing without one).
    void ApplyAsStudent();
    void InviteStudent();
    // UI 166: the hero leaves the master.
    void LeaveTeacher();
    // UI 168: the student of the kept name goes; nothing when no student
    // has that name any more.
    void ExpelStudent();

private:
    std::uint32_t m_idKeptRole = 0;
    std::string m_strExpel;
};
