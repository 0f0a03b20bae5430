#include "network/NetMsg.h"

#include "foundation/BaseFunc.h"
#include "network/Network.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

struct SMsgClass {
    std::uint16_t type;
    std::uint16_t minSize;
    NetMsgCreator create;
};

// Sorted by type; filled at start-up, read once per received record.
std::vector<SMsgClass>& ClassTable() {
    static std::vector<SMsgClass> table;
    return table;
}

const SMsgClass* FindClass(std::uint16_t type) {
    // Refers to every registered message class, so none is left out.
    static const bool s_linked = (LinkNetMsgClasses(), true);
    (void)s_linked;
    const auto& table = ClassTable();
    auto it = std::lower_bound(table.begin(), table.end(), type,
                               [](const SMsgClass& c, std::uint16_t t) { return c.type < t; });
    return it != table.end() && it->type == type ? &*it : nullptr;
}

} // namespace

CNetMsg::CNetMsg() {
    Init();
}

CNetMsg::~CNetMsg() = default;

void CNetMsg::Init() {
    std::memset(m_bufMsg, 0, sizeof m_bufMsg);
}

bool CNetMsg::Create(const char* pbufMsg, unsigned int dwMsgSize) {
    if (!pbufMsg || dwMsgSize < NETMSG_HEADER_SIZE || dwMsgSize > MAX_NETMSG_SIZE)
        return false;
    if ((dwMsgSize & 0xFFFF) != GetMsgSize(pbufMsg))
        return false;
    if (GetMsgType(pbufMsg) == 0)
        return false;
    std::memcpy(m_bufMsg, pbufMsg, dwMsgSize);
    return true;
}

bool CNetMsg::IsValid() {
    return GetType() != 0;
}

bool CNetMsg::Send() {
    return g_objNetwork.SendMsg(m_bufMsg, GetSize());
}

void CNetMsg::Process(void* /*pInfo*/) {
    LogMsg("Process Msg:%d, Size:%d", static_cast<int>(GetType()), static_cast<int>(GetSize()));
}

std::uint16_t CNetMsg::GetMsgSize(const char* pbufMsg) {
    SNetMsgHeader head;
    std::memcpy(&head.unMsgSize, pbufMsg, sizeof head.unMsgSize);
    return head.unMsgSize;
}

std::uint16_t CNetMsg::GetMsgType(const char* pbufMsg) {
    SNetMsgHeader head;
    std::memcpy(&head, pbufMsg, sizeof head);
    return head.unMsgType;
}

CNetMsg* CreateMsg(const char* pbufMsg, unsigned int dwMsgSize) {
    if (!pbufMsg || dwMsgSize > MAX_NETMSG_SIZE)
        return nullptr;
    if (dwMsgSize < NETMSG_HEADER_SIZE) {
        // Too short to hold a type: the bytes behind it belong to nobody.
        LogMsg("Net msg of %u bytes dropped: shorter than its header", dwMsgSize);
        return nullptr;
    }
    const std::uint16_t type = CNetMsg::GetMsgType(pbufMsg);
    const SMsgClass* cls = FindClass(type);
    if (!cls)
        return nullptr;
    if (dwMsgSize < cls->minSize) {
        LogMsg("Net msg %u of %u bytes dropped: its fixed part needs %u", unsigned(type), dwMsgSize,
               unsigned(cls->minSize));
        return nullptr;
    }
    CNetMsg* msg = cls->create();
    if (!msg)
        return nullptr;
    if (!msg->Create(pbufMsg, dwMsgSize)) {
        delete msg;
        return nullptr;
    }
    return msg;
}

bool RegisterNetMsgClass(std::uint16_t type, NetMsgCreator create, std::uint16_t minSize) {
    if (type == 0 || !create || minSize < NETMSG_HEADER_SIZE || minSize > MAX_NETMSG_SIZE)
        return false;
    auto& table = ClassTable();
    auto it = std::lower_bound(table.begin(), table.end(), type,
                               [](const SMsgClass& c, std::uint16_t t) { return c.type < t; });
    if (it != table.end() && it->type == type) {
        LogMsg("Net msg type %u registered twice", unsigned(type));
        return false;
    }
    table.insert(it, SMsgClass{type, minSize, create});
    return true;
}

bool IsNetMsgTypeRegistered(std::uint16_t type) {
    return FindClass(type) != nullptr;
}
