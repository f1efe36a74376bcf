// One game per game directory: a second start brings the first to the front.
#include "SingleInstance.h"

#include <QFile>
#include <QLocalSocket>
#include <QWidget>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rk {

namespace {
// What a second start sends to the first.
constexpr char RaiseMessage[] = "raise\n";
} // namespace

SingleInstance::SingleInstance(const QString& directory) {
    // The descriptor stays open for the run: the lock lives on it. Programs
    // the game starts (the help page's opener) do not inherit it.
    const QByteArray path = directory.isEmpty() ? QByteArray(".") : QFile::encodeName(directory);
    DirFd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat info {};
    if (DirFd >= 0 && ::fstat(DirFd, &info) == 0)
        Name = QStringLiteral("rokkadu-%1-%2-%3")
                   .arg(::getuid())
                   .arg(static_cast<qulonglong>(info.st_dev), 0, 16)
                   .arg(static_cast<qulonglong>(info.st_ino), 0, 16);
    Server.setSocketOptions(QLocalServer::AbstractNamespaceOption);
}

SingleInstance::~SingleInstance() {
    Server.close();
    if (DirFd >= 0) ::close(DirFd);
}

bool SingleInstance::Claim() {
    if (DirFd < 0 || Name.isEmpty()) return true;
    int locked = 0;
    do {
        locked = ::flock(DirFd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked == 0) {
        Held = true;
        return true;
    }
    if (errno != EWOULDBLOCK) return true; // a file system without locks
    QLocalSocket first;
    first.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    first.connectToServer(Name);
    if (first.waitForConnected(2000)) {
        first.write(RaiseMessage);
        first.waitForBytesWritten(1000);
        first.disconnectFromServer();
    }
    return false;
}

void SingleInstance::Serve(QWidget* window) {
    // A name left over from a game that is gone cannot be in the way:
    // abstract names go with their process.
    if (Held) Server.listen(Name);
    QObject::connect(&Server, &QLocalServer::newConnection, window, [this, window] {
        while (QLocalSocket* second = Server.nextPendingConnection()) {
            QObject::connect(second, &QLocalSocket::disconnected, second, &QObject::deleteLater);
            QObject::connect(second, &QLocalSocket::readyRead, window, [second, window] {
                if (!second->readAll().contains('\n')) return;
                window->showNormal();
                window->raise();
                window->activateWindow();
            });
        }
    });
}

} // namespace rk
