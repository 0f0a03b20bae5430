#pragma once
// A coach greets the hero (dialog 527): who, and how much experience the
// greeting is worth; the hero answers with admiration, excitement or
// thanks.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>
#include <functional>
#include <string>

enum : unsigned {
    GREETREPLY_IDC_FIRST = 4011,
    GREETREPLY_IDC_SECOND = 4010,
    GREETREPLY_IDC_ADMIRE = 4007,
    GREETREPLY_IDC_EXCITED = 4008,
    GREETREPLY_IDC_THANK = 4009,
};

// The answers, as the coach record carries them.
constexpr int GREET_ANSWER_ADMIRE = 1;
constexpr int GREET_ANSWER_EXCITED = 2;
constexpr int GREET_ANSWER_THANK = 3;

class CDlgGreetReply : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgGreetReply;
    static constexpr unsigned OWNER = 130;

    // The main dialog's teaching banner for the answer: the hero's body and
    // the answer.
    using ImpartFn = std::function<void(int nBody, int nAnswer)>;

    CDlgGreetReply() : CMyYvDialog(IDD) {}
    void SetImpartHandler(ImpartFn fn) { m_fnImpart = std::move(fn); }

    YV_DIALOG_HOOKS();

    // Who greets and what it is worth; nothing while hidden, without the
    // guide or with the coach out of view.
    void Refresh() override;
    void OnAnswer(int nAnswer);

    const std::string& GetCoachName() const { return m_strCoachName; }
    const std::string& GetLine(int n) const {
        return (n == 0 ? m_staFirst : m_staSecond).GetWindowText();
    }

    // The experience r levels are worth, counted back from the hero's
    // progress c in level L; fnNeed gives the experience a level needs.
    static std::int32_t GreetExp(int nLevel, std::int64_t nExp, float fShare,
                                 const std::function<std::uint64_t(int)>& fnNeed);

private:
    CMyYvStatic m_staFirst;
    CMyYvStatic m_staSecond;
    CMyYvButton m_btnAnswer[3];
    std::string m_strCoachName;
    ImpartFn m_fnImpart;
};
