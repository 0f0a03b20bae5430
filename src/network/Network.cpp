#include "network/Network.h"

#include "dataset/GameDataSet.h"
#include "foundation/BaseFunc.h"
#include "foundation/CrashGuard.h"
#include "foundation/DebugLog.h"
#include "foundation/GameStateLink.h"
#include "network/NetMsg.h"
#include "network/NetworkHost.h"
#include "network/msg/MsgTypes.h"
#include "time/TimeSource.h"

#include <cstdio>
#include <cstring>
#include <new>

CNetwork g_objNetwork;

namespace {

// Fields the stamps touch.
constexpr std::size_t kActionStampOffset = 12; // 32-bit; low 16 bits take the stamp
constexpr std::size_t kActionCodeOffset = 22;  // 16-bit action code
constexpr std::uint16_t kActionStamped = 100;
constexpr std::size_t kItemCodeOffset = 12; // 16-bit
constexpr std::size_t kItemTimeOffset = 16; // 32-bit send tick
constexpr std::uint16_t kItemTimed = 27;

// Login records carry the account and the password: a crash line shows only
// their type and size.
bool IsLoginRecordType(unsigned type) {
    return type == NETMSG_LOGIN_ACCOUNT || type == NETMSG_LOGIN_ACCOUNT_EX ||
           type == NETMSG_LOGIN_ACCOUNT_SEEDED;
}

// One received record's processing threw: logs the record's type and its
// payload bytes (those after the header, inside the record's size) with the
// stack of the fault, or of this guard when there is no fault record. The
// payload is the server's data about other players: the error report, which
// leaves the machine, carries the record's type and size in its place.
void LogRecordCrash(const _EXCEPTION_POINTERS* ep, const char* file, int line, const char* pbufMsg,
                    int nSize) {
    const unsigned type = nSize >= NETMSG_HEADER_SIZE ? CNetMsg::GetMsgType(pbufMsg) : 0;
    char report[STACK_TEXT_SIZE];
    if (std::snprintf(report, sizeof report,
                      "CATCH(...): *** %s,%d,%u CNetwork::ProcessNetMsg crash![record, %d bytes]",
                      file, line, type, nSize) < 0)
        report[0] = '\0';
    char text[STACK_TEXT_SIZE];
    if (std::snprintf(text, sizeof text, "CATCH(...): *** %s,%d,%u CNetwork::ProcessNetMsg crash!",
                      file, line, type) < 0)
        text[0] = '\0';
    if (IsLoginRecordType(type)) {
        const std::size_t used = std::strlen(text);
        std::snprintf(text + used, sizeof text - used, "[login record, %d bytes]", nSize);
    } else if (nSize > NETMSG_HEADER_SIZE) {
        HexDumpAppend(reinterpret_cast<const unsigned char*>(pbufMsg) + NETMSG_HEADER_SIZE,
                      nSize - NETMSG_HEADER_SIZE, text, sizeof text);
    }
    LogCatchWithReport(ep, report, "%s", text);
}

// Runs one message; an exception from its processing stays with this record.
// The crash line reads the record from the message's own copy: the bytes it
// was made from may have gone with the connection its processing ended.
void ProcessGuarded(CNetMsg& msg, int nSize) {
    try {
        msg.Process(nullptr);
    } catch (const _EXCEPTION_POINTERS& ep) {
        LogRecordCrash(&ep, __FILE__, __LINE__, msg.GetBuf(), nSize);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        LogRecordCrash(nullptr, __FILE__, __LINE__, msg.GetBuf(), nSize);
    }
}

// Stamps the record in `buf` (a private copy of `len` bytes) as it leaves.
void StampRecord(char* buf, int len, const std::int32_t* stampTable) {
    const CNetRecordReader rec(buf, static_cast<std::size_t>(len));
    std::uint16_t type = 0;
    if (!rec.Read(2, type))
        return;
    if (type == _MSG_ACTION) {
        std::uint16_t action = 0;
        std::uint32_t field = 0;
        if (!rec.Read(kActionCodeOffset, action) || action != kActionStamped ||
            !rec.Read(kActionStampOffset, field))
            return;
        // Before the hero's data has arrived there is no table: the record
        // leaves unstamped.
        if (!stampTable)
            return;
        const std::uint32_t pick = NetworkHost().GetCountdownValue() & 0xFF;
        field = (field & 0xFFFF0000u) | (static_cast<std::uint32_t>(stampTable[pick]) & 0xFFFFu);
        std::memcpy(buf + kActionStampOffset, &field, sizeof field);
    } else if (type == _MSG_ITEM) {
        std::uint16_t code = 0;
        if (!rec.Read(kItemCodeOffset, code) || code != kItemTimed ||
            !rec.Has(kItemTimeOffset, sizeof(std::uint32_t)))
            return;
        const std::uint32_t now = timeGetTime();
        std::memcpy(buf + kItemTimeOffset, &now, sizeof now);
    }
}

} // namespace

CNetwork::CNetwork() = default;

