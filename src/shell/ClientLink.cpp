// The second-client link over the user's private sockets. Every message is
// one short connection: the sender connects, checks who listens, writes one
// fixed record and closes; the receiver checks who connected before it reads.
#include "shell/ClientLink.h"

#include "foundation/BaseFunc.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <poll.h>
#include <signal.h>
#include <strings.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::uint32_t kLinkMagic = 0x4B4E4C42; // "BLNK"
constexpr int kBacklog = 16;
constexpr int kMessagesPerPump = 16;
constexpr const char* kSocketPrefix = "link-";
constexpr const char* kSocketSuffix = ".sock";

struct SLinkRecord {
    std::uint32_t magic;
    std::int32_t type;
    std::uint32_t arg;
    std::int32_t rc[4];
};
static_assert(sizeof(SLinkRecord) == 28);

bool FillAddress(const std::string& path, sockaddr_un& addr) {
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    if (path.size() >= sizeof addr.sun_path)
        return false;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// A folder of the user's own that no one else may enter: made so when
// missing, refused when it belongs to another user or is a link.
bool EnsurePrivateFolder(const std::string& folder) {
    ::mkdir(folder.c_str(), 0700);
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return false;
    if ((st.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0)
        return false;
    return true;
}

// The peer of a connected socket: its process and user.
bool PeerOf(int fd, pid_t& pid, uid_t& uid) {
    ucred cred{};
    socklen_t len = sizeof cred;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || len != sizeof cred)
        return false;
    pid = cred.pid;
    uid = cred.uid;
    return true;
}

enum class ReadResult { Record, Waiting, Failed };

// Takes the record once all of it has arrived; a peer that closed before
// writing all of it, or wrote something else, fails.
ReadResult ReadRecord(int fd, SLinkRecord& rec) {
    const ssize_t n = ::recv(fd, &rec, sizeof rec, MSG_PEEK | MSG_DONTWAIT);
    if (n == static_cast<ssize_t>(sizeof rec)) {
        if (::recv(fd, &rec, sizeof rec, MSG_DONTWAIT) != static_cast<ssize_t>(sizeof rec))
            return ReadResult::Failed;
        return rec.magic == kLinkMagic ? ReadResult::Record : ReadResult::Failed;
    }
    if (n == 0)
        return ReadResult::Failed;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
        return ReadResult::Failed;
    // Part of it, or nothing yet: wait unless the writer has closed.
    pollfd pfd{fd, POLLRDHUP, 0};
    if (::poll(&pfd, 1, 0) > 0 && (pfd.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0)
        return ReadResult::Failed;
    return ReadResult::Waiting;
}

} // namespace

std::uint32_t PackLinkCorner(int x, int y) {
    return (static_cast<std::uint32_t>(y & 0xFFFF) << 16) | static_cast<std::uint32_t>(x & 0xFFFF);
}

void UnpackLinkCorner(std::uint32_t packed, int& x, int& y) {
    x = static_cast<int>(packed & 0xFFFF);
    y = static_cast<int>(packed >> 16);
}

std::string ClientRuntimeFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::filesystem::path base;
    if (runtime != nullptr && runtime[0] == '/') {
        base = runtime;
    } else {
        std::error_code ec;
        base = std::filesystem::temp_directory_path(ec) / ("brisel-" + std::to_string(::getuid()));
        EnsurePrivateFolder(base.string());
    }
    return (base / "brisel").string();
}

CClientLink::CClientLink(IClientLinkHost& host) : m_host(host) {}

CClientLink::~CClientLink() {
    Close();
}

