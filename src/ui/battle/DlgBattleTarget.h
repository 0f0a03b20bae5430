#pragma once
// The battle's target panel (dialog 505): what the battle knows of the
// fighter under the pointer, from the fighter's detail record: its picture,
// its name and a column of values.
#include "battle/BattleTypes.h"
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvImage.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>
#include <string>
#include <vector>

class CDlgBattleTarget : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgBattleTarget;
    static constexpr unsigned OWNER = 130;

    enum : unsigned {
        IDC_HEAD = 1464,
        IDC_TEXT = 3610,
    };

    // A drawn line: where it starts and what it says.
    struct SLine {
        int x = 0;
        int y = 0;
        std::string text;
    };

    CDlgBattleTarget() : CMyYvDialog(IDD) {}

    void DoDataExchange() override;
    int OnInitDialog() override;
    int Show() override;

    // Each frame of a battle: shown while the fighter under the pointer has
    // a detail record, hidden otherwise.
    void UpdateTarget();

    std::uint32_t GetShownFighter() const { return m_idFighter; }
    int GetShownType() const { return m_nType; }
    // The lines the last drawing wrote, in order.
    const std::vector<SLine>& GetLines() const { return m_vecLines; }
    const CMyYvImage& GetHead() const { return m_imgHead; }

private:
    const FighterDetail* ShownDetail() const;
    void Place();
    void ShowHead(int nLook);
    // The lines of the detail, written from the texts only when the record,
    // the controls' places or the font change: the panel draws every frame.
    bool AreLinesCurrent(const FighterDetail& detail, const RECT& rcText, const RECT& rcHead,
                         int nFont) const;
    void BuildLines(const FighterDetail& detail, const RECT& rcText, const RECT& rcHead, int nFont);

    CMyYvImage m_imgHead;
    CMyYvStatic m_stcText;
    std::uint32_t m_idFighter = 0;
    int m_nType = 0;
    std::vector<SLine> m_vecLines;
    // What the lines were written from; the look the head shows (0: none).
    bool m_bLinesBuilt = false;
    FighterDetail m_detailLines;
    RECT m_rcTextLines{};
    RECT m_rcHeadLines{};
    int m_nFontLines = 0;
    int m_nHeadLook = 0;
};
