#pragma once
// The question that a small window asks: a text over the button that agrees
// and the one that declines. A window binds the part to its ids in
// DoDataExchange, maps what agreeing does in MessageMap (declining hides the
// window) and adds the part with its other controls in OnInitDialog; the
// text takes several lines.
#include "ui/base/MyYvControls.h"

#include <functional>

class CMyYvDialog;

namespace uibase {

// The ids of a question's text and of its agreeing and declining buttons.
struct SQuestionIds {
    unsigned idText = 0;
    unsigned idOk = 0;
    unsigned idCancel = 0;
};

class CQuestionPart {
public:
    void Bind(CMyYvDialog& dlg, const SQuestionIds& ids);
    void Map(CMyYvDialog& dlg, std::function<void()> onOk);
    void Add(CMyYvDialog& dlg);

    CMyYvStatic& Text() { return m_text; }
    CMyYvButton& Ok() { return m_ok; }
    CMyYvButton& Cancel() { return m_cancel; }

private:
    SQuestionIds m_ids;
    CMyYvStatic m_text;
    CMyYvButton m_ok;
    CMyYvButton m_cancel;
};

} // namespace uibase
