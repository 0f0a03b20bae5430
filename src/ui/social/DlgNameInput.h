#pragma once
// The name prompt (dialog 389) as far as the answers of its questions reach
// it: it closes by its kind.
#include "ui/base/MyYvDialog.h"

class CDlgNameInput : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 389;
    static constexpr unsigned OWNER = 130;
    // The prompt's kinds: a family name, a legion name.
    static constexpr int KIND_FAMILY = 1;
    static constexpr int KIND_LEGION = 2;

    CDlgNameInput() : CMyYvDialog(IDD) {}

    void SetKind(int nKind) { m_nKind = nKind; }
    int GetKind() const { return m_nKind; }
    // Hides the prompt when it asks for that kind of name.
    void CloseIfKind(int nKind);

private:
    int m_nKind = 0;
};
