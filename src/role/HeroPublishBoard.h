#pragma once
// The publishing board as the hero keeps it: the text about to be published,
// the board's records and the notices of talk channel 2500, and the last
// text of channel 2112. CHero holds it as a part (role/Hero.h).
#include "foundation/VornString.h"
#include "role/HeroPart.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class CHeroPublishBoard : public CHeroPart<CHeroPublishBoard> {
public:
    // Publishing board: the text about to be published, the board's records
    // (owned) and the notices of talk channel 2500.
    struct SPublishRecord {
        // The values: notice id, 0-based place in the server's queue, the
        // author's role id, urgency count; the texts: author, notice.
        enum : int { NOTICE_ID = 0, PLACE = 1, OWNER_ID = 2, URGENCY = 3 };
        enum : int { OWNER_NAME = 0, TEXT = 1 };
        std::uint32_t dwValue[4] = {0, 0, 0, 0};
        CVornString strText[2];
    };
    void SetPublishText(const char* pszText);
    const char* GetPublishText() const { return m_strPublishText; }
    // Needs 5 of the second currency and a text of at most 40 bytes; a
    // refusal is a red chat line.
    void SubmitPublishText();
    void AddPublishRecord(std::unique_ptr<SPublishRecord> pRecord);
    void RemovePublishRecord(std::uint32_t id);
    void ClearPublishRecords();
    int GetPublishIdAmount() const { return static_cast<int>(m_vecPublishRecord.size()); }
    // Null out of range.
    const SPublishRecord* GetPublishId(int nIndex) const;
    void AddPublishNotice(const char* pszTitle, const char* pszContent);
    void RemoveLastPublishNotice();
    int GetPublishCount() const { return static_cast<int>(m_vecPublishNotice.size()); }
    // Null out of range.
    const char* GetPublishTitle(int nIndex) const;
    const char* GetPublishContent(int nIndex) const;
    void ClearPublishNotices() { m_vecPublishNotice.clear(); }
    // Kept when shorter than 256 bytes.
    void SetChannel2112Text(const char* pszText);
    const char* GetChannel2112Text() const { return m_strChannel2112Text; }

protected:
    CVornString m_strPublishText;
    std::vector<std::unique_ptr<SPublishRecord>> m_vecPublishRecord;
    std::vector<std::pair<CVornString, CVornString>> m_vecPublishNotice;
    CVornString m_strChannel2112Text;
};

// The one hero's publishing board (g_objHero), for a window that asks only this.
CHeroPublishBoard& HeroPublishBoard();
