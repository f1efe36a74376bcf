// One game per game directory: a second start brings the first to the front.
#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

class QWidget;

namespace rk {

// The claim of this process on its game directory (by default the working directory).
// Two games in one directory would save over each other's profiles.
//
// The claim is a lock on the directory itself, so every way of reaching it
// (a link, a bind mount, another runtime directory) meets the same lock, and
// the system lets go of it when the process ends, however it ends.
class SingleInstance : public QObject {
public:
    // The claim on `directory`; an empty name is the working directory.
    explicit SingleInstance(const QString& directory = QString());
    ~SingleInstance() override;
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Takes the game directory for this process. False when another game
    // runs there; that one has been asked to come to the front. A place that
    // cannot be locked at all lets the game run.
    bool Claim();

    // True once Claim has locked the directory for this process.
    bool HoldsDirectory() const { return Held; }

    // Brings `window` to the front whenever a second start asks; from now on
    // the game answers to ServerName.
    void Serve(QWidget* window);

    // The name the running game answers to: the user and the directory's
    // identity on its file system, in the system's abstract socket space, so
    // that it is the same whatever path or runtime directory the start uses.
    // Empty when the directory cannot be opened.
    QString ServerName() const { return Name; }

private:
    int DirFd = -1;    // the game directory, locked while the game runs
    bool Held = false; // the lock is this process's
    QString Name;      // see ServerName
    QLocalServer Server;
};

} // namespace rk
