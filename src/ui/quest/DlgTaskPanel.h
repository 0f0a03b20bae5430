#pragma once
// The task panel (dialog 550): the tracker selects a task in it and shows
// its entry.
#include "ui/base/MyYvDialog.h"

#include <cstdint>

class CDlgTaskPanel : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 550;
    static constexpr unsigned OWNER = 130;

    CDlgTaskPanel() : CMyYvDialog(IDD) {}

    void SelectTask(std::uint32_t idTask) { m_idSelected = idTask; }
    std::uint32_t GetSelectedTask() const { return m_idSelected; }
    // The selected task's entry is scrolled into view and opened.
    void ShowTaskEntry(std::uint32_t idTask) { m_idEntryShown = idTask; }
    std::uint32_t GetEntryShown() const { return m_idEntryShown; }
    // The task link the auto-run follows (0: none); cleared on arrival.
    void SetLinkTarget(std::uint32_t idTask) { m_idLinkTarget = idTask; }
    std::uint32_t GetLinkTarget() const { return m_idLinkTarget; }
    void ClearLinkTarget() { m_idLinkTarget = 0; }

private:
    std::uint32_t m_idSelected = 0;
    std::uint32_t m_idEntryShown = 0;
    std::uint32_t m_idLinkTarget = 0;
};
