#pragma once
// The task reward window (dialog 551): one page of a script dialog that
// offers a task - its text, the task's name and reward items, the face of
// the NPC the task's current step names - answered by accept or close, each
// a script dialog answer with the offer's option id.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/WindowFrame.h"
#include "ui/chat/TalkText.h"
#include "ui/main/MainWindowIds.h"
#include "ui/quest/TaskActions.h"

#include <array>
#include <cstdint>
#include <string>

enum : unsigned {
    TASKREWARD_IDC_TEXT = 4314,
    TASKREWARD_IDC_NAME = 4312,
    TASKREWARD_IDC_FACE_AREA = 4307,
    TASKREWARD_IDC_UP = 4323,
    TASKREWARD_IDC_DOWN = 4325,
    TASKREWARD_IDC_SCROLL = 4324,
    TASKREWARD_IDC_ACCEPT = 4308,
    TASKREWARD_IDC_CLOSE = 4313,
    TASKREWARD_IDC_HELP = 4317,
    TASKREWARD_IDC_REWARD_HEAD = 4309,
    TASKREWARD_IDC_EXP = 4310,
    TASKREWARD_IDC_MONEY = 4311,
};
// The two quantity statics beside the reward pictures.
inline constexpr unsigned TASKREWARD_QUANTITY_IDS[2] = {4318, 4319};
inline constexpr unsigned TASKREWARD_PICTURE_IDS[5] = {4315, 4316, 4321, 4326, 4327};

class CDlgTaskReward : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgTaskReward;
    static constexpr unsigned OWNER = 130;
    static constexpr int REWARD_PICTURES = quest::CTaskRewardPictures::COUNT;
    // A held scroll button steps on this often.
    static constexpr std::uint32_t SCROLL_REPEAT_MS = 400;
    // The face's width when the picture information has none.
    static constexpr int FACE_WIDTH = 128;

    // What the window answers: the copy of the task tracker's offer.
    struct SOffer {
        std::uint32_t idTask = 0;
        std::uint32_t dwValue = 0;
        int idAccept = 0;
        int idClose = 0;
        std::string strText;
    };

    CDlgTaskReward() : CMyYvDialog(IDD) {}

    void PreSetParam() override;
    YV_DIALOG_HOOKS();
    // The dialog, the scroll controls, the NPC's face, the reward tips; a
    // held scroll button steps on.
    int Show() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // UI command 1373: copies the task tracker's offer.
    void Prepare();
    const SOffer& GetOffer() const { return m_offer; }
    void OnAccept();
    void OnClose();
    void OnScroll(int nLines);
    CTalkText& GetText() { return m_txtPage; }
    const std::string& GetTaskName() const { return m_staName.GetWindowText(); }
    std::uint32_t GetRewardItemType(int i) const { return m_rewards.GetType(i); }
    const CMyYvImage& GetRewardPicture(int i) const { return m_rewards.Picture(i); }
    // The look id of the NPC whose face shows (0: none).
    std::uint32_t GetFaceLook() const { return m_idFaceLook; }
    // The look id of the first "[npc <name> <look> <value> <map> <x> <y>]"
    // mark of a text that reads all six fields; 0 without one.
    static std::uint32_t FirstNpcLook(const std::string& strText);

private:
    void OnShown() override;
    void OnHidden() override;

    void FillPage();
    void DrawFace() const;

    CTalkText m_txtPage;
    CMyYvStatic m_staName;
    CMyYvStatic m_staFaceArea;
    // The reward heading; the experience, money and quantity statics are
    // the layout's and this window never writes them.
    CMyYvStatic m_staRewardHead;
    CMyYvStatic m_staExp;
    CMyYvStatic m_staMoney;
    std::array<CMyYvStatic, 2> m_staQuantity;
    quest::CTaskRewardPictures m_rewards;
    CMyYvButton m_btnUp;
    CMyYvButton m_btnDown;
    CMyYvSlider m_sldScroll;
    CMyYvButton m_btnAccept;
    CMyYvButton m_btnClose;
    uibase::CWindowFrame m_frame;
    quest::CTaskTextScroll m_scroll;
    SOffer m_offer;
    std::uint32_t m_idFaceLook = 0;
};
