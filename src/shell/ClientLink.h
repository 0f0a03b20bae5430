#pragma once
// The second-client link: a game master runs two clients of one user on one
// machine and sees the second inside a small switch window of the first; a
// double click on it makes the two swap places. The clients speak over a
// private socket each keeps in the user's runtime folder
// ("<runtime>/brisel/link-<pid>.sock", the folder the user's alone). A
// client takes a message only from a process of the same user running a
// program of this program's file name; showing itself in another client
// (type 0) and taking another's place (type 4) only from the client that
// announced itself (type 2); the frames it shows only from the client it
// links to. Clients are named by their process ids.
//
// User-interface thread only; the socket is read by Pump, once a frame.
#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

// The link messages.
enum ClientLinkType : int {
    LINK_SHOW_IN_OTHER = 0, // hide, and show in the sender's switch window
    LINK_SHOW_SELF = 1,     // show yourself again
    LINK_ANNOUNCE = 2,      // the sender links to the receiver
    LINK_REFUSE = 3,        // refused: the receiver ends its own link
    LINK_TAKE_PLACE = 4,    // take the sender's place; the argument packs a corner
    LINK_FRAME = 5,         // a frame for the switch window; the argument packs its size
};

// A point packed into two 16-bit halves (x low, y high), as type 4 carries
// the switch window's corner; a negative coordinate reads back 32768-65535.
std::uint32_t PackLinkCorner(int x, int y);
void UnpackLinkCorner(std::uint32_t packed, int& x, int& y);

// What the link does to the client's own windows; the main dialog installs
// one, tests their own.
class IClientLinkHost {
public:
    virtual ~IClientLinkHost() = default;
    // In the game world (state 1010).
    virtual bool IsInGame() = 0;
    // Hides or shows the title bar and the frame window (and its task bar
    // entry).
    virtual void ShowOwnWindows(bool bShow) = 0;
    // The switch window: shown with its top-left corner at (x, y), keeping
    // its size, or hidden; its corner.
    virtual void ShowSwitchWindow(bool bShow, int x, int y) = 0;
    virtual void GetSwitchCorner(int& x, int& y) = 0;
    // The frame window's rectangle, and moving it onto another.
    virtual void GetFrameRect(int (&rc)[4]) = 0;
    virtual void MoveFrame(const int (&rc)[4]) = 0;
    // A frame of the linked client arrived for the switch window.
    virtual void ShowLinkedFrame(int nWidth, int nHeight) = 0;
};

class CClientLink {
public:
    explicit CClientLink(IClientLinkHost& host);
    ~CClientLink();
    CClientLink(const CClientLink&) = delete;
    CClientLink& operator=(const CClientLink&) = delete;

    // Listens on this client's socket in `folder` (empty: the runtime
    // folder); peers must run a program file named `programFile` (letter
    // case ignored). False, with one log line, when the folder is not the
    // user's own or the socket cannot be made.
    bool Open(const std::string& programFile, const std::string& folder = {});
    void Close();
    bool IsOpen() const { return m_fd >= 0; }
    const std::string& GetFolder() const { return m_strFolder; }

    // Finds another client and links to it (types 2 and 0), showing the
    // switch window at the main dialog's corner (x, y). False when none.
    bool Link(int x = 0, int y = 0);
    // Ends this client's link (type 1 to the linked client); false when
    // there was none.
    bool Unlink();
    // The switch window's double click: the linked client takes this one's
    // place (types 1 and 4).
    void HandOver();
    // What arrived from the client `from`.
    void OnLinkMessage(pid_t from, int nType, std::uint32_t arg, const int (&rc)[4]);
    // Takes the messages that wait (at most a few a call) and handles them.
    // Returns the number handled.
    int Pump();
    // The frame's end: a linked client that went away ends the link; a client
    // shown in another sends its frame there. True when it was sent.
    bool PresentFrame(int nWidth, int nHeight);

    bool IsShownInOther();
    pid_t GetShownIn() const { return m_pidShownIn; }
    pid_t GetLinked() const { return m_pidLinked; }
    void CheckLinkedWindow();
    // Messages refused: wrong user, program or sender.
    unsigned GetRefused() const { return m_nRefused; }

    // The first other client of this user running this program, or 0. The
    // sockets of clients that ended without closing theirs are removed.
    pid_t FindOtherClient();
    // Sends one message; false when the client is gone or is not one of ours.
    bool Send(pid_t to, int nType, std::uint32_t arg);

private:
    std::string SocketPath(pid_t pid) const;
    bool IsOurClient(pid_t pid) const;
    bool IsAlive(pid_t pid) const;
    void ShowSelf();
    void Refuse(pid_t from, int nType, const char* pszWhy);
    // Reads the pending connections whose records have arrived.
    int ReadPending();

    IClientLinkHost& m_host;
    int m_fd = -1;
    // Connections of our clients accepted before their record arrived: a
    // sender may be held up between its connect and its write, so a record
    // is waited for over later frames, never inside one.
    struct SPendingPeer {
        int fd;
        pid_t pid;
    };
    std::vector<SPendingPeer> m_pending;
    std::string m_strFolder;
    std::string m_strProgramFile;
    pid_t m_pidShownIn = 0;
    bool m_bShownInOther = false;
    pid_t m_pidLinked = 0;
    // The client last let go: its late frames are dropped unrefused.
    pid_t m_pidUnlinked = 0;
    // The client that last announced a link to this one.
    pid_t m_pidPartner = 0;
    unsigned m_nRefused = 0;
};

// The user's runtime folder for the program's private files
// ("$XDG_RUNTIME_DIR/brisel", else "<temp>/brisel-<uid>/brisel").
std::string ClientRuntimeFolder();
