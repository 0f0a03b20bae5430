#include "feature/BoothView.h"

CBoothView::CBoothView() = default;

CBoothView::~CBoothView() = default;
