// Zoom-map marks: pages of marked roles (type 1171) and their names and
// details (type 1172).
#include "feature/MapMarkSet.h"
#include "foundation/BaseFunc.h"
#include "handling/MessageHandlers.h"
#include "role/Hero.h"

namespace {

// Fills the hero's mark set in two steps: one record adds marks with their cells, and a later one
// attaches texts to a mark that must already be in the set.
constexpr int MAPMEMBERS_ANSWER_KIND = 0;
constexpr int MAPMEMBERINFO_LAST_KIND = 1;

} // namespace

void HandleMapMembers(const CMsgMapMembers& msg) {
    if (msg.GetAction() != MAPMEMBERS_ANSWER_KIND)
        return;
    if (msg.IsCountCut())
        LogMsg("map members: %d entries fit of the count given", msg.GetEntryCount());
    CMapMarkSet& set = g_objHero.GetMapMarkSet();
    // A value of 0 starts the set afresh; other values add to the marks already there.
    if (msg.GetValue() == 0)
        set.Clear();
    SMapMemberEntry entry{};
    // A mark that Add does not hand out is skipped, and the remaining entries are still read.
    for (int i = 0; msg.GetEntry(i, entry); ++i)
        if (CMapMark* pMark = set.Add(entry.id))
            pMark->SetCell(entry.usX, entry.usY, entry.ucFlag);
}

void HandleMapMemberInfo(const CMsgMapMemberInfo& msg) {
    if (msg.GetKind() > MAPMEMBERINFO_LAST_KIND)
        return;
    if (msg.IsCountCut())
        LogMsg("map member info: %d entries fit of the count given", msg.GetEntryCount());
    std::uint32_t id = 0;
    char szName[MAPMEMBERINFO_NAME_SIZE];
    if (!msg.GetEntry(0, id, szName, sizeof szName))
        return;
    // The first entry's id alone picks the mark. The loop below starts at 0 again, so that entry
    // is stored too.
    CMapMark* pMark = g_objHero.GetMapMarkSet().Find(id);
    if (!pMark)
        return;
    for (int i = 0; msg.GetEntry(i, id, szName, sizeof szName); ++i)
        pMark->SetInfo(id, szName);
}
