#pragma once
// The message base shared by every message class, the factory that turns a
// received record into an object of the class known for its type, and the
// table of handlers that say what a received record does to the game.
//
// The record types the client knows stand once, in network/msg/MsgTypes.def:
// the factory builds the class listed there for each type marked Received.
// A message class holds its record's layout, reads it, builds it and sends it;
// it includes no game code. What a received record does lives in the message
// handling layer above the game (src/handling), which sets a handler for the
// type at start-up; the base's Process runs it. Tests add classes of their own
// with RegisterNetMsgClass<T> or a static CNetMsgRegistrar.
#include "network/NetRecord.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <typeinfo>

// Asks `new` for one of the few blocks the factory reuses for the objects of
// received records: `new (NETMSG_BLOCK) T` is null when every block is taken
// or T does not fit one.
struct SNetMsgBlock {};
inline constexpr SNetMsgBlock NETMSG_BLOCK{};

class CNetMsg {
public:
    CNetMsg();
    virtual ~CNetMsg();
    CNetMsg(const CNetMsg&) = delete;
    CNetMsg& operator=(const CNetMsg&) = delete;

    // A received record's object lives from the factory to the end of its
    // processing, one after another: from a reused block it costs no heap
    // allocation, and its buffer, which starts cleared, needs clearing only
    // as far as the block's last object wrote. Every other `new` takes the
    // heap as usual, aligned as the buffer needs; `delete` gives either back
    // where it came from.
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
    static void* operator new(std::size_t size, SNetMsgBlock) noexcept;
    static void* operator new(std::size_t, void* where) noexcept { return where; }
    static void operator delete(void* p) noexcept;
    static void operator delete(void* p, const std::nothrow_t&) noexcept;
    static void operator delete(void* p, SNetMsgBlock) noexcept;
    static void operator delete(void*, void*) noexcept {}

    // Clears the whole buffer, so size and type read 0. A class's own Create
    // starts with it and then writes its layout.
    void Init();

    // Fills the buffer from a received record. Refuses a null record, one
    // shorter than its header or longer than 1024 bytes, a length whose low
    // 16 bits differ from the record's size field, and type 0.
    virtual bool Create(const char* pbufMsg, unsigned int dwMsgSize);
    // True once the buffer holds a record of a non-zero type.
    virtual bool IsValid();
    // Hands the record to the network object, which stamps and queues it.
    virtual bool Send();
    // Runs the handler set for the record's type when this object is of the
    // class the factory builds for it; otherwise writes "Process Msg:%d,
    // Size:%d" to the debug log.
    virtual void Process(void* pInfo);

    // A request of layout R to fill in: its size (the whole layout unless the
    // record is said to be shorter or longer) and type set, every other byte
    // zero.
    template <class R> static R NewRecord(std::uint16_t type, std::uint16_t size = sizeof(R)) {
        static_assert(std::is_trivially_copyable_v<R> && sizeof(R) <= MAX_NETMSG_SIZE);
        R rec{};
        if constexpr (requires { rec.head.unMsgType; }) {
            rec.head.unMsgSize = size;
            rec.head.unMsgType = type;
        } else if constexpr (requires { rec.header.unMsgType; }) {
            rec.header.unMsgSize = size;
            rec.header.unMsgType = type;
        } else {
            rec.unMsgSize = size;
            rec.unMsgType = type;
        }
        return rec;
    }

    // Size field and type of a record of at least NETMSG_HEADER_SIZE bytes.
    static std::uint16_t GetMsgSize(const char* pbufMsg) {
        SNetMsgHeader head;
        std::memcpy(&head, pbufMsg, sizeof head.unMsgSize);
        return head.unMsgSize;
    }
    static std::uint16_t GetMsgType(const char* pbufMsg) {
        SNetMsgHeader head;
        std::memcpy(&head, pbufMsg, sizeof head);
        return head.unMsgType;
    }