CNetwork::~CNetwork() {
    Destroy();
}

bool CNetwork::Open(const char* address, int port) {
    if (!address || port < 0)
        return false;
    Destroy();
    m_pSocket.reset(new (std::nothrow) CStreamSocket);
    if (!m_pSocket)
        return false;
    std::remove("Socket.h");
    m_bConnected = m_pSocket->Connect(address, port, false) ? 1 : 0;
    return m_bConnected != 0;
}

void CNetwork::Destroy() {
    if (m_bConnected && m_pSocket) {
        m_pSocket->Flush();
        m_pSocket->Close();
    }
    m_bConnected = 0;
    m_pSocket.reset();
    m_pStampTable.reset();
}

void CNetwork::BuildStampTable() {
    m_pStampTable.reset(new (std::nothrow) std::int32_t[STAMP_TABLE_SIZE]);
    if (!m_pStampTable)
        return;
    // xorshift32 seeded with the hero's id; a private generator, so the
    // program's shared random sequence is not disturbed.
    std::uint32_t x = NetworkHost().GetHeroId() ^ 0x5EED1F00u;
    if (x == 0)
        x = 0x5EED1F00u;
    for (int k = 0; k < STAMP_TABLE_SIZE; ++k) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        m_pStampTable[k] = static_cast<std::int32_t>(x & 0xFFFFu);
    }
}

bool CNetwork::SendMsg(const char* pbufMsg, int nLength) {
    // A malformed record is the sender's mistake: refused with a log line,
    // connected or not.
    if (!CheckOutgoingRecord(pbufMsg, nLength))
        return false;
    if (!m_bConnected || !m_pSocket)
        return false;
    bool queued = false;
    CRASH_GUARD("catch error in send msg.", [&] {
        // Stamped in a private copy, so the caller's record stays as built.
        char buf[MAX_NETMSG_SIZE];
        std::memcpy(buf, pbufMsg, static_cast<std::size_t>(nLength));
        StampRecord(buf, nLength, m_pStampTable.get());
        queued = m_pSocket->Send(buf, nLength);
    });
    if (queued)
        NetworkHost().OnRecordSent(CNetMsg::GetMsgType(pbufMsg), nLength);
    return queued;
}

void CNetwork::ExitToLogin(std::uint32_t textId) {
    RequestGameState(GAMESTATE_BACK_TO_LOGIN);
    NetworkHost().ShowLoginText(GameDataSetQuery()->GetStr(textId));
    Destroy();
}

void CNetwork::ProcessNetMsg() {
    // What the server sends decides what its records log: a frame writes its
    // first lines and one line counting the rest.
    CLogLineBudget logBudget("Network");
    // Records that arrived before the server closed the link still run; the
    // lost-link exit waits until none is left.
    if (!m_pSocket || (!m_pSocket->IsAlive() && !m_pSocket->HoldsRecord())) {
        ExitToLogin(NETTEXT_LINK_LOST);
        return;
    }
    // The connection stays open after a caught exception; the next frame goes on.
    CRASH_GUARD("catch error in process msg.", [this] {
        DWORD lastReceive = timeGetTime();
        // A server that never stops sending gets a bounded share of each
        // frame: what is left waits in the ring (and the socket) for the next.
        for (int taken = 0; taken < NET_RECORDS_PER_FRAME; ++taken) {
            if (timeGetTime() - lastReceive >= NET_RECEIVE_TIMEOUT_MS &&
                !NetworkHost().IsNetworkGuardSet()) {
                ExitToLogin(NETTEXT_TIMED_OUT);
                return;
            }
            // A message's processing may have ended or replaced the connection.
            CStreamSocket* socket = m_pSocket.get();
            if (!socket)
                return;
            const char* record = nullptr;
            int len = 0;
            // Nothing whole is held, or the link went down (a bad record size
            // closes it; the next frame takes the lost-link exit).
            if (!socket->ReceiveInPlace(record, len)) {
                socket->Flush();
                return;
            }
            lastReceive = timeGetTime();
            // The record is read where it lies in the socket's ring; its
            // message object takes the one copy before anything runs.
            ProcessNetRecord(record, len);
        }
        if (CStreamSocket* socket = m_pSocket.get())
            socket->Flush();
    });
}

void ProcessNetRecord(const char* pbufMsg, int nLength) {
    if (!pbufMsg)
        return;
    int offset = 0;
    while (offset < nLength) {
        const char* rec = pbufMsg + offset;
        const int left = nLength - offset;
        if (left < 2) {
            LogMsg("Net msg of %d bytes dropped: no size field", left);
            return;
        }
        const int size = CNetMsg::GetMsgSize(rec);
        if (size == 0 || size > left)
            return;
        if (size >= 4)
            NetworkHost().OnRecordReceived(CNetMsg::GetMsgType(rec), size);
        if (CNetMsg* msg = CreateMsg(rec, static_cast<unsigned>(size))) {
            ProcessGuarded(*msg, size);
            delete msg;
        }
        offset += size;
    }
}
