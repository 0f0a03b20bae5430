#pragma once
// The client's one link to the game server. g_objNetwork owns the stream
// socket, stamps two kinds of records just before they leave, and once per
// frame turns the received records into message objects and runs them. When
// the link dies, or a record's handling took too long outside the game world,
// it sends the player back to the login screen with a text that says why.
// What it needs of the game (the hero's values, the login text) it asks of the
// installed network host (network/NetworkHost.h); the new game state it asks
// of the state owner (foundation/GameStateLink.h).
#include "network/Socket.h"

#include <cstdint>
#include <memory>

// Texts queued for the login screen.
constexpr std::uint32_t NETTEXT_LINK_LOST = 100116;
constexpr std::uint32_t NETTEXT_TIMED_OUT = 250226;
// Outside the game world, one frame's run of records whose handling has taken
// this long ends the connection: it guards against a record whose processing
// stalls. It is no silence check: a frame that finds nothing to read ends at
// once, so a server that says nothing never reaches it (the shell's waits for
// the login and the map entry, and the ping in the game world, cover that).
constexpr std::uint32_t NET_RECEIVE_TIMEOUT_MS = 20000;
// The most records one frame runs. The rest waits for the next frame, so a
// server that never stops sending cannot hold the client inside one frame;
// at 50 frames a second this still takes in 12,800 records a second.
constexpr int NET_RECORDS_PER_FRAME = 256;

class CNetwork {
public:
    static constexpr int STAMP_TABLE_SIZE = 256;

    CNetwork();
    virtual ~CNetwork();
    CNetwork(const CNetwork&) = delete;
    CNetwork& operator=(const CNetwork&) = delete;

    // Replaces any current connection by a new one with fresh scrambler states
    // and no stamp table. Deletes the file "Socket.h" in the current folder.
    bool Open(const char* address, int port);
    // Flushes and closes the connection, then frees the socket object and the
    // stamp table.
    void Destroy();
    // Stamps and queues one record; false when unconnected, or when the
    // record is malformed (null, length outside 1 to 1024, size field not
    // equal to the length; logged).
    bool SendMsg(const char* pbufMsg, int nLength);
    // The per-frame receive-and-process loop: runs the records held, at most
    // NET_RECORDS_PER_FRAME of them, and the queued records leave in one flush
    // at its end. Records that arrived before the server closed the link run
    // before the lost-link exit, which comes in the first frame that finds
    // the link gone and no whole record left.
    void ProcessNetMsg();
    // Rebuilds the stamp table from the hero's id, as the network host gives
    // it (once the hero's own data has arrived).
    void BuildStampTable();

    bool IsConnected() const { return m_bConnected != 0; }
    // Null until the hero's data has arrived on this connection.
    const std::int32_t* GetStampTable() const { return m_pStampTable.get(); }
    CStreamSocket* GetSocket() { return m_pSocket.get(); }

private:
    // Back to the login screen (game state 1100) with the data set's text.
    void ExitToLogin(std::uint32_t textId);

    std::unique_ptr<std::int32_t[]> m_pStampTable;
    std::unique_ptr<CStreamSocket> m_pSocket;
    int m_bConnected = 0;
};

extern CNetwork g_objNetwork;

// Builds, runs and deletes the message object of each record in one received
// buffer. The network loop hands over one record at a time, where it lies in
// the socket's ring: the buffer is read up to the making of its last record's
// object and never after, so that record's processing may end the
// connection that holds it. A record too
// short to frame, or of an unknown type, is skipped; an exception thrown by a
// message's processing is logged through LogCatch with the record's type and
// payload (type and size only for the login records) and the next record still
// runs. The error report of such a crash carries the record's type and size,
// never its bytes: they are other players' data.
void ProcessNetRecord(const char* pbufMsg, int nLength);
