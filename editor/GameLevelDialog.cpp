// The save-to-game dialog: the level number and what it replaces.
#include "GameLevelDialog.h"

#include "DialogButtons.h"
#include "GameDirectory.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>

namespace rk {

QString DescribeGameLevel(const QString& gameDir, int level, const QString& installedDir) {
    const QString path = gameDir + QLatin1Char('/') + GameLevelFile(level);
    // The directory is read afresh on every call, so the sentence follows the slot's current
    // state.
    switch (LevelSlotIn(gameDir, level, installedDir)) {
    // Free can still hide an installed level, so this looks in installedDir directly. An empty
    // installedDir skips that lookup.
    case LevelSlot::Free:
        // The launcher links the installed levels in only when the game starts.
        return !installedDir.isEmpty() &&
                       QFileInfo::exists(installedDir + QLatin1Char('/') + GameLevelFile(level))
                   ? GameLevelDialog::tr(
                         "Nahradí level dodaný se hrou (ten zůstane nainstalovaný).")
                   : GameLevelDialog::tr("Tento level ve hře zatím není.");
    case LevelSlot::Installed:
        return GameLevelDialog::tr("Nahradí level dodaný se hrou (ten zůstane nainstalovaný).");
    // symLinkTarget gives the absolute path the link leads to, shown so the player knows which
    // file stays untouched.
    case LevelSlot::LinkedOwn:
        return GameLevelDialog::tr("Nahradí odkaz na váš vlastní level %1 (ten soubor zůstane, "
                                   "jak je).")
            .arg(QFileInfo(path).symLinkTarget());
    case LevelSlot::PlayersOwn:
        return GameLevelDialog::tr("Nahradí váš vlastní level tohoto čísla.");
    case LevelSlot::NotAFile:
        return GameLevelDialog::tr("Pod tímto jménem je něco jiného než soubor.");
    }
    // Reached only for a value outside the enumerators.
    return {};
}

GameLevelDialog::GameLevelDialog(const QString& gameDir, const QString& installedDir,
                                 QWidget* parent)
    : QDialog(parent), GameDir(gameDir), InstalledDir(installedDir) {
    setWindowTitle(tr("Uložit jako level do mé hry"));
    auto* form = new QFormLayout(this);
    Number = new QSpinBox(this);
    // The same 1 to 99 that WriteGameLevel accepts.
    Number->setRange(1, 99);
    State = new QLabel(this);
    State->setWordWrap(true);
    // Rewrites the state line for the current number. It runs once below so the label is filled
    // before any change, then again on each valueChanged.
    auto describe = [this] {
        State->setText(DescribeGameLevel(GameDir, Number->value(), InstalledDir));
    };
    connect(Number, &QSpinBox::valueChanged, this, describe);
    describe();
    form->addRow(tr("Číslo levelu:"), Number);
    auto* dir = new QLabel(gameDir, this);
    dir->setWordWrap(true);
    form->addRow(tr("Adresář hry:"), dir);
    form->addRow(State);
    form->addRow(OkCancelButtons(this));
}

int GameLevelDialog::Level() const {
    return Number->value();
}

// setValue emits valueChanged only when the number differs, and that signal refreshes the state
// line.
void GameLevelDialog::SetLevel(int level) {
    Number->setValue(level);
}

QString GameLevelDialog::StateText() const {
    return State->text();
}

} // namespace rk
