// The cave view: drawing the cells and turning mouse gestures into edits.
#include "CaveView.h"

#include "Presentation.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace rk {

// One image per code from Empty to Monster, cut from the sheet at the Idle frame 0; a code for
// which CellImage finds no image keeps a null image.
std::array<QImage, Monster + 1> RestingCellImages(const QImage& sheet) {
    std::array<QImage, Monster + 1> images;
    // A fresh world has LevelWon clear: the player stands.
    const auto world = std::make_unique<WorldState>();
    for (std::uint8_t code = Empty; code <= Monster; ++code) {
        Rect source;
        int dx = 0, dy = 0;
        if (CellImage(static_cast<CellCode>(code), Idle, 0, *world, source, dx, dy))
            images[code] = sheet.copy(source.Left, source.Top, source.Right - source.Left,
                                      source.Bottom - source.Top);
    }
    return images;
}

CaveView::CaveView(const QImage& sheet, QWidget* parent)
    : QWidget(parent), Images(RestingCellImages(sheet)) {
    // Mouse tracking lets hover moves arrive with no button held; the paint event fills the whole
    // exposed area first, so the view can be marked opaque.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    ScaleImages();
}

void CaveView::SetMap(const LevelMap* map) {
    Map = map;
    updateGeometry();
    resize(sizeHint());
    update();
}

void CaveView::SetZoom(int zoom) {
    // Zoom is clamped to 1..MaxZoom and steps by 24 pixels: zoom 2 gives 48-pixel cells.
    SetCellPixels(24 * std::clamp(zoom, 1, MaxZoom));
}

void CaveView::SetCellPixels(int size) {
    // The side is held between MinCellPixels and the largest zoom, then the images are rescaled
    // and the widget resized to the cave.
    CellSide = std::clamp(size, MinCellPixels, 24 * MaxZoom);
    ScaleImages();
    updateGeometry();
    resize(sizeHint());
    update();
}

void CaveView::SetMark(int col, int row) {
    MarkCol = col;
    MarkRow = row;
    update();
}

void CaveView::ScaleImages() {
    const int size = CellSize();
    // A null image stays a null pixmap, and nothing is drawn for that code.
    for (std::size_t i = 0; i < Images.size(); ++i)
        Scaled[i] = Images[i].isNull()
                        ? QPixmap()
                        : QPixmap::fromImage(Images[i].scaled(size, size, Qt::IgnoreAspectRatio,
                                                              Qt::FastTransformation));
    // The red cross stands for any cell byte outside the valid codes; its lines thicken with the
    // cell, 2 pixels at 48.
    BadCell = QPixmap(size, size);
    BadCell.fill(QColor(160, 0, 0));
    QPainter p(&BadCell);
    p.setPen(QPen(Qt::white, std::max(1, size / 24)));
    p.drawLine(0, 0, size - 1, size - 1);
    p.drawLine(size - 1, 0, 0, size - 1);
}

QSize CaveView::sizeHint() const {
    if (Map == nullptr) return {CellSize() * 4, CellSize() * 4};
    return {CellSize() * Map->Width, CellSize() * Map->Height};
}

bool CaveView::CellUnder(QPoint pos, int& col, int& row) const {
    // Negative positions are refused first because integer division rounds toward zero: x = -5
    // would otherwise give column 1.
    if (Map == nullptr || pos.x() < 0 || pos.y() < 0) return false;
    col = pos.x() / CellSize() + 1;
    row = pos.y() / CellSize() + 1;
    return col <= Map->Width && row <= Map->Height;
}

QPoint CaveView::CellCentre(int col, int row) const {
    return {(col - 1) * CellSize() + CellSize() / 2, (row - 1) * CellSize() + CellSize() / 2};
}

void CaveView::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRect area = event->rect();
    p.fillRect(area, palette().color(QPalette::Window));
    if (Map == nullptr) return;
    const int size = CellSize();
    // Only the cells the exposed area touches.
    const int c1 = std::max(1, area.left() / size + 1);
    const int r1 = std::max(1, area.top() / size + 1);
    const int c2 = std::min<int>(Map->Width, area.right() / size + 1);
    const int r2 = std::min<int>(Map->Height, area.bottom() / size + 1);
    for (int col = c1; col <= c2; ++col)
        for (int row = r1; row <= r2; ++row) {
            const std::uint8_t code = CellAt(*Map, col, row);
            // Cells holding an invalid byte, as from an opened refused level file, are drawn with
            // the cross.
            const QPixmap& image = IsValidCellCode(code) ? Scaled[code] : BadCell;
            p.drawPixmap((col - 1) * size, (row - 1) * size, image);
        }
    if (Dragging == Drag::Rectangle) {
        // The corners are sorted, so a rectangle dragged up or to the left is drawn the same.
        const QRect r(
            QPoint((std::min(StartCol, LastCol) - 1) * size,
                   (std::min(StartRow, LastRow) - 1) * size),
            QPoint(std::max(StartCol, LastCol) * size - 1, std::max(StartRow, LastRow) * size - 1));
        p.setPen(QPen(Qt::yellow, 2, Qt::DashLine));
        p.drawRect(r.adjusted(1, 1, -1, -1));
    }
    if (MarkCol >= 1 && MarkRow >= 1 && MarkCol <= Map->Width && MarkRow <= Map->Height) {
        p.setPen(QPen(Qt::red, 3));
        p.drawRect((MarkCol - 1) * size + 1, (MarkRow - 1) * size + 1, size - 3, size - 3);
    }
}

