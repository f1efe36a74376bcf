// One game per game directory: a second start brings the first to the front.
#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QWidget;

namespace rk {

// The claim of this process on its game directory (the working directory).
// Two games in one directory would save over each other's profiles.
class SingleInstance : public QObject {
public:
    SingleInstance();

    // Takes the game directory for this process. False when another game
    // runs there; that one has been asked to come to the front. A lock left
    // by a game that ended without letting go (a crash) does not count, and
    // a place that cannot be locked at all lets the game run.
    bool Claim();

    // Brings `window` to the front whenever a second start asks.
    void Serve(QWidget* window);

    // The lock file and the local socket's path for this game directory.
    QString LockPath() const { return Base + QStringLiteral(".lock"); }
    QString SocketPath() const { return Base + QStringLiteral(".socket"); }

private:
    QString Base; // the runtime directory's path stem for this game directory
    std::unique_ptr<QLockFile> Lock;
    QLocalServer Server;
};

} // namespace rk
