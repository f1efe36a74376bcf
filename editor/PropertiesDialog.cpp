// The title, notes and solution dialog.
#include "PropertiesDialog.h"

#include "CaveText.h"
#include "DialogButtons.h"

#include <QFontDatabase>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace rk {

// Walks the string byte by byte, so a position counts bytes of the UTF-8 text. Counting from 1
// leaves 0 free to mean every character is a step or white space.
std::size_t FirstBadStep(const std::string& steps) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const char c = steps[i];
        if (!IsStepSpace(c) && !StepFromChar(c)) return i + 1;
    }
    return 0;
}

PropertiesDialog::PropertiesDialog(const CaveDocument& doc,
                                   std::function<void(const QString&)> inform, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(tr("Název, poznámky a řešení"));
    auto* form = new QFormLayout(this);
    TitleEdit = new QLineEdit(QString::fromStdString(doc.Title), this);
    NotesEdit = new QPlainTextEdit(QString::fromStdString(doc.Notes), this);
    SolutionEdit = new QPlainTextEdit(QString::fromStdString(doc.Solution), this);
    // A fixed-width font keeps steps in columns.
    SolutionEdit->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    SolutionEdit->setToolTip(
        tr("Kroky: L R U D chůze, l r u d vzít se Shiftem, . čekat, X vzdát."));
    form->addRow(tr("Název:"), TitleEdit);
    form->addRow(tr("Poznámky:"), NotesEdit);
    form->addRow(tr("Řešení:"), SolutionEdit);
    QDialogButtonBox* buttons = OkCancelButtons(this, true);
    form->addRow(buttons);
    // accept() is called only once the solution passes, so a bad one leaves the dialog open with
    // its text for correction.
    connect(buttons, &QDialogButtonBox::accepted, this, [this, inform] {
        const QString steps = SolutionEdit->toPlainText();
        if (const std::size_t bad = FirstBadStep(steps.toStdString()); bad > 0) {
            // The offending byte is picked out of the same UTF-8 bytes that FirstBadStep counted.
            inform(tr("Řešení obsahuje něco jiného než kroky: znak „%1“ na %2. místě.")
                       .arg(QString::fromUtf8(steps.toUtf8().mid(qsizetype(bad - 1), 1)))
                       .arg(bad));
            return;
        }
        accept();
    });
}

std::string PropertiesDialog::Title() const {
    // simplified trims the ends and turns every inner run of white space, line breaks included,
    // into one space.
    return TitleEdit->text().simplified().toStdString();
}

std::string PropertiesDialog::Notes() const {
    std::string notes = NotesEdit->toPlainText().toStdString();
    // Only line breaks are taken off the end; trailing spaces stay.
    while (!notes.empty() && notes.back() == '\n')
        notes.pop_back();
    return notes;
}

std::string PropertiesDialog::Solution() const {
    return SolutionEdit->toPlainText().toStdString();
}

} // namespace rk
