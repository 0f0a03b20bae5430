#pragma once
// The hero's counters panel (dialog 443): the nine values the server sends
// together, each beside its label. It shows the last values received.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/main/MainWindowIds.h"

#include <array>
#include <cstdint>

constexpr unsigned VALUEPANEL_IDC_FIRST_LABEL = 3254;
constexpr std::uint32_t VALUEPANEL_TEXT_FIRST_LABEL = 251100;

class CDlgValuePanel : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgValuePanel;
    static constexpr unsigned OWNER = 130;
    static constexpr int kCounters = 9;

    CDlgValuePanel() : CMyYvDialog(IDD) {}

    void Refresh() override;
    CMyYvStatic& Label(int k) { return m_label[static_cast<std::size_t>(k)]; }
    CMyYvStatic& Value(int k) { return m_value[static_cast<std::size_t>(k)]; }

    void DoDataExchange() override;
    int OnInitDialog() override;

private:
    void OnShown() override;

    std::array<CMyYvStatic, kCounters> m_label;
    std::array<CMyYvStatic, kCounters> m_value;
};
