// The cave drawn with the game's tile images at a chosen cell size, and the
// mouse gestures that edit it.
#pragma once

#include "LevelFiles.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <array>

namespace rk {

// The picture of each cell code 1..10 at rest, cut from the tile sheet.
std::array<QImage, Monster + 1> RestingCellImages(const QImage& sheet);

// How a drag with the left button edits the cave.
enum class EditTool {
    Pen,       // paints every cell the mouse passes over
    Rectangle, // fills the rectangle between press and release
};

class CaveView : public QWidget {
    Q_OBJECT
public:
    // `sheet` is the game's tile sheet; the view draws cells only from it.
    explicit CaveView(const QImage& sheet, QWidget* parent = nullptr);

    // The cave to show; the view keeps the pointer and reads it on paint.
    void SetMap(const LevelMap* map);
    // The pixel scale of a 24 x 24 cell image, 1 to MaxZoom.
    void SetZoom(int zoom);
    // The whole-number zoom nearest below the cell size shown, at least 1.
    int Zoom() const { return std::max(1, CellSide / 24); }
    static constexpr int MaxZoom = 4;
    // Cells of `size` pixels a side (MinCellPixels to 24 * MaxZoom), so that
    // a whole cave fits a window smaller than it is at zoom 1.
    void SetCellPixels(int size);
    int CellPixels() const { return CellSize(); }
    static constexpr int MinCellPixels = 8;
    void SetTool(EditTool tool) { Tool = tool; }
    EditTool CurrentTool() const { return Tool; }
    // Outlines a cell (a check's place); (0, 0) for none.
    void SetMark(int col, int row);

    // The cell under widget position `pos`; false outside the cave.
    bool CellUnder(QPoint pos, int& col, int& row) const;
    // The widget position of the centre of a cell, for tests and tools.
    QPoint CellCentre(int col, int row) const;

    QSize sizeHint() const override;

signals:
    // A pen stroke: begins, then one PaintCell per cell passed, then ends.
    void StrokeBegun();
    void PaintCell(int col, int row);
    void StrokeEnded();
    // A rectangle (corners in any order) to fill.
    void RectangleChosen(int col1, int row1, int col2, int row2);
    // Ctrl with a click: take this cell's kind as the one to paint.
    void CellPicked(int col, int row);
    // The cell under the mouse changed; (0, 0) when it left the cave.
    void Hovered(int col, int row);
    // Ctrl with the mouse wheel: one step larger (+1) or smaller (-1).
    void ZoomWanted(int delta);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    enum class Drag { None, Pen, Rectangle };
    int CellSize() const { return CellSide; }
    void ScaleImages();
    void PenTo(int col, int row); // paints every cell on the line from the last one

    std::array<QImage, Monster + 1> Images;  // resting images, 24 x 24
    std::array<QPixmap, Monster + 1> Scaled; // the same at the current zoom
    QPixmap BadCell;                         // a code outside 1..10
    const LevelMap* Map = nullptr;
    int CellSide = 48; // a cell's side on the screen
    EditTool Tool = EditTool::Pen;
    Drag Dragging = Drag::None;
    int LastCol = 0, LastRow = 0;   // the last cell painted or hovered
    int StartCol = 0, StartRow = 0; // a rectangle's first corner
    int MarkCol = 0, MarkRow = 0;
};

} // namespace rk
