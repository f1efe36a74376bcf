// The dialog that asks for a cave's new size.
#pragma once

#include "LevelFiles.h"

#include <QDialog>

class QCheckBox;
class QSpinBox;

namespace rk {

// Width and height (4 x 4 to 40 x 30, starting at the cave's own) and whether
// the steel border moves with the edge.
class ResizeDialog : public QDialog {
    Q_OBJECT
public:
    explicit ResizeDialog(const LevelMap& map, QWidget* parent = nullptr);
    int CaveWidth() const;
    int CaveHeight() const;
    bool CloseBorder() const;

private:
    QSpinBox* Width = nullptr;
    QSpinBox* Height = nullptr;
    QCheckBox* Border = nullptr;
};

} // namespace rk