bool CClientLink::Open(const std::string& programFile, const std::string& folder) {
    Close();
    m_strProgramFile = programFile;
    m_strFolder = folder.empty() ? ClientRuntimeFolder() : folder;
    if (!EnsurePrivateFolder(m_strFolder)) {
        LogMsg("Client link: the folder %s is not the user's own; no link.", m_strFolder.c_str());
        return false;
    }
    sockaddr_un addr{};
    const std::string path = SocketPath(::getpid());
    if (!FillAddress(path, addr)) {
        LogMsg("Client link: the socket path is too long; no link.");
        return false;
    }
    ::unlink(path.c_str());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const mode_t old = ::umask(077);
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::umask(old);
    if (!bound || ::listen(fd, kBacklog) != 0) {
        LogMsg("Client link: cannot listen (%s); no link.", std::strerror(errno));
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

void CClientLink::Close() {
    for (const SPendingPeer& peer : m_pending)
        ::close(peer.fd);
    m_pending.clear();
    if (m_fd < 0)
        return;
    ::close(m_fd);
    m_fd = -1;
    ::unlink(SocketPath(::getpid()).c_str());
}

std::string CClientLink::SocketPath(pid_t pid) const {
    return m_strFolder + "/" + kSocketPrefix + std::to_string(pid) + kSocketSuffix;
}

bool CClientLink::IsOurClient(pid_t pid) const {
    const std::string proc = "/proc/" + std::to_string(pid);
    struct stat st {};
    if (::stat(proc.c_str(), &st) != 0 || st.st_uid != ::getuid())
        return false;
    char exe[4096];
    const ssize_t n = ::readlink((proc + "/exe").c_str(), exe, sizeof exe - 1);
    if (n <= 0)
        return false;
    exe[n] = '\0';
    const char* name = std::strrchr(exe, '/');
    name = name != nullptr ? name + 1 : exe;
    return !m_strProgramFile.empty() && ::strcasecmp(name, m_strProgramFile.c_str()) == 0;
}

bool CClientLink::IsAlive(pid_t pid) const {
    if (pid <= 0 || (::kill(pid, 0) != 0 && errno != EPERM))
        return false;
    struct stat st {};
    return ::lstat(SocketPath(pid).c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

pid_t CClientLink::FindOtherClient() {
    std::vector<pid_t> pids;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(m_strFolder, ec)) {
        const std::string name = entry.path().filename().string();
        const std::size_t pre = std::strlen(kSocketPrefix);
        const std::size_t suf = std::strlen(kSocketSuffix);
        if (name.size() <= pre + suf || name.compare(0, pre, kSocketPrefix) != 0 ||
            name.compare(name.size() - suf, suf, kSocketSuffix) != 0)
            continue;
        const std::string digits = name.substr(pre, name.size() - pre - suf);
        if (digits.empty() || digits.size() > 9 ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        pids.push_back(static_cast<pid_t>(std::atoi(digits.c_str())));
    }
    std::sort(pids.begin(), pids.end());
    pid_t found = 0;
    for (pid_t pid : pids) {
        if (pid == ::getpid())
            continue;
        if (::kill(pid, 0) != 0 && errno == ESRCH)
            ::unlink(SocketPath(pid).c_str());
        else if (found == 0 && IsAlive(pid) && IsOurClient(pid))
            found = pid;
    }
    return found;
}

bool CClientLink::Send(pid_t to, int nType, std::uint32_t arg) {
    if (m_fd < 0 || to <= 0)
        return false;
    sockaddr_un addr{};
    if (!FillAddress(SocketPath(to), addr))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    bool bSent = false;
    pid_t peer = 0;
    uid_t uid = 0;
    SLinkRecord rec{kLinkMagic, nType, arg, {}};
    m_host.GetFrameRect(rec.rc);
    // Whoever listens there must be that client of this user, or it hears
    // nothing.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        PeerOf(fd, peer, uid) && peer == to && uid == ::getuid())
        bSent = ::send(fd, &rec, sizeof rec, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof rec);
    ::close(fd);
    return bSent;
}

int CClientLink::Pump() {
    // Asking whether anyone knocked costs far less than an accept that finds
    // nobody (the kernel makes and drops a socket for it), and it is asked
    // every frame.
    pollfd knock{m_fd, POLLIN, 0};
    if (m_fd >= 0 && m_pending.empty() && (::poll(&knock, 1, 0) <= 0 || knock.revents == 0))
        return 0;
    for (int i = 0; m_fd >= 0 && i < kMessagesPerPump; ++i) {
        const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            break;
        pid_t pid = 0;
        uid_t uid = 0;
        const bool bPeer = PeerOf(fd, pid, uid);
        if (!bPeer || uid != ::getuid() || pid == ::getpid() || !IsOurClient(pid)) {
            ::close(fd);
            Refuse(pid, -1, "not a client of this user and program");
            continue;
        }
        // A client that keeps connecting without writing loses its oldest
        // connection, so the list stays short.
        if (m_pending.size() >= static_cast<std::size_t>(kBacklog)) {
            ::close(m_pending.front().fd);
            Refuse(m_pending.front().pid, -1, "no link record");
            m_pending.erase(m_pending.begin());
        }
        m_pending.push_back({fd, pid});
    }
    return ReadPending();
}

int CClientLink::ReadPending() {
    int nHandled = 0;
    // A message may change the link (and send); the list is taken first.
    std::vector<SPendingPeer> pending;
    pending.swap(m_pending);
    for (std::size_t i = 0; i < pending.size(); ++i) {
        SLinkRecord rec{};
        const ReadResult result = ReadRecord(pending[i].fd, rec);
        if (result == ReadResult::Waiting) {
            m_pending.push_back(pending[i]);
            continue;
        }
        ::close(pending[i].fd);
        if (result == ReadResult::Failed) {
            Refuse(pending[i].pid, -1, "no link record");
            continue;
        }
        OnLinkMessage(pending[i].pid, rec.type, rec.arg, rec.rc);
        ++nHandled;
    }
    // A message that closed the link leaves nothing to wait for.
    if (m_fd < 0) {
        for (const SPendingPeer& peer : m_pending)
            ::close(peer.fd);
        m_pending.clear();
    }
    return nHandled;
}

void CClientLink::Refuse(pid_t from, int nType, const char* pszWhy) {
    ++m_nRefused;
    LogMsg("Client link: message %d from process %d refused: %s.", nType, static_cast<int>(from),
           pszWhy);
}

bool CClientLink::Link(int x, int y) {
    Unlink();
    const pid_t other = FindOtherClient();
    if (other == 0)
        return false;
    m_pidLinked = other;
    Send(other, LINK_ANNOUNCE, 0);
    Send(other, LINK_SHOW_IN_OTHER, 0);
    m_host.ShowSwitchWindow(true, x, y);
    return true;
}

bool CClientLink::Unlink() {
    if (m_pidLinked == 0)
        return false;
    Send(m_pidLinked, LINK_SHOW_SELF, 0);
    m_pidUnlinked = m_pidLinked;
    m_pidLinked = 0;
    m_host.ShowSwitchWindow(false, 0, 0);
    return true;
}

void CClientLink::HandOver() {
    if (m_pidLinked == 0)
        return;
    int x = 0, y = 0;
    m_host.GetSwitchCorner(x, y);
    Send(m_pidLinked, LINK_SHOW_SELF, 0);
    Send(m_pidLinked, LINK_TAKE_PLACE, PackLinkCorner(x, y));
    // Unlinked before the switch window goes: hiding it ends a link that
    // still stands.
    m_pidUnlinked = m_pidLinked;
    m_pidLinked = 0;
    m_host.ShowSwitchWindow(false, 0, 0);
}

void CClientLink::ShowSelf() {
    m_bShownInOther = false;
    m_pidShownIn = 0;
    m_host.ShowOwnWindows(true);
}

void CClientLink::OnLinkMessage(pid_t from, int nType, std::uint32_t arg, const int (&rc)[4]) {
    switch (nType) {
    case LINK_SHOW_IN_OTHER:
        // Outside the game world the client stays where it is.
        if (!m_host.IsInGame())
            return;
        if (from != m_pidPartner) {
            Refuse(from, nType, "it did not announce a link");
            return;
        }
        m_bShownInOther = true;
        m_pidShownIn = from;
        // One cannot show another and be shown at once.
        if (m_pidLinked != 0)
            Send(m_pidLinked, LINK_REFUSE, 0);
        m_host.ShowOwnWindows(false);
        return;
    case LINK_SHOW_SELF:
        // Only the client this one is shown in gives it back.
        if (m_bShownInOther && from == m_pidShownIn)
            ShowSelf();
        return;
    case LINK_ANNOUNCE:
        if (m_host.IsInGame())
            m_pidPartner = from;
        else
            Send(from, LINK_REFUSE, 0);
        return;
    case LINK_REFUSE:
        if (from != m_pidLinked) {
            Refuse(from, nType, "not the linked client");
            return;
        }
        if (arg == 0)
            Unlink();
        return;
    case LINK_TAKE_PLACE: {
        // The place taken is the sender's: the client this one was shown in.
        if (from != m_pidPartner) {
            Refuse(from, nType, "it did not announce a link");
            return;
        }
        if (!IsAlive(from))
            return;
        m_host.MoveFrame(rc);
        m_pidLinked = from;
        Send(from, LINK_ANNOUNCE, 0);
        Send(from, LINK_SHOW_IN_OTHER, 0);
        int x = 0, y = 0;
        UnpackLinkCorner(arg, x, y);
        m_host.ShowSwitchWindow(true, x, y);
        return;
    }
    case LINK_FRAME: {
        // The client just let go sends frames until it hears of it: those
        // are late, not foreign.
        if (from != m_pidLinked && from == m_pidUnlinked)
            return;
        if (from != m_pidLinked) {
            Refuse(from, nType, "not the linked client");
            return;
        }
        int w = 0, h = 0;
        UnpackLinkCorner(arg, w, h);
        m_host.ShowLinkedFrame(w, h);
        return;
    }
    default:
        return;
    }
}

bool CClientLink::IsShownInOther() {
    if (!m_bShownInOther)
        return false;
    if (IsAlive(m_pidShownIn))
        return true;
    ShowSelf();
    return false;
}

void CClientLink::CheckLinkedWindow() {
    if (m_pidLinked != 0 && !IsAlive(m_pidLinked)) {
        m_pidLinked = 0;
        m_host.ShowSwitchWindow(false, 0, 0);
    }
}

bool CClientLink::PresentFrame(int nWidth, int nHeight) {
    CheckLinkedWindow();
    if (!IsShownInOther())
        return false;
    return Send(m_pidShownIn, LINK_FRAME, PackLinkCorner(nWidth, nHeight));
}
