#pragma once
// The task reward window (dialog 551): one page of a script dialog that
// offers a task - its text, the task's name and reward items - answered by
// accept or close, each a script dialog answer with the offer's option id.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvImage.h"
#include "ui/chat/TalkText.h"

#include <array>
#include <cstdint>
#include <string>

enum : unsigned {
    TASKREWARD_IDC_TEXT = 4314,
    TASKREWARD_IDC_NAME = 4312,
    TASKREWARD_IDC_UP = 4323,
    TASKREWARD_IDC_DOWN = 4325,
    TASKREWARD_IDC_SCROLL = 4324,
    TASKREWARD_IDC_ACCEPT = 4308,
    TASKREWARD_IDC_CLOSE = 4313,
    TASKREWARD_IDC_HELP = 4317,
};
inline constexpr unsigned TASKREWARD_PICTURE_IDS[5] = {4315, 4316, 4321, 4326, 4327};

class CDlgTaskReward : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 551;
    static constexpr unsigned OWNER = 130;
    static constexpr int REWARD_PICTURES = 5;

    // What the window answers: the copy of the task tracker's offer.
    struct SOffer {
        std::uint32_t idTask = 0;
        std::uint32_t dwValue = 0;
        int idAccept = 0;
        int idClose = 0;
        std::string strText;
    };

    CDlgTaskReward() : CMyYvDialog(IDD) {}

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    int OnInitDialog() override;
    void DoDataExchange() override;
    void MessageMap() override;

    // UI command 1373: copies the task tracker's offer.
    void Prepare();
    const SOffer& GetOffer() const { return m_offer; }
    void OnAccept();
    void OnClose();
    void OnScroll(int nLines);
    CTalkText& GetText() { return m_txtPage; }
    const std::string& GetTaskName() const { return m_staName.GetWindowText(); }
    std::uint32_t GetRewardItemType(int i) const {
        return m_dwRewardTypes[static_cast<std::size_t>(i)];
    }

private:
    void FillPage();

    CTalkText m_txtPage;
    CMyYvStatic m_staName;
    std::array<CMyYvImage, REWARD_PICTURES> m_imgRewards;
    CMyYvButton m_btnUp;
    CMyYvButton m_btnDown;
    CMyYvSlider m_sldScroll;
    CMyYvButton m_btnAccept;
    CMyYvButton m_btnClose;
    CMyYvButton m_btnHelp;
    SOffer m_offer;
    std::array<std::uint32_t, REWARD_PICTURES> m_dwRewardTypes{};
};