    std::uint16_t GetSize() const { return GetMsgSize(m_bufMsg); }
    std::uint16_t GetType() const { return GetMsgType(m_bufMsg); }
    const char* GetBuf() const { return m_bufMsg; }
    // A reader bounded by the record's own size (never the buffer's 1024).
    CNetRecordReader GetReader() const { return CNetRecordReader(m_bufMsg, GetSize()); }
    // A field of the record; 0 when it lies outside the received size.
    template <class T> T Get(std::size_t offset) const { return GetReader().Get<T>(offset); }
    // The record as its fixed layout, all zero when it is shorter than the
    // layout.
    template <class Layout> Layout ReadFields() const {
        Layout rec{};
        GetReader().ReadLayout(rec);
        return rec;
    }
    // Overwrites the whole record, for one that carried a secret once it is
    // sent.
    void WipeBuf();

protected:
    // Makes a finished request the whole buffer, zeros behind its layout.
    // True, for the Create that ends with it.
    template <class R> bool PutRecord(const R& rec) {
        static_assert(std::is_trivially_copyable_v<R> && sizeof(R) <= MAX_NETMSG_SIZE);
        Init();
        std::memcpy(m_bufMsg, &rec, sizeof rec);
        return true;
    }
    // Lets `change` rewrite fields of the request the buffer already holds
    // (one an earlier Create built), read as layout R; the rest of the buffer
    // stays. True.
    template <class R, class Change> bool ChangeRecord(Change&& change) {
        static_assert(std::is_trivially_copyable_v<R> && sizeof(R) <= MAX_NETMSG_SIZE);
        R rec;
        std::memcpy(&rec, m_bufMsg, sizeof rec);
        change(rec);
        std::memcpy(m_bufMsg, &rec, sizeof rec);
        return true;
    }

    // On a 32-byte boundary: a record copied in from the ring (whose records
    // start on one) then moves in whole wide loads and stores, none split
    // across two cache lines.
    alignas(32) char m_bufMsg[MAX_NETMSG_SIZE];

private:
    // How far from its start the buffer may hold non-zero bytes: the record's
    // size after the base Create, the whole buffer once a class's own Create
    // has begun to write (it starts with Init).
    std::uint16_t m_nDirty = 0;
};

// Builds the message object for a received record, or null: for a null
// record, a length above 1024 or below the header, a type without a class
// (silently), a record shorter than its class's fixed part, an allocation
// failure or a record the class refuses. The caller owns the object.
CNetMsg* CreateMsg(const char* pbufMsg, unsigned int dwMsgSize);

using NetMsgCreator = CNetMsg* (*)();

// Registers the class that the factory builds for `type`; `minSize` is the
// size of the class's fixed record part (records shorter than it are dropped
// with a debug-log line before any object is made), `cls` the class a handler
// for the type takes (null: none can be set). Refuses type 0, a null creator,
// a size outside 4 to 1024, and a type that already has a class (the types
// of MsgTypes.def have theirs from the start). Registration happens at
// start-up, before the first frame.
bool RegisterNetMsgClass(std::uint16_t type, NetMsgCreator create,
                         std::uint16_t minSize = NETMSG_HEADER_SIZE,
                         const std::type_info* cls = nullptr);

template <class T> CNetMsg* NewNetMsg() {
    if (T* msg = new (NETMSG_BLOCK) T)
        return msg;
    return new (std::nothrow) T;
}

template <class T>
bool RegisterNetMsgClass(std::uint16_t type, std::uint16_t minSize = NETMSG_HEADER_SIZE) {
    static_assert(std::is_base_of_v<CNetMsg, T>);
    return RegisterNetMsgClass(type, &NewNetMsg<T>, minSize, &typeid(T));
}

// Whether a class is registered for `type`.
bool IsNetMsgTypeRegistered(std::uint16_t type);

namespace netmsg_detail {
using AnyHandler = void (*)();
using HandlerThunk = void (*)(AnyHandler, const CNetMsg&);
template <class T> void CallHandler(AnyHandler fn, const CNetMsg& msg) {
    reinterpret_cast<void (*)(const T&)>(fn)(static_cast<const T&>(msg));
}
bool SetHandler(std::uint16_t type, const std::type_info& cls, HandlerThunk thunk, AnyHandler fn);
} // namespace netmsg_detail

// Sets what a received record of `type` does: `handle` runs, from the
// message's Process, for each object the factory builds for the type. The
// type's class must be T; null takes the handler away. False (with a log
// line) for a type without a class or with a class other than T. Handlers are
// set at start-up, before the first frame.
template <class T> bool SetNetMsgHandler(std::uint16_t type, void (*handle)(const T&)) {
    static_assert(std::is_base_of_v<CNetMsg, T>);
    return netmsg_detail::SetHandler(type, typeid(T),
                                     handle ? &netmsg_detail::CallHandler<T> : nullptr,
                                     reinterpret_cast<netmsg_detail::AnyHandler>(handle));
}

// Whether a handler is set for `type`.
bool HasNetMsgHandler(std::uint16_t type);

// Registers T at static initialisation: `static CNetMsgRegistrar<CMsgX> s_reg(type, size);`
template <class T> struct CNetMsgRegistrar {
    CNetMsgRegistrar(std::uint16_t type, std::uint16_t minSize = NETMSG_HEADER_SIZE) {
        RegisterNetMsgClass<T>(type, minSize);
    }
};