void CaveView::PenTo(int col, int row) {
    // Every cell on the line, so a fast stroke leaves no gaps.
    int c = LastCol, r = LastRow;
    const int dc = std::abs(col - c), dr = -std::abs(row - r);
    const int sc = c < col ? 1 : -1, sr = r < row ? 1 : -1;
    int err = dc + dr;
    // Steps along a line from the last cell to the new one and emits each cell after the start.
    // Example from (1, 1) to (4, 2): (2, 1), (3, 2), (4, 2).
    while (c != col || r != row) {
        const int e2 = 2 * err;
        if (e2 >= dr) {
            err += dr;
            c += sc;
        }
        if (e2 <= dc) {
            err += dc;
            r += sr;
        }
        emit PaintCell(c, r);
    }
    LastCol = col;
    LastRow = row;
}

void CaveView::mousePressEvent(QMouseEvent* event) {
    int col = 0, row = 0;
    // Ignored for other buttons, while a drag is on, or outside the cave.
    if (event->button() != Qt::LeftButton || Dragging != Drag::None ||
        !CellUnder(event->position().toPoint(), col, row))
        return;
    // Ctrl+click only picks the cell and starts no drag.
    if (event->modifiers().testFlag(Qt::ControlModifier)) {
        emit CellPicked(col, row);
        return;
    }
    StartCol = LastCol = col;
    StartRow = LastRow = row;
    if (Tool == EditTool::Rectangle || event->modifiers().testFlag(Qt::ShiftModifier)) {
        Dragging = Drag::Rectangle;
        update();
    } else {
        Dragging = Drag::Pen;
        emit StrokeBegun();
        // The first cell is painted here, because PenTo only emits the cells after the last one.
        emit PaintCell(col, row);
    }
}

void CaveView::mouseMoveEvent(QMouseEvent* event) {
    int col = 0, row = 0;
    const bool inside = CellUnder(event->position().toPoint(), col, row);
    if (Dragging == Drag::None) {
        // Outside the cave the hover is reported as (0, 0), and only when it changed.
        if (!inside) col = row = 0;
        if (col != LastCol || row != LastRow) {
            LastCol = col;
            LastRow = row;
            emit Hovered(col, row);
        }
        return;
    }
    // A drag keeps to the cave: a cell beyond its edge counts as the edge's.
    const int size = CellSize();
    // Also catches the pointer left of or above the cave: x = -5 divides to 0 and becomes column
    // 1.
    col = std::clamp(static_cast<int>(event->position().x()) / size + 1, 1, int(Map->Width));
    row = std::clamp(static_cast<int>(event->position().y()) / size + 1, 1, int(Map->Height));
    if (col == LastCol && row == LastRow) return;
    emit Hovered(col, row);
    if (Dragging == Drag::Pen) {
        PenTo(col, row);
    } else {
        LastCol = col;
        LastRow = row;
        update();
    }
}

void CaveView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const Drag was = Dragging;
    Dragging = Drag::None;
    if (was == Drag::Pen) {
        emit StrokeEnded();
    } else if (was == Drag::Rectangle) {
        update();
        // The rectangle is emitted with its corners as dragged, in any order.
        emit RectangleChosen(StartCol, StartRow, LastCol, LastRow);
    }
}

void CaveView::wheelEvent(QWheelEvent* event) {
    // Without Ctrl the wheel scrolls the cave as usual.
    if (!event->modifiers().testFlag(Qt::ControlModifier) || event->angleDelta().y() == 0) {
        event->ignore();
        return;
    }
    emit ZoomWanted(event->angleDelta().y() > 0 ? 1 : -1);
    event->accept();
}

void CaveView::leaveEvent(QEvent*) {
    // Leaving during a drag keeps it going; the clamping in mouseMoveEvent keeps its cells on the
    // cave's edge.
    if (Dragging != Drag::None) return;
    LastCol = LastRow = 0;
    emit Hovered(0, 0);
}

} // namespace rk
