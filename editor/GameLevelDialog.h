// The dialog that picks the level number a cave takes in the player's game.
#pragma once

#include <QDialog>

class QLabel;
class QSpinBox;

namespace rk {

// What saving as `level` into `gameDir` would replace, in the user's
// language; `installedDir` holds the levels shipped with the game.
QString DescribeGameLevel(const QString& gameDir, int level, const QString& installedDir);

// The level number (1 to 99) with, under it, what that number holds now.
class GameLevelDialog : public QDialog {
    Q_OBJECT
public:
    GameLevelDialog(const QString& gameDir, const QString& installedDir, QWidget* parent = nullptr);
    int Level() const;
    void SetLevel(int level);
    // The line that says what the chosen number holds.
    QString StateText() const;

private:
    QString GameDir;
    QString InstalledDir;
    QSpinBox* Number = nullptr;
    QLabel* State = nullptr;
};

} // namespace rk
