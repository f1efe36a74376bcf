// Tests of the cave editor: painting with the mouse, undo, resizing, files,
// checks, playing a cave and saving it into a player's game directory.
#include "CaveFiles.h"
#include "CaveText.h"
#include "EditorWindow.h"
#include "GameDirectory.h"
#include "GameLevelDialog.h"
#include "PlayView.h"
#include "SolvePanel.h"
#include "TextFile.h"
#include "TileSheet.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTranslator>
#include <QUndoStack>
#include <QWheelEvent>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <memory>
#include <set>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace rk;

namespace {

// Parses a cave written in the cave alphabet into a LevelMap. A test cave that does not parse
// stops the whole run with qFatal, so no test goes on with an empty map.
LevelMap Cave(const char* text) {
    LevelMap map;
    std::string error;
    if (!ParseCave(text, map, error)) qFatal("bad test cave: %s", error.c_str());
    return map;
}

// Returns the file's bytes, or an empty array when it cannot be opened, so a missing file compares
// equal to an empty one.
QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// WriteOnly on a QFile empties the file first. A failed open or a short write is recorded as a
// test failure.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Gives the bytes that LevelFileBytes makes for a map, as a QByteArray. Tests compare saved level
// files with these bytes and build broken files from them. For Corridor that is 2 leading bytes
// and then 7 × 4 = 28 cells, 30 bytes in all.
QByteArray LevelBytes(const LevelMap& map) {
    const auto bytes = LevelFileBytes(map);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

// Puts the kinds of the check items into a set, so a test can ask whether a kind is present
// without caring about order or repeats.
std::set<CheckKind> Kinds(const std::vector<CheckItem>& items) {
    std::set<CheckKind> kinds;
    for (const CheckItem& item : items)
        kinds.insert(item.Kind);
    return kinds;
}

// A closed cave with one gem the player takes on the way right to the exit.
// The ticks of the wipe that opens a level.
constexpr int IntroTicks = 15;

// Seven wide and four high. Cells are addressed as 1-based (column, row): the player is at (2,2),
// the only gem at (3,2) and the exit at (6,2), with a row of '.' cells from (2,3) to (6,3) below
// them.
constexpr const char* Corridor = "#######\n"
                                 "#P*..E#\n"
                                 "#.....#\n"
                                 "#######\n";

} // namespace

// Each test function gets a fresh EditorWindow, made in init and destroyed in cleanup. The
// window's Ask and Inform hooks are replaced: questions are recorded in Asked and answered with
// Answer, and messages are recorded in Told. Tests count and read these lists instead of showing
// dialogs.
class EditorTest : public QObject {
    Q_OBJECT

private:
    // Loaded once in initTestCase and given to every window that is built.
    QImage Sheet;
    // Lives for the whole run, so files from earlier test functions and data rows are still there.
    // Tests that reuse a name remove the old entry first.
    QTemporaryDir Scratch;
    std::unique_ptr<EditorWindow> Window;
    // Questions the window asked, in order. Cleared in init.
    QStringList Asked;
    // Messages the window gave, in order. Most tests expect exactly one message after a refusal.
    QStringList Told;
    // Reset to true in init. Set to false only where a test needs a "no".
    bool Answer = true;

    // A window on a cave, shown, with its questions answered by Answer.
    void Open(const LevelMap& map) {
        // The cave is sized first, then its map replaces the document's. Clearing the undo stack
        // afterwards means Undo()->count() in a test counts only that test's own edits.
        Window->NewCave(map.Width, map.Height);
        CaveDocument doc = Window->Document();
        doc.Map = map;
        Window->ApplyDocument(doc);
        Window->Undo()->clear();
    }

private slots:
    // XDG_CONFIG_HOME is pointed into Scratch before any window is built. QSettings on Linux
    // writes there, so the zoom and recent-file entries the tests store stay in the temporary
    // folder.
    void initTestCase() {
        QVERIFY(Scratch.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(Scratch.filePath(QStringLiteral("config"))));
        QVERIFY(Sheet.load(QStringLiteral(ROKKADU_SOURCE_DIR "/data/RKICONS.BMP")));
    }

    // The window is shown and the test waits until it is exposed. Mouse clicks at cell centres and
    // the viewport sizes then act on a real on-screen layout.
    void init() {
        Window = std::make_unique<EditorWindow>(Sheet);
        Asked.clear();
        Told.clear();
        Answer = true;
        Window->Ask = [this](const QString& q) {
            Asked << q;
            return Answer;
        };
        Window->Inform = [this](const QString& m) { Told << m; };
        Window->show();
        QVERIFY(QTest::qWaitForWindowExposed(Window.get()));
    }

    // Destroys the window between test functions. zoomAndRecentFilesAreRemembered resets Window
    // itself, and resetting an empty unique_ptr does nothing.
    void cleanup() { Window.reset(); }

    // --- Editing ---

    void paintingWithTheMouseIsOneUndoStep() {
        Open(Cave(Corridor));
        CaveView* view = Window->View();
        // The 7 key picks the gem as the brush. The next line confirms it.
        QTest::keyClick(Window.get(), Qt::Key_7); // the gem
        QCOMPARE(Window->Brush(), std::uint8_t(Gem));
        const LevelMap before = Window->Document().Map;

        // A fast drag from (2,3) to (6,3): the cells between are painted too.
        QTest::mousePress(view, Qt::LeftButton, {}, view->CellCentre(2, 3));
        // Only one move event is sent between press and release, from column 2 straight to column
        // 6. Columns 3 to 5 can only be painted if the editor fills in the line between the two
        // events.
        QTest::mouseMove(view, view->CellCentre(6, 3));
        QTest::mouseRelease(view, Qt::LeftButton, {}, view->CellCentre(6, 3));
        for (int col = 2; col <= 6; ++col)
            QCOMPARE(CellAt(Window->Document().Map, col, 3), Gem);
        // Press, move and release together make a single undo step, not one per cell.
        QCOMPARE(Window->Undo()->count(), 1);

        Window->Undo()->undo();
        QCOMPARE(FormatCells(Window->Document().Map), FormatCells(before));
        Window->Undo()->redo();
        QCOMPARE(CellAt(Window->Document().Map, 4, 3), Gem);
        // The count is six: the one gem Corridor already had plus the five painted in row 3.
        QVERIFY(Window->StatusText().contains(QStringLiteral("drahokamy 6")));

        // Ctrl with a click takes the kind; the cave stays as it is.
        QTest::mouseClick(view, Qt::LeftButton, Qt::ControlModifier, view->CellCentre(1, 1));
        // (1,1) is the corner of the border. Ctrl-click picks up its kind as the brush, and the
        // next check shows it adds no undo step.
        QCOMPARE(Window->Brush(), std::uint8_t(SteelWall));
        QCOMPARE(Window->Undo()->count(), 1);
    }

