#include "network/NetMsg.h"

#include "foundation/BaseFunc.h"
#include "network/Network.h"
#include "network/msg/MsgClasses.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

struct SMsgClass {
    std::uint16_t type;
    std::uint16_t minSize;
    NetMsgCreator create;
    const std::type_info* cls;
    // What a received record of the type does, when the handling set it.
    netmsg_detail::HandlerThunk thunk;
    netmsg_detail::AnyHandler handler;
};

// Sorted by type; the received types of the type list from the start, then
// what start-up adds. Read once per received record.
std::vector<SMsgClass>& ClassTable() {
    static std::vector<SMsgClass> table = [] {
        std::vector<SMsgClass> known;
        for (const SKnownNetMsgClass& c : KnownNetMsgClasses())
            if (c.kind == ENetMsgKind::Received)
                known.push_back(SMsgClass{c.type, c.minSize, c.create, c.cls, nullptr, nullptr});
        return known;
    }();
    return table;
}

SMsgClass* FindClass(std::uint16_t type) {
    auto& table = ClassTable();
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
    // Only an object of the class the handler was set for is handed to it.
    const SMsgClass* cls = FindClass(GetType());
    if (cls && cls->thunk && cls->cls && typeid(*this) == *cls->cls) {
        cls->thunk(cls->handler, *this);
        return;
    }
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

bool RegisterNetMsgClass(std::uint16_t type, NetMsgCreator create, std::uint16_t minSize,
                         const std::type_info* cls) {
    if (type == 0 || !create || minSize < NETMSG_HEADER_SIZE || minSize > MAX_NETMSG_SIZE)
        return false;
    auto& table = ClassTable();
    auto it = std::lower_bound(table.begin(), table.end(), type,
                               [](const SMsgClass& c, std::uint16_t t) { return c.type < t; });
    if (it != table.end() && it->type == type) {
        LogMsg("Net msg type %u registered twice", unsigned(type));
        return false;
    }
    table.insert(it, SMsgClass{type, minSize, create, cls, nullptr, nullptr});
    return true;
}

bool IsNetMsgTypeRegistered(std::uint16_t type) {
    return FindClass(type) != nullptr;
}

bool netmsg_detail::SetHandler(std::uint16_t type, const std::type_info& cls, HandlerThunk thunk,
                               AnyHandler fn) {
    SMsgClass* entry = FindClass(type);
    if (!entry || !entry->cls || *entry->cls != cls) {
        LogMsg("Net msg type %u: handler for class %s refused, the type's class is %s",
               unsigned(type), cls.name(), entry && entry->cls ? entry->cls->name() : "none");
        return false;
    }
    entry->thunk = thunk;
    entry->handler = thunk ? fn : nullptr;
    return true;
}

bool HasNetMsgHandler(std::uint16_t type) {
    const SMsgClass* entry = FindClass(type);
    return entry && entry->thunk;
}
