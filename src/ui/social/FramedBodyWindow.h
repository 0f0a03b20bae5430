#pragma once
// A window that is its frame (title, help, close) and one control showing
// what it is about: a text, which may run over several lines, or a list.
// The window keeps only its ids and what it puts in the body.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/WindowFrame.h"

#include <type_traits>

template <class Body> class CFramedBodyWindow : public CMyYvDialog {
public:
    struct SIds {
        unsigned nTitle;
        unsigned nHelp;
        unsigned nClose;
        unsigned nBody;
    };

    void DoDataExchange() override {
        BindFrame(m_frame, m_ids.nTitle, m_ids.nHelp, m_ids.nClose);
        DDX_Control(m_ids.nBody, m_body);
    }
    void MessageMap() override {}
    int OnInitDialog() override {
        CMyYvDialog::OnInitDialog();
        AddShown(m_frame, m_body);
        if constexpr (std::is_same_v<Body, CMyYvStatic>)
            m_body.SetMutiLine(1);
        return 1;
    }

protected:
    CFramedBodyWindow(unsigned nIdd, const SIds& ids) : CMyYvDialog(nIdd), m_ids(ids) {}

    uibase::CWindowFrame m_frame;
    Body m_body;

private:
    SIds m_ids;
};