    void shiftDragFillsARectangle() {
        Open(Cave(Corridor));
        CaveView* view = Window->View();
        Window->SetBrush(Wall);
        // The corners are given bottom-right first, from (5,3) to (3,2). The filled rectangle is
        // still columns 3 to 5 of rows 2 and 3, and it paints over the gem at (3,2).
        QTest::mousePress(view, Qt::LeftButton, Qt::ShiftModifier, view->CellCentre(5, 3));
        QTest::mouseMove(view, view->CellCentre(3, 2));
        QTest::mouseRelease(view, Qt::LeftButton, Qt::ShiftModifier, view->CellCentre(3, 2));
        QCOMPARE(QString::fromStdString(FormatCells(Window->Document().Map)),
                 QStringLiteral("#######\n#P===E#\n#.===.#\n#######\n"));
        QCOMPARE(Window->Undo()->count(), 1);
    }

    void resizeKeepsTheBorderClosedAndUndoes() {
        Open(Cave(Corridor));
        // With the border kept closed, the new columns 8 and 9 and row 5 are added inside a border
        // moved to the new edge. The exit stays at (6,2).
        Window->ResizeCave(9, 5, true);
        QCOMPARE(QString::fromStdString(FormatCells(Window->Document().Map)),
                 QStringLiteral("#########\n#P*..E..#\n#.......#\n#.......#\n#########\n"));
        // The view is 48 pixels per cell at the starting zoom: 9 × 48 by 5 × 48 = 432 by 240.
        QCOMPARE(Window->View()->sizeHint(), QSize(9 * 48, 5 * 48));
        // Without a closed border the crop to 5 × 4 simply drops columns 6 to 9 and row 5. That
        // removes the exit and the right-hand wall.
        Window->ResizeCave(5, 4, false); // cut off: the exit is gone
        QCOMPARE(QString::fromStdString(FormatCells(Window->Document().Map)),
                 QStringLiteral("#####\n#P*..\n#....\n#....\n"));
        QVERIFY(Kinds(Window->Checks()).count(CheckKind::ExitCount));
        // The two undos reverse the two resizes in order. The size hint returns to 7 × 48 by 4 ×
        // 48 = 336 by 192.
        Window->Undo()->undo();
        Window->Undo()->undo();
        QCOMPARE(QString::fromStdString(FormatCells(Window->Document().Map)),
                 QString::fromLatin1(Corridor));
        QCOMPARE(Window->View()->sizeHint(), QSize(7 * 48, 4 * 48));
    }

    // --- Files ---

    void shippedLevelsRoundTripByteForByte() {
        const QDir levels(QStringLiteral(ROKKADU_SOURCE_DIR "/data/levels"));
        const QStringList sources = levels.entryList({QStringLiteral("LEVEL*.txt")}, QDir::Files);
        // Guards against the folder or the pattern matching too few files, which would let the
        // loop pass on almost nothing.
        QVERIFY(sources.size() >= 20);
        for (const QString& name : sources) {
            const QString source = levels.filePath(name);
            QVERIFY2(Window->OpenFile(source), qPrintable(name));
            QVERIFY2(Told.isEmpty(), qPrintable(Told.join(QLatin1Char('\n'))));
            QVERIFY2(Window->SolutionWins(), qPrintable(name));
            QVERIFY2(Window->Proven(), qPrintable(name));
            const QString copy = Scratch.filePath(name);
            QVERIFY(Window->SaveFile(copy));
            QCOMPARE(FileBytes(copy), FileBytes(source));

            // The level file is what the level compiler makes of the source.
            const QString map =
                Scratch.filePath(QFileInfo(name).baseName() + QStringLiteral(".MAP"));
            QVERIFY(Window->SaveFile(map));
            QVERIFY(!Window->Proven()); // a level file holds no solution
            const QString built = QStringLiteral(ROKKADU_BINARY_DIR "/GAME/") +
                                  QFileInfo(name).baseName() + QStringLiteral(".MAP");
            QCOMPARE(FileBytes(map), FileBytes(built));
            QVERIFY(Window->OpenFile(built));
            const QString again = Scratch.filePath(QStringLiteral("again.MAP"));
            QVERIFY(Window->SaveFile(again));
            QCOMPARE(FileBytes(again), FileBytes(built));
            LevelMap loaded;
            // 0 is the game loader's result for a file it accepts. The refused files below give 2.
            QCOMPARE(int(LoadLevelMap(QFile::encodeName(again).constData(), loaded)), 0);
        }
    }

    // Each row takes Corridor's level bytes, makes one change, and names the check kind that
    // change must raise.
    void refusedFilesOpenWithTheirFaultsAndAreNotSaved_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("kind");
        const QByteArray good = LevelBytes(Cave(Corridor));
        // One extra byte after the 28 cells.
        QTest::newRow("byte after the last cell") << good + 'x' << int(CheckKind::TrailingData);
        QByteArray zero = good;
        // After the 2 leading bytes the cells come row by row, 7 to a row. Offset 2 + 7 + 3 is
        // therefore row 2, column 4 (1-based), one of the '.' cells between the gem and the exit.
        zero[2 + 7 + 3] = 0;
        QTest::newRow("code 0") << zero << int(CheckKind::BadCode);
        QByteArray eleven = good;
        // The last byte is cell (7,4), the bottom-right corner of the border.
        eleven[good.size() - 1] = 11;
        QTest::newRow("code 11 in the last cell") << eleven << int(CheckKind::BadCode);
        QByteArray twoPlayers = good;
        // The same cell (4,2) becomes a player, beside the one at (2,2).
        twoPlayers[2 + 7 + 3] = Player;
        QTest::newRow("two players") << twoPlayers << int(CheckKind::PlayerCount);
        QByteArray noExit = good;
        // Offset 2 + 7 + 5 is cell (6,2), the exit, so the cave is left with none.
        noExit[2 + 7 + 5] = Dirt;
        QTest::newRow("no exit") << noExit << int(CheckKind::ExitCount);
        // A 3 × 4 file: 2 size bytes and 12 cells, 14 bytes. The level is refused for its size,
        // not for its length.
        QTest::newRow("3 x 4") << QByteArray("\x03\x04"
                                             "\x03\x03\x03"
                                             "\x03\x09\x03"
                                             "\x03\x05\x03"
                                             "\x03\x03\x03",
                                             14)
                               << int(CheckKind::BadSize);
    }

