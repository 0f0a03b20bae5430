#pragma once
// The skill learning dialog (dialog 457) of the skill tree: up to seven
// lines that either tell what is still missing to learn or raise a skill, or
// ask the player to confirm it with its costs.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/MainWindowIds.h"
#include "ui/quest/DlgSkillTree.h"

#include <array>
#include <cstddef>
#include <string>

enum : unsigned {
    INFOLINES_IDC_TITLE = 3428,
    INFOLINES_IDC_OK = 3425,
    INFOLINES_IDC_CLOSE = 3426,
    INFOLINES_IDC_CANCEL = 3427,
    INFOLINES_IDC_HELP = 3429,
    INFOLINES_IDC_CLOSE2 = 3430,
};
inline constexpr unsigned INFOLINES_LINE_IDS[7] = {3419, 3420, 3421, 3422, 3423, 3424, 3431};

class CDlgInfoLines : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgInfoLines;
    static constexpr unsigned OWNER = IDD_CDlgSkillTree;
    static constexpr int LINES = 7;
    static constexpr int MODE_MISSING = 1;
    static constexpr int MODE_LEARN = 2;
    static constexpr int MODE_RAISE = 3;
    // The text the missing prerequisites are listed in, terminator included.
    static constexpr std::size_t MISSING_LIST_SIZE = 200;

    CDlgInfoLines() : CMyYvDialog(IDD) {}

    YV_DIALOG_HOOKS();

    void SetSkillTree(CDlgSkillTree* pTree) { m_pTree = pTree; }

    void ShowMissing(const SSkillTreeEntry& entry);
    void ShowLearn(const SSkillTreeEntry& entry) { ShowConfirm(entry, MODE_LEARN); }
    void ShowRaise(const SSkillTreeEntry& entry) { ShowConfirm(entry, MODE_RAISE); }
    void OnOk();

    int GetMode() const { return m_nMode; }
    std::string GetLine(int i) const;

    // The missing prerequisites' list as the requirements line quotes it:
    // whole items only, at most MISSING_LIST_SIZE - 1 bytes, never a split
    // double-byte character.
    static std::string MissingPrerequisites(const SSkillTreeEntry& entry);

private:
    void ShowConfirm(const SSkillTreeEntry& entry, int nMode);
    void SetLines(const std::vector<std::string>& lines);

    std::array<CMyYvStatic, LINES> m_staLines;
    uibase::CWindowFrame m_frame;
    CMyYvButton m_btnOk;
    CMyYvButton m_btnClose;
    CMyYvButton m_btnCancel;
    CMyYvButton m_btnClose2;

    CDlgSkillTree* m_pTree = nullptr; // not owned
    int m_nMode = MODE_MISSING;
};
