// The dialog for a cave's title, notes and solution.
#pragma once

#include "CaveDocument.h"

#include <QDialog>

#include <functional>

class QLineEdit;
class QPlainTextEdit;

namespace rk {

// Edits the three texts of a level source. OK is taken only when the
// solution holds nothing but steps; otherwise `inform` says what is wrong.
class PropertiesDialog : public QDialog {
    Q_OBJECT
public:
    PropertiesDialog(const CaveDocument& doc, std::function<void(const QString&)> inform,
                     QWidget* parent = nullptr);
    // The title on one line, the notes without trailing line breaks, the
    // solution as typed.
    std::string Title() const;
    std::string Notes() const;
    std::string Solution() const;

private:
    QLineEdit* TitleEdit = nullptr;
    QPlainTextEdit* NotesEdit = nullptr;
    QPlainTextEdit* SolutionEdit = nullptr;
};

// The first character of `steps` outside the step alphabet and white space,
// counted from 1; 0 when there is none.
std::size_t FirstBadStep(const std::string& steps);

} // namespace rk
