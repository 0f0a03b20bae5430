#include "feature/ScreenNotice.h"

CScreenNotice::CScreenNotice() = default;

CScreenNotice::~CScreenNotice() = default;
