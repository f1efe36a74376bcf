// The cave size dialog.
#include "ResizeDialog.h"

#include "DialogButtons.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QSpinBox>

#include <algorithm>

namespace rk {

// The spin boxes start at the cave's own size, clamped into 4..MaxWidth and 4..MaxHeight, so a map
// whose stored size lies outside that range opens at the nearest allowed value; a stored width of
// 2, for example, shows 4.
ResizeDialog::ResizeDialog(const LevelMap& map, QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Velikost jeskyně"));
    auto* form = new QFormLayout(this);
    Width = new QSpinBox(this);
    Width->setRange(4, MaxWidth);
    Width->setValue(std::clamp<int>(map.Width, 4, MaxWidth));
    Height = new QSpinBox(this);
    Height->setRange(4, MaxHeight);
    Height->setValue(std::clamp<int>(map.Height, 4, MaxHeight));
    Border = new QCheckBox(tr("Udržet okraj z ocelové stěny uzavřený"), this);
    // Keeping the steel border closed is the default; the user must clear the box to let the edge
    // move without it.
    Border->setChecked(true);
    form->addRow(tr("Šířka:"), Width);
    form->addRow(tr("Výška:"), Height);
    form->addRow(Border);
    form->addRow(OkCancelButtons(this));
}

int ResizeDialog::CaveWidth() const {
    return Width->value();
}

int ResizeDialog::CaveHeight() const {
    return Height->value();
}

bool ResizeDialog::CloseBorder() const {
    return Border->isChecked();
}

} // namespace rk
