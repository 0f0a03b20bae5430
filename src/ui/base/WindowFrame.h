#pragma once
// The title with the help and close buttons that most windows carry. A
// window binds them to its ids in DoDataExchange (CMyYvDialog::BindFrame)
// and adds them with its other controls (AddShown): the help button asks for
// the window's help page, the close button hides the window. An id of 0
// leaves that control out, for a window that lacks it or gives it a step of
// its own.
#include "ui/base/MyYvControls.h"

class CMyYvDialog;

namespace uibase {

class CWindowFrame {
public:
    struct SIds {
        unsigned idTitle = 0;
        unsigned idHelp = 0;
        unsigned idClose = 0;
    };
    CWindowFrame() = default;
    CWindowFrame(const CWindowFrame&) = delete;
    CWindowFrame& operator=(const CWindowFrame&) = delete;

    const SIds& Ids() const { return m_ids; }
    CMyYvStatic& Title() { return m_title; }
    const CMyYvStatic& Title() const { return m_title; }
    CMyYvButton& Help() { return m_help; }
    CMyYvButton& Close() { return m_close; }

private:
    friend class ::CMyYvDialog;
    SIds m_ids;
    CMyYvStatic m_title;
    CMyYvButton m_help;
    CMyYvButton m_close;
};

} // namespace uibase
