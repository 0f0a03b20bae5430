#pragma once
// Draws a card type record's frame and picture scaled into a rectangle, as
// the card collection and the card viewer show them.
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

} // namespace cardpicture
