// The OK and Cancel row of the editor's dialogs.
#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace rk {

// An OK and Cancel row for `dialog`, named in the editor's language whatever
// translations of the toolkit are installed; Cancel rejects the dialog, and
// OK accepts it unless `checkedOk` is set (the dialog then checks first).
inline QDialogButtonBox* OkCancelButtons(QDialog* dialog, bool checkedOk = false) {
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    box->button(QDialogButtonBox::Ok)
        ->setText(QCoreApplication::translate("rk::EditorWindow", "OK"));
    box->button(QDialogButtonBox::Cancel)
        ->setText(QCoreApplication::translate("rk::EditorWindow", "Zrušit"));
    if (!checkedOk) QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return box;
}

} // namespace rk
