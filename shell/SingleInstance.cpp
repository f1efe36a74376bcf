// One game per game directory: a second start brings the first to the front.
#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QWidget>

namespace rk {

namespace {
// What a second start sends to the first.
constexpr char RaiseMessage[] = "raise\n";
} // namespace

SingleInstance::SingleInstance() {
    // Named after the game directory itself, wherever it is reached from; kept
    // in the player's runtime directory, so nothing is written into the game's.
    const QByteArray where = QDir::current().canonicalPath().toUtf8();
    const QByteArray key =
        QCryptographicHash::hash(where, QCryptographicHash::Sha1).toHex().left(16);
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty()) runtime = QDir::tempPath();
    Base = runtime + QStringLiteral("/rokkadu-") + QString::fromLatin1(key);
}

bool SingleInstance::Claim() {
    Lock = std::make_unique<QLockFile>(LockPath());
    // Only a live holder counts: the lock of a game that is gone is taken over.
    Lock->setStaleLockTime(0);
    if (Lock->tryLock(0)) {
        QLocalServer::removeServer(SocketPath());
        Server.listen(SocketPath());
        return true;
    }
    if (Lock->error() != QLockFile::LockFailedError) return true;
    QLocalSocket first;
    first.connectToServer(SocketPath());
    if (first.waitForConnected(2000)) {
        first.write(RaiseMessage);
        first.waitForBytesWritten(1000);
        first.disconnectFromServer();
    }
    return false;
}

void SingleInstance::Serve(QWidget* window) {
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
