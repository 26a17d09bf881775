#include "platform/sessionbus.h"

#include <QByteArray>
#include <QList>
#include <QLoggingCategory>
#include <QtGlobal>

#include <cerrno>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

Q_LOGGING_CATEGORY(lcSessionBus, "abiturient.sessionbus")

constexpr int kAnswerLimitMs = 1'000;

// An address of no known kind: D-Bus refuses it at once.
constexpr char kRefusedAddress[] = "unanswering:";

// The socket of the first local address among the bus's addresses (`unix:path=` or
// `unix:abstract=`, its value percent-encoded); empty where there is none.
QByteArray localSocket(const QByteArray &addresses, bool *abstract)
{
    for (const QByteArray &address : addresses.split(';')) {
        if (!address.startsWith("unix:"))
            continue;
        for (const QByteArray &pair : address.mid(5).split(',')) {
            for (const char *key : {"path=", "abstract="}) {
                if (pair.startsWith(key)) {
                    *abstract = key[0] == 'a';
                    return QByteArray::fromPercentEncoding(pair.mid(qsizetype(std::strlen(key))));
                }
            }
        }
    }
    return {};
}

// False only where the socket takes the connection and says nothing to the handshake's first
// word within the limit; a socket that refuses is left to D-Bus, which gives up at once.
bool answers(const QByteArray &socketName, bool abstract)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const qsizetype offset = abstract ? 1 : 0; // an abstract name starts with a zero byte
    if (socketName.size() + offset >= qsizetype(sizeof address.sun_path))
        return true;
    std::memcpy(address.sun_path + offset, socketName.constData(), size_t(socketName.size()));
    const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + offset + socketName.size() +
                                  (abstract ? 0 : 1));
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return true;
    bool answered = true;
    if (connect(fd, reinterpret_cast<const sockaddr *>(&address), length) == 0) {
        static const char hello[] = "\0AUTH\r\n"; // a zero byte, then a request the bus refuses
        if (send(fd, hello, sizeof hello - 1, MSG_NOSIGNAL) == qsizetype(sizeof hello - 1)) {
            pollfd reply{fd, POLLIN, 0};
            int ready;
            do
                ready = poll(&reply, 1, kAnswerLimitMs);
            while (ready < 0 && errno == EINTR);
            answered = ready != 0;
        }
    }
    close(fd);
    return answered;
}

// Whether D-Bus could find a session bus with no address given, where it looks for one: the
// user's bus socket in the runtime folder, else a bus that dbus-launch finds or starts. D-Bus runs
// dbus-launch in a child process, from its own folder and then along the PATH: where it is
// installed nowhere, that search costs the start-up about 3 ms and cannot succeed.
bool sessionBusCanBeFound()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    struct stat bus;
    if (!runtime.isEmpty() && stat((runtime + "/bus").constData(), &bus) == 0 &&
        S_ISSOCK(bus.st_mode) && bus.st_uid == getuid())
        return true;
    for (const QByteArray &folder : ("/usr/bin:" + qgetenv("PATH")).split(':')) {
        if (!folder.isEmpty() && access((folder + "/dbus-launch").constData(), X_OK) == 0)
            return true;
    }
    return false;
}

// Whether the session bus at `addresses` answers; true where it has no local socket to ask.
bool busAnswers(const QByteArray &addresses)
{
    bool abstract = false;
    const QByteArray socketName = localSocket(addresses, &abstract);
    return socketName.isEmpty() || answers(socketName, abstract);
}

} // namespace

void passOverUnansweringSessionBus()
{
    // With its own address, Qt's accessibility does not look on the session bus at all.
    if (qEnvironmentVariableIsSet("AT_SPI_BUS_ADDRESS"))
        return;
    const QByteArray addresses = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (addresses.isEmpty()) {
        // No bus to find: spare D-Bus the search.
        if (!sessionBusCanBeFound())
            qputenv("DBUS_SESSION_BUS_ADDRESS", kRefusedAddress);
        return;
    }
    if (busAnswers(addresses))
        return;
    qCWarning(lcSessionBus,
              "the session bus (%s) does not answer; the program runs without it, and assistive "
              "technology does not reach it",
              addresses.constData());
    qputenv("DBUS_SESSION_BUS_ADDRESS", kRefusedAddress);
}
