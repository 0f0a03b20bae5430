#pragma once
// The NPC talk box (dialog 173): the page an NPC says, laid out afresh from
// the hero's dialog lines each time it shows: the NPC's face and text, the
// answer lines in two columns, at most one entry line with its confirm
// button, up to two option buttons and the close button. Every answer goes
// back through the hero and closes the box until the server's next page.
// The main dialog owns it (not the interface), registers it and shows it
// on UI command 1017.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/chat/RichTextLayout.h"

#include <cstdint>
#include <string>
#include <vector>

enum : unsigned {
    NPCTALK_IDC_TEXT = 1849,
    NPCTALK_IDC_INPUT = 1093,
    NPCTALK_IDC_ANSWER = 1549,
    NPCTALK_IDC_OPTION1 = 1550,
    NPCTALK_IDC_OPTION2 = 1551,
    NPCTALK_IDC_CLOSE = 1180,
};

class CDlgNpcTalk : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 173;
    // The box's size without a face and with a one-row page.
    static constexpr int BOX_WIDTH = 510;
    static constexpr int BOX_HEIGHT = 180;
    static constexpr int BOX_BOTTOM_Y = 300;
    static constexpr int ROW_HEIGHT = 20;
    // Bytes an answer line shows, and the bound of its copy.
    static constexpr int ANSWER_WIDTH = 30;
    static constexpr std::size_t ANSWER_COPY = 256;
    // Characters an entered text may carry back.
    static constexpr std::size_t INPUT_SEND_MAX = 127;

    struct SAnswerLine {
        std::string strText;
        RECT rc; // window coordinates
        int nLines;
        int idOption;
    };

    CDlgNpcTalk() : CMyYvDialog(IDD) {}

    YV_DIALOG_HOOKS();
    int Show() override;
    void OnLButtonDown(unsigned nFlags, POINT pt) override;
    void OnLButtonUp(unsigned nFlags, POINT pt) override;
    void OnMouseMove(unsigned nFlags, POINT pt) override;

    // The controls' answers.
    void OnAnswerInput();
    void OnClose();
    void OnOption(int nIndex);

    // What the page laid out.
    const std::string& GetNpcText() const { return m_strNpcText; }
    const CRichTextLayout& GetTextLayout() const { return m_layout; }
    const std::vector<SAnswerLine>& GetAnswers() const { return m_vecAnswers; }
    const std::vector<int>& GetButtons() const { return m_vecButtons; }
    int GetCloseOption() const { return m_idClose; }
    int GetInputOption() const { return m_idInput; }
    int GetInputFormat() const { return m_nInputFormat; }
    const char* GetInputPrompt() const { return m_szInputPrompt; }
    int GetFrame() const { return m_nFrame; }
    int GetFaceId() const { return m_nFaceId; }
    bool IsFaceShown() const { return m_bFaceShown; }
    int GetFaceShift() const { return m_nFaceShift; }
    int GetLayoutY() const { return m_nLayoutY; }
    int GetCharsPerLine() const { return m_nCharsPerLine; }
    int GetHoverLine() const { return m_bHover ? m_nHoverLine : -1; }
    CMyYvEdit& GetInputEdit() { return m_edtInput; }
    CMyYvButton& GetOptionButton(int nIndex) { return nIndex == 0 ? m_btnOption1 : m_btnOption2; }
    CMyYvButton& GetAnswerButton() { return m_btnAnswer; }
    CMyYvButton& GetCloseButton() { return m_btnClose; }

    // An answer text cut after the character that brings it to 30 bytes or
    // more; a double-byte character is never split.
    static std::string CutAnswer(const char* pszText);

private:
    void OnShown() override;
    void OnHidden() override;

    void BuildPage();
    void ResetPage();
    void Answer(int idOption, const char* pszText);
    void LayOutAnswer(const char* pszText, int idOption, bool bLast, bool bAfterInput);
    void LayOutInput(bool bLast);
    void PlaceCtrl(CYvCtrl& ctrl, int x, int y, int w, int h);
    RECT CtrlRect(const CYvCtrl& ctrl) const; // window coordinates
    bool HasBackground(int& nFrames) const;

    CMyYvStatic m_staText;
    CMyYvEdit m_edtInput;
    CMyYvButton m_btnAnswer;
    CMyYvButton m_btnOption1;
    CMyYvButton m_btnOption2;
    CMyYvButton m_btnClose;

    std::string m_strNpcText;
    CRichTextLayout m_layout;
    std::vector<SAnswerLine> m_vecAnswers;
    std::vector<int> m_vecButtons;
    int m_idClose = 0;
    int m_idInput = 0;
    int m_nInputFormat = 0;
    char m_szInputPrompt[32] = {};
    int m_nInputLine = 0;
    int m_nAnswerCount = 0;
    int m_nInputCount = 0;
    int m_nButtonCount = 0;
    int m_nLine = 0;
    int m_nAnswersInputs = 0;
    int m_nLayoutY = 30;
    int m_nFaceId = -1;
    bool m_bFaceShown = false;
    int m_nFaceOffsetX = 0;
    int m_nFaceOffsetY = 0;
    int m_nFaceShift = 0;
    int m_nFaceHeight = 0;
    int m_nFrame = 0;
    int m_nCharsPerLine = 0;
    int m_nAnswerWidth = ANSWER_WIDTH;
    bool m_bHover = false;
    int m_nHoverLine = 0;
    bool m_bPressed = false;
    // Where the edit and the confirm button go once the box is placed.
    POINT m_ptInput{};
    POINT m_ptAnswer{};
};
