#pragma once
// What the card collection and the card viewer share: the hero's card
// count, and a card type record's frame and picture drawn scaled into a
// rectangle as both show them.
#include "gui/YvGui.h"

#include <string>

class CRoleRecord;

namespace cardpicture {

// The frame section of a grade 1-4, null for other grades.
const char* FrameSection(int nGrade);
// The frame (for grades 1-4), then the card picture named by the record.
void Draw(const CRoleRecord& record, const RECT& rc);
// The record's name, "" without one.
std::string Name(const CRoleRecord* pRecord);
// The hero's cards, the old ones and the pile; 0 without a card manager.
int CardTotal();

} // namespace cardpicture
