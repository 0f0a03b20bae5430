#pragma once
// The link the chat input carries with its next talk: an item or a Phantling
// the player picked to show. The hero's talk reads it and disarms it after
// each talk.
#include <cstdint>
#include <string>

constexpr int SENDMSG_KIND_ITEM = 0;
constexpr int SENDMSG_KIND_PHANTLING = 10;

class CSendMsgInformation {
public:
    CSendMsgInformation();
    ~CSendMsgInformation();
    CSendMsgInformation(const CSendMsgInformation&) = delete;
    CSendMsgInformation& operator=(const CSendMsgInformation&) = delete;

    // Disarmed, kind 0, id and colour 0, no name.
    void Reset();

    std::uint8_t m_bArmed = 0;
    int m_nKind = SENDMSG_KIND_ITEM;
    std::uint32_t m_id = 0;
    std::string m_strName; // GBK bytes
    std::uint32_t m_dwColor = 0;
};
