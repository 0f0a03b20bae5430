#pragma once
// The message base shared by every message class, and the factory that turns
// a received record into an object of the class registered for its type.
//
// Message classes plug in by type without touching the factory: each class
// registers a creator with RegisterNetMsgClass<T>(type, minSize), either from
// an explicit registration function of its module or from a static
// CNetMsgRegistrar in a translation unit that is linked in.
#include "network/NetRecord.h"

#include <cstdint>
#include <new>
#include <type_traits>

class CNetMsg {
public:
    CNetMsg();
    virtual ~CNetMsg();
    CNetMsg(const CNetMsg&) = delete;
    CNetMsg& operator=(const CNetMsg&) = delete;

    // Clears the whole buffer, so size and type read 0.
    void Init();

    // Fills the buffer from a received record. Refuses a null record, one
    // shorter than its header or longer than 1024 bytes, a length whose low
    // 16 bits differ from the record's size field, and type 0.
    virtual bool Create(const char* pbufMsg, unsigned int dwMsgSize);
    // True once the buffer holds a record of a non-zero type.
    virtual bool IsValid();
    // Hands the record to the network object, which stamps and queues it.
    virtual bool Send();
    // The base writes "Process Msg:%d, Size:%d" to the debug log.
    virtual void Process(void* pInfo);

    // Size field and type of a record of at least NETMSG_HEADER_SIZE bytes.
    static std::uint16_t GetMsgSize(const char* pbufMsg);
    static std::uint16_t GetMsgType(const char* pbufMsg);

    std::uint16_t GetSize() const { return GetMsgSize(m_bufMsg); }
    std::uint16_t GetType() const { return GetMsgType(m_bufMsg); }
    const char* GetBuf() const { return m_bufMsg; }
    // A reader bounded by the record's own size (never the buffer's 1024).
    CNetRecordReader GetReader() const { return CNetRecordReader(m_bufMsg, GetSize()); }

protected:
    alignas(8) char m_bufMsg[MAX_NETMSG_SIZE];
};

// Builds the message object for a received record, or null: for a null
// record, a length above 1024 or below the header, a type nobody registered
// (silently), a record shorter than its class's fixed part, an allocation
// failure or a record the class refuses. The caller owns the object.
CNetMsg* CreateMsg(const char* pbufMsg, unsigned int dwMsgSize);

using NetMsgCreator = CNetMsg* (*)();

// Registers the class that the factory builds for `type`; `minSize` is the
// size of the class's fixed record part (records shorter than it are dropped
// with a debug-log line before any object is made). Refuses type 0, a null
// creator, a size outside 4 to 1024, and a type that already has a class.
// Registration happens at start-up, before the first frame.
bool RegisterNetMsgClass(std::uint16_t type, NetMsgCreator create,
                         std::uint16_t minSize = NETMSG_HEADER_SIZE);

template <class T>
bool RegisterNetMsgClass(std::uint16_t type, std::uint16_t minSize = NETMSG_HEADER_SIZE) {
    static_assert(std::is_base_of_v<CNetMsg, T>);
    return RegisterNetMsgClass(
        type, []() -> CNetMsg* { return new (std::nothrow) T; }, minSize);
}

// Whether a class is registered for `type`.
bool IsNetMsgTypeRegistered(std::uint16_t type);

// Registers T at static initialisation: `static CNetMsgRegistrar<CMsgX> s_reg(type, size);`
template <class T> struct CNetMsgRegistrar {
    CNetMsgRegistrar(std::uint16_t type, std::uint16_t minSize = NETMSG_HEADER_SIZE) {
        RegisterNetMsgClass<T>(type, minSize);
    }
};

// The message classes of src/network/msg register with this, at the start of
// a line of their own file. A registrar alone would be lost from a program
// in which no code names the class (a record only the server sends): the
// linker leaves out an archive member nobody refers to. The build therefore
// lists every class registered this way in one table that the factory refers
// to, and each registration defines the symbol that table names.
#define NETMSG_REGISTER(Class, type, minSize)                                                      \
    void NetMsgLink_##Class() {}                                                                   \
    namespace {                                                                                    \
    const CNetMsgRegistrar<Class> s_netMsgRegistrar##Class(type, minSize);                         \
    }

// Made by the build from the NETMSG_REGISTER lines; it does nothing but keep
// every registered class in the program.
void LinkNetMsgClasses();
