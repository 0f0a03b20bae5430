#pragma once
// The screen notice of talk channel 2011.
// One belongs to the hero for its whole life.

class CScreenNotice {
public:
    CScreenNotice();
    ~CScreenNotice();
    CScreenNotice(const CScreenNotice&) = delete;
    CScreenNotice& operator=(const CScreenNotice&) = delete;
};
