#pragma once
// The screen notice of talk channel 2011.
// One belongs to the hero for its whole life.
#include <string>

class CScreenNotice {
public:
    CScreenNotice();
    ~CScreenNotice();
    CScreenNotice(const CScreenNotice&) = delete;
    CScreenNotice& operator=(const CScreenNotice&) = delete;

    // The notice's words; null clears them.
    void SetText(const char* pszText) { m_strText = pszText ? pszText : ""; }
    const char* GetText() const { return m_strText.c_str(); }

private:
    std::string m_strText;
};