    // Each crafted file is refused by the game's loader but still opened in the editor, with its
    // faults listed and with an error first. It may only be saved in a form that is sound again.
    void refusedFilesOpenWithTheirFaultsAndAreNotSaved() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, kind);
        const QString path = Scratch.filePath(QStringLiteral("BAD.MAP"));
        WriteBytes(path, bytes);
        LevelMap loaded;
        QCOMPARE(int(LoadLevelMap(QFile::encodeName(path).constData(), loaded)), 2);

        QVERIFY(Window->OpenFile(path));
        QCOMPARE(Told.size(), 1); // told that the game would refuse it
        QVERIFY(!Window->Checks().empty());
        QVERIFY(Window->Checks().front().Error);
        QVERIFY(Kinds(Window->Checks()).count(CheckKind(kind)));
        // More than 10 characters means the list shows a sentence, not just a code or a number.
        QVERIFY(Window->ChecksList()->item(0)->text().size() > 10);

        const QString out = Scratch.filePath(QStringLiteral("OUT.MAP"));
        QFile::remove(out);
        // The file cut back by its one extra byte is the only one the game then accepts. All other
        // faults stay in the cells, so saving a level file must fail and leave no file.
        const bool onlyTrailing = CheckKind(kind) == CheckKind::TrailingData;
        // Dropping what follows the last cell makes a file the game loads.
        QCOMPARE(Window->SaveFile(out), onlyTrailing);
        QCOMPARE(QFileInfo::exists(out), onlyTrailing);
        if (onlyTrailing) QCOMPARE(FileBytes(out), bytes.left(bytes.size() - 1));
        // A source keeps any cave the cave alphabet can write, and reads back the same.
        const QString source = Scratch.filePath(QStringLiteral("bad.txt"));
        QFile::remove(source);
        // Cells with a code outside the game's range have no character in the cave alphabet, so
        // only those caves cannot be written as a source.
        const bool writable = CheckKind(kind) != CheckKind::BadCode;
        QCOMPARE(Window->SaveFile(source), writable);
        if (writable) {
            const std::string cells = FormatCells(Window->Document().Map);
            QVERIFY(Window->OpenFile(source));
            QCOMPARE(FormatCells(Window->Document().Map), cells);
        }
    }

    // Files too short or too big to hold a cave at all. Width 41 is over the 40 columns the
    // parser's messages give as the limit, and the last row lacks the final cell of the corridor.
    void unreadableFilesAreNotOpened_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("one byte") << QByteArray("\x07", 1);
        QTest::newRow("width 41") << QByteArray("\x29\x04", 2) + QByteArray(41 * 4, '\x02');
        QTest::newRow("one cell short") << LevelBytes(Cave(Corridor)).chopped(1);
    }

    // A failed open gives exactly one message and leaves the shown cave untouched. A missing file
    // fails as well.
    void unreadableFilesAreNotOpened() {
        QFETCH(QByteArray, bytes);
        const QString path = Scratch.filePath(QStringLiteral("SHORT.MAP"));
        WriteBytes(path, bytes);
        const std::string before = FormatCells(Window->Document().Map);
        QVERIFY(!Window->OpenFile(path));
        QCOMPARE(Told.size(), 1);
        QCOMPARE(FormatCells(Window->Document().Map), before);
        QVERIFY(!Window->OpenFile(Scratch.filePath(QStringLiteral("missing.MAP"))));
    }

    // Files that are not caves at all: refused at once with a message naming
    // them, never waited on or read whole, and the cave shown stays.
    void oddFilesAreRefusedAtOnce_data() {
        // The expected fault is TooLarge for the sparse files and LinkLoop for the self-link. The
        // FIFO, the link to a device and the folder all expect NotRegular.
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("fault");
        for (const char* name : {"fifo.MAP", "fifo.txt", "zero.MAP", "zero.txt", "loop.MAP",
                                 "sparse.MAP", "sparse.txt", "dir.MAP"})
            QTest::newRow(name) << QString::fromLatin1(name)
                                << int(QByteArray(name).startsWith("sparse") ? FileFault::TooLarge
                                       : QByteArray(name).startsWith("loop")
                                           ? FileFault::LinkLoop
                                           : FileFault::NotRegular);
    }

    // Each row first builds its odd file, then checks the refusal twice: once from ReadCaveFile
    // directly and once through the window.
    void oddFilesAreRefusedAtOnce() {
        QFETCH(QString, name);
        QFETCH(int, fault);
        const QString path = Scratch.filePath(QStringLiteral("odd/") + name);
        QDir().mkpath(Scratch.filePath(QStringLiteral("odd")));
        // Scratch is shared, so the entry left by an earlier run of this name is removed before it
        // is made again.
        QFile::remove(path);
        const QByteArray local = QFile::encodeName(path);
        if (name.startsWith(QLatin1String("fifo"))) QCOMPARE(mkfifo(local.constData(), 0600), 0);
        if (name.startsWith(QLatin1String("zero"))) QVERIFY(QFile::link("/dev/zero", path));
        // A link that points at itself, so resolving it never ends.
        if (name.startsWith(QLatin1String("loop"))) QVERIFY(QFile::link(path, path));
        if (name.startsWith(QLatin1String("dir"))) QVERIFY(QDir().mkpath(path));
        if (name.startsWith(QLatin1String("sparse"))) {
            QFile sparse(path);
            QVERIFY(sparse.open(QIODevice::WriteOnly));
            // Resizing to 1 << 30 = 1,073,741,824 bytes makes a gigabyte file without writing any
            // data.
            QVERIFY(sparse.resize(qint64(1) << 30));
        }
        OpenedCave read;
        const FileResult result = ReadCaveFile(path, read);
        QCOMPARE(int(result.Fault), int(CaveFault::File));
        QCOMPARE(int(result.Status.Fault), fault);

        const std::string before = FormatCells(Window->Document().Map);
        QVERIFY(!Window->OpenFile(path));
        QCOMPARE(Told.size(), 1);
        QVERIFY2(Told.front().contains(path), qPrintable(Told.front()));
        QCOMPARE(FormatCells(Window->Document().Map), before);
        // The window had no file open since init, and a refused open must not set one.
        QVERIFY(Window->FilePath().isEmpty());
    }

    // The tile sheet is read as the game reads it: the shipped one loads, one
    // cut short or a FIFO in its place is refused, not drawn black or waited on.
    void theTileSheetIsCheckedAsTheGameChecksIt() {
        // The shipped sheet must load at 360 × 240. Three bad sheets must fail and leave the image
        // null: the first half of its bytes, a FIFO, and a name that does not exist.
        const QString shipped = QStringLiteral(ROKKADU_SOURCE_DIR "/data/RKICONS.BMP");
        QImage image;
        QVERIFY(ReadGameBitmap(shipped, image));
        QCOMPARE(image.size(), QSize(360, 240));
        const QString cut = Scratch.filePath(QStringLiteral("CUT.BMP"));
        WriteBytes(cut, FileBytes(shipped).left(FileBytes(shipped).size() / 2));
        const QString fifo = Scratch.filePath(QStringLiteral("FIFO.BMP"));
        // Removed first because Scratch keeps files across test functions.
        QFile::remove(fifo);
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        for (const QString& bad : {cut, fifo, Scratch.filePath(QStringLiteral("NONE.BMP"))}) {
            QImage none;
            QVERIFY2(!ReadGameBitmap(bad, none), qPrintable(bad));
            QVERIFY(none.isNull());
        }
    }

    // Parser faults are said in the user's language with their line.
    void sourceFaultsNameTheirLine_data() {
        // Each row pairs a faulty source with the Czech message expected, counted by cave rows
        // where the fault lies in the cave.
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("said");
        // Cave rows are counted from the line after "cave:". "####" is row 1, "#PE#" row 2, and
        // "#*x#" with the unknown x is row 3.
        QTest::newRow("unknown cave character")
            << QByteArray("title: x\ncave:\n####\n#PE#\n#*x#\n####\n")
            << QStringLiteral("3. řádek jeskyně: neznámý znak jeskyně „x“");
        // Row 1 sets the width at 4, and row 2, "#PE*#", has 5 characters.
        QTest::newRow("ragged row") << QByteArray("cave:\n####\n#PE*#\n####\n")
                                    << QStringLiteral("2. řádek jeskyně: řádek jeskyně má 5 znaků");
        QTest::newRow("unknown step")
            << QByteArray("cave:\n####\n#PE#\n#*.#\n####\nsolution:\nRRq\n")
            << QStringLiteral("neznámý znak kroku „q“");
        QTest::newRow("unknown section")
            << QByteArray("level:\n") << QStringLiteral("řádek 1: neznámý oddíl „level“");
        QTest::newRow("no cave") << QByteArray("title: x\n") << QStringLiteral("chybí jeskyně");
        // 31 rows of 4 are one row over the 30 the message gives as the limit. Row 31 is the one
        // named.
        QByteArray tall("cave:\n");
        for (int row = 0; row < 31; ++row)
            tall += "####\n";
        QTest::newRow("31 rows") << tall
                                 << QStringLiteral(
                                        "31. řádek jeskyně: jeskyně je větší než 40 × 30");
    }

    // The faulty source must not open, and the single message must contain the expected text.
    void sourceFaultsNameTheirLine() {
        QFETCH(QByteArray, text);
        QFETCH(QString, said);
        const QString path = Scratch.filePath(QStringLiteral("faulty.txt"));
        WriteBytes(path, text);
        QVERIFY(!Window->OpenFile(path));
        QCOMPARE(Told.size(), 1);
        QVERIFY2(Told.front().contains(said), qPrintable(Told.front()));
    }

    // A save that cannot be finished leaves the old file as it was, leaves no
    // temporary file, says why, and the cave stays unsaved.
    void aFullDiskKeepsTheOldFile_data() {
        // Two ways to make a save fail half-way: a 64 KB tmpfs filled to the last byte, or a file
        // size limit. The second needs no root.
        QTest::addColumn<bool>("mount");
        QTest::newRow("a full tmpfs") << true;
        QTest::newRow("a write that fails") << false;
    }

    void aFullDiskKeepsTheOldFile() {
        QFETCH(bool, mount);
        const QString dir =
            Scratch.filePath(mount ? QStringLiteral("small") : QStringLiteral("fail"));
        QVERIFY(QDir().mkpath(dir));
        const QByteArray local = QFile::encodeName(dir);
        // Mounting needs root and a kernel that allows it. Otherwise the row is skipped.
        if (mount &&
            (geteuid() != 0 || ::mount("tmpfs", local.constData(), "tmpfs", 0, "size=64k") != 0))
            QSKIP("no tmpfs can be mounted here; the failing write covers it");
        // Its destructor unmounts on every way out of the function, including an early return from
        // a failed check.
        struct Unmount {
            QByteArray Dir;
            bool Mounted;
            ~Unmount() {
                if (Mounted) ::umount(Dir.constData());
            }
        } unmount{local, mount};

        // Writing past RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default. Ignoring it
        // makes the write fail with an error instead.
        const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit oldLimit{};
        Open(Cave(Corridor));
        // The same failure is tried on a source and on a level file.
        for (const QString& name : {QStringLiteral("chodba.txt"), QStringLiteral("LEVEL07.MAP")}) {
            const QString path = dir + QLatin1Char('/') + name;
            // A first save that succeeds gives the old bytes the failed save must not touch.
            QVERIFY(Window->SaveFile(path));
            const QByteArray old = FileBytes(path);
            // Flipping cell (4,3) between boulder and dirt changes the level file. The longer
            // title and 3000 notes make the source far larger.
            Window->FillRectangle(4, 3, 4, 3,
                                  CellAt(Window->Document().Map, 4, 3) == Boulder ? Dirt : Boulder);
            Window->SetTitleAndNotes("Dlouhý název", std::string(3000, 'n'));
            if (mount) {
                // Fill the file system to its last byte.
                QFile filler(dir + QStringLiteral("/filler"));
                QVERIFY(filler.open(QIODevice::Append));
                const QByteArray block(512, 'f');
                // Writes 512-byte blocks until a write or a flush fails, which is when the file
                // system is full.
                while (filler.write(block) == block.size() && filler.flush()) {
                }
            } else {
                // A file size limit below the new file's size fails the write half-way.
                QVERIFY(::getrlimit(RLIMIT_FSIZE, &oldLimit) == 0);
                rlimit small = oldLimit;
                // 16 bytes is below either new file. The level file alone is 2 + 28 = 30 bytes.
                small.rlim_cur = 16;
                QVERIFY(::setrlimit(RLIMIT_FSIZE, &small) == 0);
            }
            Told.clear();
            const bool saved = Window->SaveFile(path);
            // The limit is restored and the filler removed straight after the save, before any
            // check. The retry below then has room again.
            if (!mount) ::setrlimit(RLIMIT_FSIZE, &oldLimit);
            QFile::remove(dir + QStringLiteral("/filler"));
            QVERIFY(!saved);
            QCOMPARE(FileBytes(path), old);
            // Only the target file may remain: no temporary file from the failed save, and the
            // filler is gone.
            QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden).size(), 1);
            QCOMPARE(Told.size(), 1);
            // The message must give the cause (no space, or file too large) and must say the
            // original file is unchanged. It must also name the path.
            QVERIFY2(Told.front().contains(mount ? QStringLiteral("není místo")
                                                 : QStringLiteral("příliš velký")),
                     qPrintable(Told.front()));
            QVERIFY(Told.front().contains(QStringLiteral("Původní soubor zůstal beze změny")));
            QVERIFY(Told.front().contains(path));
            // A save that failed leaves the document modified and the undo stack not clean.
            QVERIFY2(Window->isWindowModified(), qPrintable(Window->windowTitle()));
            QVERIFY(!Window->Undo()->isClean());
            // Once there is room again the same save goes through.
            QVERIFY(Window->SaveFile(path));
            QVERIFY(FileBytes(path) != old);
            // Removed so the next round starts from an empty folder, which the count of one entry
            // relies on.
            QFile::remove(path);
        }
        std::signal(SIGXFSZ, oldSignal);
    }

    // A source holds the title line, each note line after "; " with an empty line as a bare ";",
    // the cave, and the solution.
    void sourcesKeepTitleNotesAndSolution() {
        Open(Cave(Corridor));
        Window->SetTitleAndNotes("Chodba", "first line\n\nthird line");
        Window->SetSolution("RRRR.");
        const QString path = Scratch.filePath(QStringLiteral("chodba.txt"));
        QVERIFY(Window->SaveFile(path));
        QCOMPARE(FileBytes(path), QByteArray("title: Chodba\n; first line\n;\n; third line\n"
                                             "cave:\n#######\n#P*..E#\n#.....#\n#######\n"
                                             "solution:\nRRRR.\n"));
        QVERIFY(Window->Proven());
        QVERIFY(Window->StatusText().contains(QStringLiteral("ověřeno")));
        // A different cave is shown first, so the reopen must bring back the title, notes and
        // solution from the file alone.
        Window->NewCave(10, 10);
        QVERIFY(Window->OpenFile(path));
        QCOMPARE(Window->Document().Notes, std::string("first line\n\nthird line"));
        QVERIFY(Window->Proven());
        // Three steps right from (2,2) reach (5,2), one short of the exit at (6,2). The four steps
        // of "RRRR." reach it.
        Window->SetSolution("RRR."); // ends before the exit
        QVERIFY(!Window->SolutionWins());
        QVERIFY(!Window->Proven());
    }

    // --- Checks ---

    void checksOnSmallCaves_data() {
        // Each cave is listed with the exact set of check kinds it must raise. Corridor raises
        // none.
        QTest::addColumn<QString>("cave");
        QTest::addColumn<QList<int>>("expected");
        auto kinds = [](std::initializer_list<CheckKind> list) {
            QList<int> out;
            for (CheckKind k : list)
                out << int(k);
            return out;
        };
        QTest::newRow("sound") << QString::fromLatin1(Corridor) << kinds({});
        QTest::newRow("open border") << "#######\n#P*..E.\n#.....#\n#######\n"
                                     << kinds({CheckKind::OpenBorder});
        QTest::newRow("no gems") << "#######\n#P...E#\n#.....#\n#######\n"
                                 << kinds({CheckKind::NoGems});
        QTest::newRow("boulder over a hole") << "#######\n#P*O.E#\n#.._..#\n#######\n"
                                             << kinds({CheckKind::NotSettled});
        // The boulder at (2,2) stands over the gap at (2,3) with the player at (2,4) below, so it
        // is not at rest and it falls on the player.
        QTest::newRow("boulder over the player")
            << "#######\n#O*..E#\n#_....#\n#P....#\n#######\n"
            << kinds({CheckKind::NotSettled, CheckKind::StillDeath});
        QTest::newRow("monster beside the player") << "########\n#P_M_*E#\n#......#\n########\n"
                                                   << kinds({CheckKind::StillDeath});
        QTest::newRow("two players") << "#######\n#P*.PE#\n#.....#\n#######\n"
                                     << kinds({CheckKind::PlayerCount});
        QTest::newRow("no exit") << "#######\n#P*...#\n#.....#\n#######\n"
                                 << kinds({CheckKind::ExitCount});
        // Three columns wide is refused for its size alone.
        QTest::newRow("too small") << "###\n#P#\n#*#\n#E#\n###\n" << kinds({CheckKind::BadSize});
        // 40 wide and 30 high. The player and the exit sit in the top border, so it is open. Rows
        // 2 to 29 hold 28 × 38 = 1064 gems.
        QString full = QStringLiteral("PE") + QString(38, QLatin1Char('#')) + QLatin1Char('\n');
        for (int row = 2; row <= 29; ++row)
            full += QLatin1Char('#') + QString(38, QLatin1Char('*')) + QStringLiteral("#\n");
        full += QString(40, QLatin1Char('#')) + QLatin1Char('\n');
        QTest::newRow("more objects than the pool")
            << full << kinds({CheckKind::OpenBorder, CheckKind::PoolOverflow});
    }

    // Found and expected kinds are sorted, so the comparison ignores the order of the checks.
    void checksOnSmallCaves() {
        QFETCH(QString, cave);
        QFETCH(QList<int>, expected);
        Open(Cave(cave.toLatin1().constData()));
        QList<int> found;
        for (const CheckItem& item : Window->Checks())
            found << int(item.Kind);
        std::sort(found.begin(), found.end());
        std::sort(expected.begin(), expected.end());
        QCOMPARE(found, expected);
        // Shown beside the cave, one line each, or one line saying all is well.
        QCOMPARE(Window->ChecksList()->count(), std::max<int>(1, int(expected.size())));
    }

    // Every edit and every undo must bring the check list up to date.
    void checksFollowEveryChange() {
        Open(Cave(Corridor));
        QVERIFY(Window->Checks().empty());
        Window->FillRectangle(3, 2, 3, 2, Dirt); // the only gem
        QCOMPARE(Kinds(Window->Checks()), std::set<CheckKind>{CheckKind::NoGems});
        Window->Undo()->undo();
        QVERIFY(Window->Checks().empty());
    }

    // --- Play ---

    void aPlayThatWinsKeepsItsSteps() {
        Open(Cave(Corridor));
        // PlayCave starts the play on a timer, and Stop halts it. From here only the explicit Tick
        // calls move the game.
        QVERIFY(Window->PlayCave());
        PlayView* play = Window->Play();
        QVERIFY(play != nullptr && play->Running());
        play->Stop(); // the test runs the ticks itself
        // The player looks at the cave for ten steps before the first move.
        for (int tick = 0; tick < IntroTicks + 40; ++tick)
            play->Tick();
        // A held arrow walks on by itself at the game's pace, as in the game.
        QTest::keyPress(play, Qt::Key_Right);
        for (int tick = 0; tick < 400 && !play->Finished(); ++tick)
            play->Tick();
        QTest::keyRelease(play, Qt::Key_Right);
        QVERIFY(play->Finished());
        // Answer is true, so the win's question is answered yes and the steps are kept.
        QVERIFY(play->Won());
        QCOMPARE(Asked.size(), 1);
        QVERIFY(Asked.front().contains(QStringLiteral("Vyhráno")));
        const std::string steps = play->Steps();
        QVERIFY2(steps.rfind("..........R", 0) == 0, steps.c_str());
        // The waits before the first move are not kept.
        QVERIFY(Window->SolutionWins());
        // The ten leading waits are dropped and a newline is added. "..........RRRR." would be
        // kept as "RRRR.\n".
        QCOMPARE(Window->Document().Solution, steps.substr(10) + "\n");
        // Undo forgets the kept solution like any other change.
        Window->Undo()->undo();
        QVERIFY(Window->Document().Solution.empty());
    }

    // After the wipe, P pauses the play and ticks add no step. The first push button found in the
    // play view resumes it, and Esc gives up.
    void pauseStopsThePlayAndEscGivesUp() {
        Open(Cave(Corridor));
        QVERIFY(Window->PlayCave());
        PlayView* play = Window->Play();
        play->Stop();
        for (int tick = 0; tick < IntroTicks; ++tick)
            play->Tick();
        QTest::keyClick(play, Qt::Key_P);
        QVERIFY(play->Paused());
        for (int tick = 0; tick < 20; ++tick)
            play->Tick();
        QVERIFY(play->Steps().empty());
        QTest::mouseClick(play->findChild<QPushButton*>(), Qt::LeftButton);
        QVERIFY(!play->Paused());

        QTest::keyClick(play, Qt::Key_Escape);
        for (int tick = 0; tick < 200 && !play->Finished(); ++tick)
            play->Tick();
        QVERIFY(play->Finished());
        QVERIFY(!play->Won());
        // Giving up is recorded as an 'X' step. A loss asks nothing and gives one message.
        QCOMPARE(play->Steps().front(), 'X');
        QVERIFY(Asked.isEmpty());
        QCOMPARE(Told.size(), 1);
        QVERIFY(Told.front().contains(QStringLiteral("Prohráno")));
    }

    void aCaveTooFullToPlayIsSaidAndTheEditorCarriesOn() {
        // Boulders everywhere but a gap over a monster, with the player and
        // the exit beside its blast: the second step fills the engine's pool.
        QString text;
        for (int row = 1; row <= 30; ++row) {
            for (int col = 1; col <= 40; ++col) {
                QChar c = col == 1 || row == 1 || col == 40 || row == 30 ? u'#' : u'O';
                if (col == 10 && row == 6) c = u'_';
                if (col == 10 && row == 7) c = u'M';
                if (col == 9 && row == 8) c = u'P';
                if (col == 11 && row == 8) c = u'E';
                text += c;
            }
            text += u'\n';
        }
        // The window must outlive the failed play with its cave unchanged: still 40 wide, the
        // monster still at (10,7).
        Open(Cave(text.toStdString().c_str()));
        QVERIFY(Window->PlayCave());
        PlayView* play = Window->Play();
        play->Stop();
        for (int tick = 0; tick < 200 && !play->Finished(); ++tick)
            play->Tick();
        QVERIFY(play->Finished());
        QVERIFY(!play->Won());
        QVERIFY2(Told.join(u'|').contains(QString::fromUtf8(CaveTooFullText)),
                 qPrintable(Told.join(u'|')));
        // The editor is still here with its cave as it was.
        QCOMPARE(Window->Document().Map.Width, 40);
        QCOMPARE(CellAt(Window->Document().Map, 10, 7), Monster);
    }

    void aCaveTheGameRefusesIsNotPlayed() {
        // A cave with no exit is refused before the play starts, with one message.
        Open(Cave("#######\n#P*...#\n#.....#\n#######\n"));
        QVERIFY(!Window->PlayCave());
        QCOMPARE(Told.size(), 1);
    }

    // A cave the level start takes, whose second step of standing still
    // leaves more gems than the engine can hold: the editor says so at every
    // door and carries on.
    void aCaveTooFullToPlayIsSaidAndNothingEnds() {
        QString text;
        for (int row = 1; row <= MaxHeight; ++row) {
            for (int col = 1; col <= MaxWidth; ++col) {
                const bool border = col == 1 || row == 1 || col == MaxWidth || row == MaxHeight;
                QChar c = QLatin1Char(border ? '#' : 'O');
                if (col == 10 && row == 6) c = QLatin1Char('_');
                if (col == 10 && row == 7) c = QLatin1Char('M');
                if (col == 9 && row == 8) c = QLatin1Char('P');
                if (col == 11 && row == 8) c = QLatin1Char('E');
                text += c;
            }
            text += QLatin1Char('\n');
        }
        const LevelMap full = Cave(text.toLatin1().constData());
        QVERIFY(CanPlay(full));

        // Re-opened with a stored solution: the checks say it.
        const QString path = Scratch.filePath(QStringLiteral("full.txt"));
        // Four waits as the stored solution are enough to make the check report TooFull and the
        // solution not win.
        WriteBytes(path, "title: Plno\ncave:\n" + text.toLatin1() + "solution:\n....\n");
        QVERIFY(Window->OpenFile(path));
        QVERIFY(Kinds(Window->Checks()).count(CheckKind::TooFull));
        QVERIFY(!Window->SolutionWins());

        // Played: said once, the play over, the editor and its cave still there.
        QVERIFY(Window->PlayCave());
        PlayView* play = Window->Play();
        play->Stop();
        for (int tick = 0; tick < 200 && !play->Finished(); ++tick)
            play->Tick();
        QVERIFY(play->Finished());
        QVERIFY(play->EndedTooFull());
        // Exactly one message, the too-full text, and no win or loss question.
        QCOMPARE(Told, QStringList{PlayView::TooFullText()});
        QVERIFY(Told.front().contains(QStringLiteral("příliš plná")));
        QVERIFY(Asked.isEmpty());
        QCOMPARE(Window->FilePath(), path);

        // Solved: the solver's window says it.
        QVERIFY(Window->SolveCave());
        // The solver runs in the background. The test polls for up to 60 seconds until it stops.
        QTRY_VERIFY_WITH_TIMEOUT(!Window->Solver()->Running(), 60000);
        QVERIFY(!Window->Solver()->Result().Found);
        QVERIFY2(Window->Solver()->StateText().contains(QStringLiteral("příliš plná")),
                 qPrintable(Window->Solver()->StateText()));
    }

    // --- Solve ---

    void theSolverFindsStepsThatAreKeptAndReplayed() {
        // Keep writes the found steps into the document as one undo step. Replay then plays them
        // to a win without asking to keep them again.
        Open(Cave(Corridor));
        QVERIFY(Window->SolveCave());
        SolvePanel* solver = Window->Solver();
        QTRY_VERIFY_WITH_TIMEOUT(!solver->Running(), 60000);
        QVERIFY(solver->Result().Found);
        QVERIFY(!solver->Result().Cancelled);
        QVERIFY(solver->KeepButton()->isEnabled());
        QTest::mouseClick(solver->KeepButton(), Qt::LeftButton);
        QVERIFY(Window->SolutionWins());
        QCOMPARE(Window->Undo()->count(), 1);

        QTest::mouseClick(solver->ReplayButton(), Qt::LeftButton);
        PlayView* play = Window->Play();
        QVERIFY(play->Running());
        play->Stop();
        for (int tick = 0; tick < 400 && !play->Finished(); ++tick)
            play->Tick();
        QVERIFY(play->Won());
        // The session also runs the step on the tick that finds the level over.
        QVERIFY(QString::fromStdString(play->Steps())
                    .startsWith(QString::fromStdString(solver->Result().Steps)));
        QVERIFY(Asked.isEmpty()); // a replay is not offered as a new solution
        // The single message a replayed win gives.
        QCOMPARE(Told, QStringList{QStringLiteral("Vyhráno!")});

        // Once the cave has changed, the steps found are not kept for it.
        Window->FillRectangle(4, 3, 4, 3, Boulder);
        const std::string kept = Window->Document().Solution;
        QTest::mouseClick(solver->KeepButton(), Qt::LeftButton);
        QCOMPARE(Told.size(), 2);
        QCOMPARE(Window->Document().Solution, kept);
    }

    void aCaveWithoutAWayIsSaidInWords() {
        // A wall in column 5 on both open rows cuts the player off from the exit.
        Open(Cave("#######\n#P*.#E#\n#...#.#\n#######\n"));
        QVERIFY(Window->SolveCave());
        QTRY_VERIFY_WITH_TIMEOUT(!Window->Solver()->Running(), 60000);
        QVERIFY(!Window->Solver()->Result().Found);
        QCOMPARE(Window->Solver()->StateText(),
                 QStringLiteral("Řešení nenalezeno: žádná cesta s těmito kroky nevede k cíli."));
    }

    void theSolverCanBeCancelled() {
        // A large open cave whose exit is walled in: no search ends on its own soon.
        QString text = QString(40, QLatin1Char('#')) + QLatin1Char('\n');
        for (int row = 2; row <= 29; ++row)
            text += QLatin1Char('#') + QString(38, QLatin1Char(row % 3 ? '.' : '*')) +
                    QStringLiteral("#\n");
        text += QString(40, QLatin1Char('#')) + QLatin1Char('\n');
        // Offset 41 + 1 is row 2, column 2, where the player goes.
        text[41 + 1] = QLatin1Char('P');
        // Offset 41 × 27 + 36 is row 28, column 37, just above the exit.
        text[41 * 27 + 36] = QLatin1Char('#');
        // The exit at row 29, column 37. Walls go at columns 36 and 38 beside it, and the border
        // lies below, so no way reaches it.
        text[41 * 28 + 36] = QLatin1Char('E');
        text[41 * 28 + 35] = QLatin1Char('#');
        text[41 * 28 + 37] = QLatin1Char('#');
        Open(Cave(text.toLatin1().constData()));
        SolveOptions options = EditorWindow::DefaultSolveOptions();
        // The node limit is raised so the search cannot end on it before Cancel is pressed.
        options.MaxNodes = 200000000;
        QVERIFY(Window->SolveCave(options));
        SolvePanel* solver = Window->Solver();
        QVERIFY(solver->Running());
        QTest::mouseClick(solver->CancelButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!solver->Running(), 20000);
        QVERIFY(solver->Result().Cancelled);
        // A cancelled search has nothing to keep, so Keep stays disabled.
        QVERIFY(!solver->KeepButton()->isEnabled());
    }

    // --- The player's game directory ---

    void saveAsLevelInMyGame() {
        // The game directory is worked out from XDG_DATA_HOME, which points into Scratch at a path
        // that does not exist yet.
        Open(Cave(Corridor));
        // A fresh player: not even the data home is there yet.
        const QString home = Scratch.filePath(QStringLiteral("fresh/.local/share"));
        const QString game = home + QStringLiteral("/rokkadu/GAME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(home));
        QCOMPARE(PlayerGameDirectory(), game);

        QCOMPARE(LevelSlotIn(game, 3, {}), LevelSlot::Free);
        QVERIFY2(Window->SaveAsGameLevel(game, 3), qPrintable(Told.join(QLatin1Char('\n'))));
        // Masking with 0x0777 keeps the user, group and other bits of the Qt flags. The folder
        // must be rwx for the user only.
        QCOMPARE(QFileInfo(home + QStringLiteral("/rokkadu")).permissions() & 0x0777,
                 QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
        QCOMPARE(FileBytes(game + QStringLiteral("/LEVEL03.MAP")), LevelBytes(Cave(Corridor)));
        QVERIFY(Asked.isEmpty());

        // An installed level, linked by the launcher: the link is replaced by
        // the player's own file and the installed one stays as it was.
        const QString installedDir = InstalledGameDirectory();
        const QString installed = installedDir + QStringLiteral("/LEVEL05.MAP");
        const QByteArray shipped = FileBytes(installed);
        QVERIFY(!shipped.isEmpty());
        // The slot is a link to the installed level, which counts as Installed.
        QVERIFY(QFile::link(installed, game + QStringLiteral("/LEVEL05.MAP")));
        QCOMPARE(LevelSlotIn(game, 5, installedDir), LevelSlot::Installed);
        QVERIFY(
            DescribeGameLevel(game, 5, installedDir).contains(QStringLiteral("dodaný se hrou")));
        QVERIFY(Window->SaveAsGameLevel(game, 5));
        QVERIFY(Asked.isEmpty());
        // The save puts a regular file where the link was, without a question. The installed file
        // keeps its bytes.
        QVERIFY(!QFileInfo(game + QStringLiteral("/LEVEL05.MAP")).isSymLink());
        QCOMPARE(FileBytes(installed), shipped);
        QCOMPARE(LevelSlotIn(game, 5, installedDir), LevelSlot::PlayersOwn);

        // A level of the player's own kept elsewhere and linked in is named
        // as what it is, asked about, and the file it leads to stays.
        const QString mine = Scratch.filePath(QStringLiteral("mine.MAP"));
        const QByteArray own = LevelBytes(Cave("####\n#PE#\n#*.#\n####\n"));
        WriteBytes(mine, own);
        // A link to the player's own file outside the folder counts as LinkedOwn. It is described
        // with its target and not as shipped.
        QVERIFY(QFile::link(mine, game + QStringLiteral("/LEVEL06.MAP")));
        QCOMPARE(LevelSlotIn(game, 6, installedDir), LevelSlot::LinkedOwn);
        const QString said = DescribeGameLevel(game, 6, installedDir);
        QVERIFY2(said.contains(QStringLiteral("vlastní")) && said.contains(mine) &&
                     !said.contains(QStringLiteral("dodaný")),
                 qPrintable(said));
        QVERIFY(Window->SaveAsGameLevel(game, 6));
        QCOMPARE(Asked.size(), 1);
        // The question is asked once, and the file the link led to keeps its bytes.
        QCOMPARE(FileBytes(mine), own);
        Asked.clear();

        // The player's own file: asked first, kept on no.
        Window->FillRectangle(4, 3, 4, 3, Boulder);
        // The player's own LEVEL05 is now in place. With "no" the save is refused after one
        // question and the file still holds Corridor.
        Answer = false;
        QVERIFY(!Window->SaveAsGameLevel(game, 5));
        QCOMPARE(Asked.size(), 1);
        QCOMPARE(FileBytes(game + QStringLiteral("/LEVEL05.MAP")), LevelBytes(Cave(Corridor)));
        Answer = true;
        QVERIFY(Window->SaveAsGameLevel(game, 5));
        QCOMPARE(FileBytes(game + QStringLiteral("/LEVEL05.MAP")),
                 LevelBytes(Window->Document().Map));
        LevelMap loaded;
        QCOMPARE(int(LoadLevelMap(
                     QFile::encodeName(game + QStringLiteral("/LEVEL05.MAP")).constData(), loaded)),
                 0);
        // Exactly the three levels 03, 05 and 06, hidden and system entries counted too, so the
        // saves leave no temporary files.
        QCOMPARE(QDir(game).entryList(QDir::Hidden | QDir::Files | QDir::System).size(), 3);
        // Unset so later tests get the default game directory again.
        qunsetenv("XDG_DATA_HOME");
    }

    void zoomAndRecentFilesAreRemembered() {
        Open(Cave(Corridor));
        const QString path = Scratch.filePath(QStringLiteral("LEVEL42.MAP"));
        QVERIFY(Window->SaveFile(path));
        // Ctrl+minus lowers the zoom to 1. The new window below must start at that zoom and list
        // the saved file first among the recent files.
        QTest::keyClick(Window.get(), Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(Window->View()->Zoom(), 1);
        // The first window is destroyed before the second is built. Window is left empty, so
        // cleanup has nothing to destroy.
        Window.reset();
        EditorWindow again(Sheet);
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        QCOMPARE(again.View()->Zoom(), 1);
        QCOMPARE(QSettings().value(QStringLiteral("recent")).toStringList().value(0),
                 QFileInfo(path).absoluteFilePath());
        QTest::keyClick(&again, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(again.View()->Zoom(), 2);
        // Ctrl with the wheel zooms too; the wheel alone leaves the zoom be.
        const QPoint at = again.View()->CellCentre(2, 2);
        for (Qt::KeyboardModifiers modifiers :
             {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::KeyboardModifiers()}) {
            // Each event turns the wheel one notch up. The Ctrl one raises the zoom from 2 to 3,
            // and the plain one must leave it at 3.
            QWheelEvent wheel(at, again.View()->mapToGlobal(at), QPoint(), QPoint(0, 120),
                              Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
            QApplication::sendEvent(again.View(), &wheel);
        }
        QCOMPARE(again.View()->Zoom(), 3);
        QCOMPARE(QSettings().value(QStringLiteral("zoom")).toInt(), 3);
    }

    void aWholeLargeCaveFitsTheWindow() {
        // 40 × 30 with the player at offset 42, row 2 column 2, and the exit at offset 43 beside
        // it.
        QString text = QString(40, QLatin1Char('#')) + QLatin1Char('\n');
        for (int row = 2; row <= 29; ++row)
            text += QLatin1Char('#') + QString(38, QLatin1Char('.')) + QStringLiteral("#\n");
        text += QString(40, QLatin1Char('#')) + QLatin1Char('\n');
        text[42] = QLatin1Char('P');
        text[43] = QLatin1Char('E');
        Open(Cave(text.toLatin1().constData()));
        // At 24 pixels a cell the cave would be 40 × 24 = 960 wide, more than the 900 of the
        // window.
        Window->resize(900, 650); // smaller than the cave at the smallest whole zoom
        QApplication::processEvents();
        // Events are processed before and after so the scroll area's viewport has its final size
        // when it is measured.
        Window->FitCave();
        QApplication::processEvents();
        const auto* scroll = static_cast<QScrollArea*>(Window->centralWidget());
        QVERIFY(Window->View()->width() <= scroll->viewport()->width());
        QVERIFY(Window->View()->height() <= scroll->viewport()->height());
        QVERIFY(Window->View()->CellPixels() < 24);
        QVERIFY(Window->View()->CellPixels() >= CaveView::MinCellPixels);
    }

    // --- Its face ---

    void anyOtherLocaleGetsTheEnglishTexts() {
        // Loads the English translation built with the editor and installs it before the window is
        // made, so the window's texts come out in English.
        QTranslator english;
        QVERIFY(english.load(QStringLiteral("rokkadu-editor_en"),
                             QStringLiteral(ROKKADU_BINARY_DIR "/translations")));
        QCoreApplication::installTranslator(&english);
        EditorWindow window(Sheet);
        QCOMPARE(window.menuBar()->actions().front()->text(), QStringLiteral("&File"));
        // The fields given are the player-count check, marked as an error, with the count of 2 in
        // its fifth place.
        QCOMPARE(CheckText({CheckKind::PlayerCount, true, 0, 0, 2, 0}),
                 QStringLiteral("There are 2 miners; there must be exactly one."));
        // The solver's and the parser's reasons, and the file faults, in English too.
        SolveResult none;
        none.Reason = SolveFailure::NoWay;
        QCOMPARE(SolverReason(none), QStringLiteral("no way with these steps reaches the goal"));
        QCOMPARE(DescribeSourceError({SourceFaultKind::BadCaveChar, {}, 4, 'x', 0}),
                 QStringLiteral("cave row 4: unknown cave character \u201cx\u201d"));
        FileResult full;
        full.Fault = CaveFault::File;
        full.Status = {FileFault::NoSpace, ENOSPC};
        full.Writing = true;
        QCOMPARE(DescribeFileResult(full, QStringLiteral("a.txt")),
                 QStringLiteral("Cannot save a.txt: no space left on the disk. "
                                "The old file is unchanged."));
        QCOMPARE(PlayView::TooFullText(),
                 QStringLiteral("The cave is too full to play: more things move in it than the "
                                "game can hold."));
        QVERIFY(window.StatusText().contains(QStringLiteral("gems 0, boulders 0")));
        // Removed so the tests that follow see the Czech texts again.
        QCoreApplication::removeTranslator(&english);
    }

    void aCaveTheGameRefusesIsNotHandedToIt() {
        // Two players: the game would refuse the cave, so nothing is written and the folder gets
        // no LEVEL01.MAP.
        Open(Cave("#######\n#P*.P.#\n#.....#\n#######\n"));
        const QString game = Scratch.filePath(QStringLiteral("refused/GAME"));
        QVERIFY(!Window->SaveAsGameLevel(game, 1));
        QVERIFY(!QFileInfo::exists(game + QStringLiteral("/LEVEL01.MAP")));
    }
};

// Makes main, which creates the QApplication the windows need and runs the private slots in order.
// The included .moc file supplies the Q_OBJECT code for a class declared in a .cpp file.
QTEST_MAIN(EditorTest)
#include "EditorTest.moc"
