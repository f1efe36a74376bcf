// The window with real keys and clicks, in a game directory of small files.
#include "ShellFixture.h"
#include "Unit1.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace rk {
namespace {

const QString MenuTitle = QStringLiteral("Volba hráče");
const QString PauseTitle = QStringLiteral("Pauza");
const QString WindowHint = QStringLiteral("Klikni nebo stiskni klávesu pro menu");
const QString StartHint = QStringLiteral("Spustit hru");
const QString ResumeHint = QStringLiteral("Pokračovat ve hře");

// A cave whose player stands beside the open exit (no gems to collect).
const std::initializer_list<const char*> ExitBeside = {"####", "#PE#", "#__#", "####"};

class Window : public ::testing::Test {
protected:
    void SetUp() override {
        test::Boxes().clear();
        SetBoxHandler(test::RecordBox);
        Dir.WriteBitmaps();
    }

    void TearDown() override {
        Form.reset();
        SetBoxHandler(nullptr);
    }

    // Creates and shows the window. Its timer is slowed to an hour, so that
    // no tick comes by itself: the test drives every tick.
    TForm1& Start() {
        Form = std::make_unique<TForm1>(1.0, nullptr, Dir.Game());
        StartInterval = Form->Timer1->interval();
        Form->Timer1->setInterval(3600 * 1000);
        Form->show();
        Form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(Form.get()));
        return *Form;
    }

    void Tick(int count = 1) {
        for (int i = 0; i < count; ++i)
            Form->Timer1Timer();
    }

    // Ticks through the end of the level and the outro up to the title
    // tick, the one tick that stops the timer.
    void PlayToTitle() {
        for (int i = 0; i < 1000 && Form->Timer1->isActive(); ++i)
            Tick();
        ASSERT_FALSE(Form->Timer1->isActive());
    }
    // What the window shows at (x, y) of the game's picture.
    QRgb Shown(int x, int y) const { return Form->grab().toImage().pixel(x, y); }

    // A key pressed and released where the keyboard focus is.
    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(static_cast<QWidget*>(nullptr), key, modifiers);
    }
    // Typed into the focused control, character by character.
    static void Type(const char* text) {
        for (const QChar c : QString::fromUtf8(text)) {
            if (c.unicode() < 0x80) {
                QTest::keyClick(static_cast<QWidget*>(nullptr), c.toLatin1());
                continue;
            }
            // Letters beyond ASCII come as text without a key code of their own.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(QApplication::focusWidget(), &press);
        }
    }
    // Empties the focused profile box as the player would.
    static void Clear() {
        Key(Qt::Key_A, Qt::ControlModifier);
        Key(Qt::Key_Backspace);
    }
    // A click on the window where the player would click: on the panel it
    // reaches the panel, elsewhere the window.
    void Click(int x, int y) {
        QTest::mouseClick(Form->windowHandle(), Qt::LeftButton, {}, QPoint(x, y));
    }

    QStringList Items() const {
        QStringList items;
        for (int i = 0; i < Form->ComboBox1->count(); ++i)
            items.append(Form->ComboBox1->itemText(i));
        return items;
    }
    QString BoxText() const { return Form->ComboBox1->currentText(); }
    QPoint PanelAt() const { return Form->Panel1->pos(); }
    bool PanelShown() const { return Form->Panel1->isVisible(); }
    QByteArray ListFile() const { return Dir.ReadBytes(QStringLiteral("RKPLAYER.LST")); }

    // Title tick, menu by a key, the name typed, Play clicked.
    void StartLevelAs(const char* name) {
        Tick();
        Key(Qt::Key_Space);
        Type(name);
        QTest::mouseClick(Form->BitBtn1, Qt::LeftButton);
    }

    test::GameDir Dir;
    std::unique_ptr<TForm1> Form;
    int StartInterval = 0;
};

std::uint32_t Rgb(std::uint32_t colour) {
    return 0xff000000u | colour;
}

TEST_F(Window, StartsAtTheTitleWithTheSortedList) {
    Dir.WritePicture(QStringLiteral("RKPICT.BMP"), 400, 100, test::TitleColour); // cut and extended
    Dir.WriteBytes(QStringLiteral("RKPLAYER.LST"), "Jan (level 03)\r\nEva (level 01)\r\n");
    TForm1& form = Start();

    EXPECT_EQ(StartInterval, TickMilliseconds);
    EXPECT_EQ(form.Timer1->timerType(), Qt::PreciseTimer);
    EXPECT_TRUE(form.Timer1->isActive());
    EXPECT_EQ(form.size(), QSize(ClientWidth, ClientHeight));
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Rokkadu"));
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Items(),
              QStringList({QStringLiteral("Eva (level 01)"), QStringLiteral("Jan (level 03)")}));
    EXPECT_EQ(BoxText(), QString());
    EXPECT_FALSE(form.BitBtn1->isEnabled());
    EXPECT_FALSE(form.BitBtn3->isEnabled());
    EXPECT_TRUE(form.BitBtn2->isEnabled());

    // The title picture is cut at the right and extended with black below.
    const QImage shown = form.grab().toImage();
    EXPECT_EQ(shown.pixel(0, 0), Rgb(test::TitleColour));
    EXPECT_EQ(shown.pixel(359, 99), Rgb(test::TitleColour));
    EXPECT_EQ(shown.pixel(0, 100), Rgb(0));
    EXPECT_EQ(shown.pixel(359, 239), Rgb(0));

    Tick(); // the title tick: once, then the timer rests
    EXPECT_FALSE(form.Timer1->isActive());
    EXPECT_EQ(form.toolTip(), WindowHint);
    EXPECT_TRUE(test::Boxes().empty());
}

TEST_F(Window, AnyKeyAtTheTitleOpensTheCentredMenu) {
    for (Qt::Key key : {Qt::Key_Q, Qt::Key_Shift, Qt::Key_F5, Qt::Key_Escape, Qt::Key_Space}) {
        SCOPED_TRACE(key);
        TForm1& form = Start();
        Tick();
        Key(key);
        EXPECT_TRUE(PanelShown());
        EXPECT_EQ(PanelAt(), QPoint(101, 73));
        EXPECT_EQ(form.Label1->text(), MenuTitle);
        EXPECT_EQ(form.BitBtn1->toolTip(), StartHint);
        EXPECT_EQ(form.toolTip(), QString());
        EXPECT_EQ(QApplication::focusWidget(), form.ComboBox1);
        // With the panel up, keys belong to its controls.
        Key(Qt::Key_X);
        EXPECT_EQ(BoxText(), QStringLiteral("x"));
        EXPECT_EQ(PanelAt(), QPoint(101, 73));
    }
}

TEST_F(Window, ClicksAtTheTitleOpenAndMoveTheMenu) {
    TForm1& form = Start();
    Tick();
    Click(10, 10); // kept inside the client area
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(PanelAt(), QPoint(0, 0));
    EXPECT_EQ(form.Label1->text(), MenuTitle);
    EXPECT_EQ(QApplication::focusWidget(), form.ComboBox1);
    Type("Eva");
    struct Case {
        QPoint ClickAt;
        QPoint PanelAt;
    };
    const Case cases[] = {
        {{350, 230}, {203, 147}}, // beside the panel: it moves there
        {{180, 120}, {102, 74}},
        {{150, 100}, {102, 74}}, // on the panel: the window never sees it
    };
    for (const Case& c : cases) {
        Click(c.ClickAt.x(), c.ClickAt.y());
        EXPECT_EQ(PanelAt(), c.PanelAt) << c.ClickAt.x() << "," << c.ClickAt.y();
    }
    // Nothing else changed: the typed name and the focus are where they were.
    EXPECT_EQ(BoxText(), QStringLiteral("Eva"));
    EXPECT_EQ(QApplication::focusWidget(), form.ComboBox1);
    EXPECT_FALSE(form.Timer1->isActive());
}

TEST_F(Window, TypingInTheProfileBox) {
    Dir.WriteBytes(QStringLiteral("RKPLAYER.LST"), "Jan (level 03)\r\n\r\n");
    TForm1& form = Start();
    Tick();
    Key(Qt::Key_Space);
    struct Case {
        const char* Typed;
        const char* Shown;
        bool Play;
        bool Delete;
    };
    const Case cases[] = {
        // A typed name stays as typed, whatever its last characters.
        {"5", "5", true, false},
        {"Ab12c", "Ab12c", true, false},
        {"Eva123", "Eva123", true, false},
        {"jan", "jan", true, false}, // case counts: no stored profile
        {"Jan", "Jan (level 03)", true, true},
        {"abcdefghijkl", "abcdefghij", true, false}, // ten characters at most
        {"Šárka", "Šárka", true, false},
    };
    for (const Case& c : cases) {
        Clear();
        EXPECT_EQ(BoxText(), QString());
        EXPECT_FALSE(form.BitBtn1->isEnabled());
        Type(c.Typed);
        EXPECT_EQ(BoxText(), QString::fromUtf8(c.Shown)) << c.Typed;
        EXPECT_EQ(form.BitBtn1->isEnabled(), c.Play) << c.Typed;
        EXPECT_EQ(form.BitBtn3->isEnabled(), c.Delete) << c.Typed;
    }
    // A whole entry is longer than the limit and can still be shortened,
    // into a bare name, cut to the ten characters a name may have.
    Clear();
    Type("Jan");
    Key(Qt::Key_Backspace);
    EXPECT_EQ(BoxText(), QStringLiteral("Jan (level"));
    EXPECT_FALSE(form.BitBtn3->isEnabled());
    // Picking the empty line of the file empties the box and both buttons.
    Clear();
    Type("Jan");
    ASSERT_EQ(Items().indexOf(QString()), 0);
    Key(Qt::Key_Up);
    EXPECT_EQ(BoxText(), QString());
    EXPECT_FALSE(form.BitBtn1->isEnabled());
    EXPECT_FALSE(form.BitBtn3->isEnabled());
}

TEST_F(Window, TypingStaysWithinTenCharactersAfterAWholeEntryShows) {
    Dir.WriteBytes(QStringLiteral("RKPLAYER.LST"), "Eva (level 05)\r\nJan (level 03)\r\n");
    TForm1& form = Start();
    Tick();
    Key(Qt::Key_Space);
    struct Case {
        const char* Name;
        void (*Show)(); // how the whole entry comes into the box
    };
    const Case cases[] = {
        {"completed while typing", [] { Type("Jan"); }},
        {"picked from the list", [] { Key(Qt::Key_Down); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Clear();
        c.Show();
        const QString entry = BoxText();
        ASSERT_TRUE(entry.endsWith(QStringLiteral(")"))) << entry.toStdString();
        Type("z");
        EXPECT_EQ(BoxText(), entry) << "no character is added to a long text";
        // Replacing part of it is typing too; the whole of it may be replaced.
        Key(Qt::Key_Left, Qt::ShiftModifier);
        Type("q");
        EXPECT_EQ(BoxText(), entry);
        Key(Qt::Key_A, Qt::ControlModifier);
        Type("Ola");
        EXPECT_EQ(BoxText(), QStringLiteral("Ola"));
        EXPECT_FALSE(form.BitBtn3->isEnabled());
    }
    // Enter after a stray key still plays the shown profile's level.
    Clear();
    Type("Jan");
    Type("x");
    Key(Qt::Key_Return);
    ASSERT_EQ(test::Boxes().size(), 1u);
    EXPECT_EQ(test::Boxes()[0].Text, QStringLiteral("Cannot open map file LEVEL03.MAP"));
    EXPECT_EQ(Items(),
              QStringList({QStringLiteral("Eva (level 05)"), QStringLiteral("Jan (level 03)")}));
}

TEST_F(Window, DeletingTheShownProfile) {
    Dir.WriteBytes(QStringLiteral("RKPLAYER.LST"), "Eva (level 01)\r\nJan (level 03)\r\n");
    TForm1& form = Start();
    Tick();
    Key(Qt::Key_Space);
    Type("Jan");
    QTest::mouseClick(form.BitBtn3, Qt::LeftButton);
    EXPECT_EQ(Items(), QStringList{QStringLiteral("Eva (level 01)")});
    EXPECT_EQ(ListFile(), QByteArray("Eva (level 01)\r\n"));
    EXPECT_EQ(BoxText(), QString());
    EXPECT_FALSE(form.BitBtn1->isEnabled());
    EXPECT_FALSE(form.BitBtn3->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), form.ComboBox1);
}

TEST_F(Window, ANewProfileWithoutItsLevelFileStaysAtTheTitle) {
    Dir.WriteBytes(QStringLiteral("RKPLAYER.LST"), "Jan (level 03)\r\n");
    TForm1& form = Start();
    Tick();
    Key(Qt::Key_Space);
    Type("Novák");
    Key(Qt::Key_Return); // Enter in the panel presses Play
    ASSERT_EQ(test::Boxes().size(), 1u);
    EXPECT_EQ(test::Boxes()[0].Kind, BoxKind::Warning);
    EXPECT_EQ(test::Boxes()[0].Text, QStringLiteral("Cannot open map file LEVEL01.MAP"));
    EXPECT_FALSE(form.Timer1->isActive());
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(QApplication::focusWidget(), &form);
    // The profile was stored before the level was looked for.
    EXPECT_EQ(BoxText(), QStringLiteral("Novák (level 01)"));
    EXPECT_TRUE(form.BitBtn3->isEnabled());
    EXPECT_EQ(ListFile(), QByteArray("Jan (level 03)\r\nNov\xc3\xa1k (level 01)\r\n"));
    // The next key opens the menu again.
    Key(Qt::Key_Q);
    EXPECT_TRUE(PanelShown());
    // Case counts: jan becomes a profile of its own beside Jan.
    Clear();
    Type("jan");
    Key(Qt::Key_Return);
    EXPECT_EQ(Items(),
              QStringList({QStringLiteral("jan (level 01)"), QStringLiteral("Jan (level 03)"),
                           QStringLiteral("Novák (level 01)")}));
}

TEST_F(Window, AReadErrorEndsOnlyTheHandler) {
    // A regular file that opens and cannot be read.
    QFile::link(QStringLiteral("/proc/self/mem"), Dir.Path(QStringLiteral("LEVEL01.MAP")));
    TForm1& form = Start();
    StartLevelAs("Eva");
    ASSERT_EQ(test::Boxes().size(), 1u);
    EXPECT_EQ(test::Boxes()[0].Kind, BoxKind::Error);
    EXPECT_FALSE(form.Timer1->isActive());
    EXPECT_TRUE(PanelShown()) << "the handler ended before it hid the panel";
    // The window goes on working.
    Click(300, 200);
    EXPECT_EQ(PanelAt(), QPoint(203, 147));
}

TEST_F(Window, AWholeLevelFromPlayToTheNextLevel) {
    Dir.WriteLevel(QStringLiteral("LEVEL01.MAP"), ExitBeside);
    Dir.WriteLevel(QStringLiteral("LEVEL02.MAP"), ExitBeside);
    TForm1& form = Start();
    Tick();
    Click(300, 200);
    Type("Eva");
    QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
    EXPECT_TRUE(form.Timer1->isActive());
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(QApplication::focusWidget(), &form);
    EXPECT_EQ(Items(), QStringList{QStringLiteral("Eva (level 01)")});
    Tick(15);
    EXPECT_EQ(Shown(12, 12), Rgb(test::SheetColour)) << "the cave, drawn from the tile images";

    Tick(); // phase 1
    Key(Qt::Key_Right);
    // P pauses with the command kept.
    Key(Qt::Key_P);
    EXPECT_FALSE(form.Timer1->isActive());
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(PanelAt(), QPoint(101, 73));
    EXPECT_EQ(form.Label1->text(), PauseTitle);
    EXPECT_EQ(form.BitBtn1->toolTip(), ResumeHint);
    EXPECT_FALSE(form.ComboBox1->isEnabled());
    EXPECT_FALSE(form.BitBtn3->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), form.BitBtn1);
    Key(Qt::Key_Escape); // goes to the panel, not to the game
    for (Qt::Key arrow : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up})
        Key(arrow); // the focus stays on Play: Enter still resumes
    EXPECT_EQ(QApplication::focusWidget(), form.BitBtn1);
    Click(10, 10); // moves the panel, stays paused
    EXPECT_EQ(PanelAt(), QPoint(0, 0));
    EXPECT_FALSE(form.Timer1->isActive());

    Key(Qt::Key_Return); // Play resumes where the level stopped
    EXPECT_TRUE(form.Timer1->isActive());
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(form.ComboBox1->isEnabled());
    EXPECT_TRUE(form.BitBtn3->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), &form);

    // The kept command walks the player out: the level is won. The menu opens
    // where it was left, ready for the next level, though the level had been
    // paused: Enter starts the next one.
    PlayToTitle();
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(PanelAt(), QPoint(0, 0));
    EXPECT_EQ(form.Label1->text(), MenuTitle);
    EXPECT_EQ(form.BitBtn1->toolTip(), StartHint);
    EXPECT_TRUE(form.ComboBox1->isEnabled());
    EXPECT_TRUE(form.BitBtn1->isEnabled());
    EXPECT_TRUE(form.BitBtn3->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), form.BitBtn1);
    EXPECT_EQ(BoxText(), QStringLiteral("Eva (level 02)"));
    EXPECT_EQ(Items(), QStringList{QStringLiteral("Eva (level 02)")});
    EXPECT_EQ(ListFile(), QByteArray("Eva (level 02)\r\n"));
    EXPECT_EQ(form.toolTip(), QString());
    EXPECT_EQ(Shown(300, 200), Rgb(test::TitleColour)) << "the outro ends on the title picture";
    EXPECT_TRUE(test::Boxes().empty());

    Key(Qt::Key_Return);
    EXPECT_TRUE(form.Timer1->isActive());
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(test::Boxes().empty());
}

// Caves whose end tells how far the player walked: the exit `cells` to the
// right of the start, and nothing else in the way.
void WriteCorridor(const test::GameDir& dir, int cells) {
    const std::string row = "#P" + std::string(static_cast<std::size_t>(cells - 1), '_') + "E#";
    const std::string border(row.size(), '#');
    const std::string below = "#" + std::string(row.size() - 2, '=') + "#";
    dir.WriteLevel(QStringLiteral("LEVEL01.MAP"),
                   {border.c_str(), row.c_str(), below.c_str(), border.c_str()});
}

class HeldKeys : public Window {
protected:
    // Starts level 1 and ticks through the intro: the next tick is phase 1.
    void Begin() {
        Start();
        StartLevelAs("Eva");
        Tick(15);
    }
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyPress(static_cast<QWidget*>(nullptr), key, modifiers);
    }
    static void Release(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyRelease(static_cast<QWidget*>(nullptr), key, modifiers);
    }
    // Gives up and plays to the title: true when the level had been won.
    bool Won() {
        Key(Qt::Key_Escape);
        PlayToTitle();
        return ListFile() == QByteArray("Eva (level 02)\r\n");
    }
};

TEST_F(HeldKeys, AKeyLetGoStopsAfterTheMoveUnderWay) {
    WriteCorridor(Dir, 4);
    Begin();
    Press(Qt::Key_Right);
    Tick(4 * 3 + 2); // three steps, and half of the time to the fourth
    Release(Qt::Key_Right);
    Tick(4 * 4);
    EXPECT_FALSE(Won()) << "one cell short of the exit, and stopped there";
    // And exactly one cell short: a tap walks out.
    Key(Qt::Key_Space);
    Key(Qt::Key_Return); // the box still shows Eva's entry
    Tick(15);
    Press(Qt::Key_Right);
    Tick(4 * 3 + 2);
    Release(Qt::Key_Right);
    Tick(4 * 2);
    Key(Qt::Key_Right);
    Tick(4 * 3);
    PlayToTitle();
    EXPECT_EQ(ListFile(), QByteArray("Eva (level 02)\r\n"));
}

TEST_F(HeldKeys, ADesktopRepeatAfterTheReleaseIsNoPress) {
    WriteCorridor(Dir, 4);
    Begin();
    Press(Qt::Key_Right);
    Tick(2);
    Release(Qt::Key_Right);
    // The desktop's repeat of the key comes late, after its release.
    QKeyEvent late(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(Form.get(), &late);
    Tick(4 * 4);
    EXPECT_FALSE(Won()) << "one step only";
}

TEST_F(HeldKeys, ShiftHeldTakesWithoutMovingAndLetGoWalks) {
    WriteCorridor(Dir, 2);
    Begin();
    Press(Qt::Key_Shift, Qt::ShiftModifier);
    Press(Qt::Key_Right, Qt::ShiftModifier);
    Tick(4 * 3); // with Shift the miner stays where he is
    Release(Qt::Key_Shift, Qt::ShiftModifier);
    Tick(4 * 2);
    EXPECT_TRUE(Won()) << "Shift up: the held arrow walks";

    StartLevelAs("Eva"); // now at level 2: a cave of its own
    EXPECT_FALSE(test::Boxes().empty());
}

TEST_F(HeldKeys, LeavingTheWindowPausesTheGameAndLetsGoOfTheKeys) {
    WriteCorridor(Dir, 3);
    Begin();
    TForm1& form = *Form;
    Press(Qt::Key_Right);
    Tick(2);
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_FALSE(form.Timer1->isActive());
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(form.Label1->text(), PauseTitle);
    // The key comes up elsewhere; back at the game the pause menu waits.
    Release(Qt::Key_Right);
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_FALSE(form.Timer1->isActive());
    Key(Qt::Key_Return);
    EXPECT_TRUE(form.Timer1->isActive());
    Tick(4 * 4);
    EXPECT_FALSE(Won()) << "the key was let go with the focus: one step, not three";
}

TEST_F(HeldKeys, MinimisingPausesTheGame) {
    WriteCorridor(Dir, 3);
    Begin();
    TForm1& form = *Form;
    form.showMinimized();
    QTest::qWait(50);
    EXPECT_FALSE(form.Timer1->isActive());
    EXPECT_EQ(form.Label1->text(), PauseTitle);
    form.showNormal();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_TRUE(PanelShown());
    EXPECT_FALSE(form.Timer1->isActive());
}

TEST_F(Window, TheProfileBoxShowsAWholeEntryOfTheWidestName) {
    const char* names[] = {"MMMMMMMMMM", "WWWWWWWWWW", "ŠŠŠŠŠŠŠŠŠŠ", "ŽŽŽŽŽŽŽŽŽŽ",
                           "ŮŮŮŮŮŮŮŮŮŮ", "ŘŘŘŘŘŘŘŘŘŘ", "Jan"};
    QByteArray list;
    for (const char* name : names)
        list += QByteArray(name) + " (level 20)\r\n";
    Dir.WriteBytes(QStringLiteral("RKPLAYER.LST"), list);
    for (const double scale : {1.0, 2.0, 3.0}) {
        TForm1 form(scale, nullptr, Dir.Game());
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        form.Timer1Timer();
        form.FormKeyDown(0, false);
        for (int i = 0; i < form.ComboBox1->count(); ++i) {
            form.ComboBox1->setEditText(form.ComboBox1->itemText(i));
            form.ComboBox1Change();
            QLineEdit* edit = form.ComboBox1->lineEdit();
            const QString text = edit->text();
            ASSERT_TRUE(text.endsWith(QStringLiteral(" (level 20)"))) << text.toStdString();
            const int room = edit->width() - edit->textMargins().left() -
                             edit->textMargins().right() - edit->contentsMargins().left() -
                             edit->contentsMargins().right();
            EXPECT_LE(edit->fontMetrics().horizontalAdvance(text), room)
                << text.toStdString() << " at scale " << scale;
            // Short entries keep the box's usual size.
            if (text.startsWith(QStringLiteral("Jan "))) {
                EXPECT_EQ(edit->font().pixelSize(), std::lround(11 * scale));
            }
        }
    }
}

TEST_F(Window, AReadOnlyListStillChangesForTheRun) {
    const QByteArray old = "Jan (level 03)\r\n";
    Dir.WriteBytes(QStringLiteral("RKPLAYER.LST"), old);
    QFile::setPermissions(Dir.Path(QStringLiteral("RKPLAYER.LST")),
                          QFile::ReadOwner | QFile::ReadGroup);
    TForm1& form = Start();
    Tick();
    Key(Qt::Key_Space);
    Type("Eva");
    Key(Qt::Key_Return);
    EXPECT_EQ(Items(),
              QStringList({QStringLiteral("Eva (level 01)"), QStringLiteral("Jan (level 03)")}));
    Key(Qt::Key_Space);
    Clear();
    Type("Jan");
    QTest::mouseClick(form.BitBtn3, Qt::LeftButton);
    EXPECT_EQ(Items(), QStringList{QStringLiteral("Eva (level 01)")});
    EXPECT_EQ(ListFile(), old);
    // The player is told once that progress is not saved, then of the missing level.
    ASSERT_EQ(test::Boxes().size(), 2u);
    EXPECT_EQ(test::Boxes()[0].Kind, BoxKind::Warning);
    EXPECT_EQ(test::Boxes()[0].Text, QString::fromUtf8(ProfilesUnsavedText));
    EXPECT_EQ(test::Boxes()[1].Text, QStringLiteral("Cannot open map file LEVEL01.MAP"));
}

TEST_F(Window, ADamagedPrivateListIsMendedKeepingItsModeAndItsDamage) {
    const QString list = QStringLiteral("RKPLAYER.LST");
    Dir.WriteBytes(list, QByteArray("Anna (level 02)\r\n\x01\x02junk\r\n\0Eva (level 03)\r\n", 42));
    ASSERT_EQ(::chmod(QFile::encodeName(Dir.Path(list)).constData(), 0600), 0);
    Start();
    EXPECT_EQ(Items(),
              QStringList({QStringLiteral("Anna (level 02)"), QStringLiteral("Eva (level 03)")}));
    EXPECT_EQ(Dir.ReadBytes(QStringLiteral("RKPLAYER.LST.bad")), QByteArray("\x01\x02junk\n"));
    Tick();
    Key(Qt::Key_Space);
    Type("Ola");
    Key(Qt::Key_Return);
    EXPECT_EQ(ListFile(), QByteArray("Anna (level 02)\r\nEva (level 03)\r\nOla (level 01)\r\n"));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(Dir.Path(list)).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u) << "a private list stays private";
    EXPECT_EQ(Dir.ReadBytes(QStringLiteral("RKPLAYER.LST.bad")), QByteArray("\x01\x02junk\n"));
}

TEST_F(Window, AScaledWindowShowsEveryGamePixelAsABlock) {
    Dir.WritePicture(QStringLiteral("RKPICT.BMP"), 1, 1, test::TitleColour); // black beyond (0, 0)
    TForm1 form(3.0, nullptr, Dir.Game());
    form.Timer1->setInterval(3600 * 1000);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.size(), QSize(3 * ClientWidth, 3 * ClientHeight));
    const QImage shown = form.grab().toImage();
    EXPECT_EQ(shown.pixel(0, 0), Rgb(test::TitleColour));
    EXPECT_EQ(shown.pixel(2, 2), Rgb(test::TitleColour)) << "one game pixel, three window pixels";
    EXPECT_EQ(shown.pixel(3, 0), Rgb(0));
    form.Timer1Timer();
    // The panel, its controls and fonts grow with the window; clicks are read
    // in game pixels.
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, QPoint(3 * 350, 3 * 230));
    ASSERT_TRUE(form.Panel1->isVisible());
    EXPECT_EQ(form.Panel1->geometry(), QRect(3 * 203, 3 * 147, 3 * 157, 3 * 93));
    EXPECT_EQ(form.ComboBox1->geometry(), QRect(3 * 12, 3 * 32, 3 * 113, 3 * 21));
    EXPECT_EQ(form.Label1->font().pixelSize(), 3 * 16);
    EXPECT_EQ(form.font().pixelSize(), 3 * 11);
}

TEST_F(Window, F11ShowsTheGameOnTheWholeScreenInWholeBlocksAndBack) {
    Dir.WritePicture(QStringLiteral("RKPICT.BMP"), 1, 1, test::TitleColour); // black beyond (0, 0)
    TForm1& form = Start();
    Tick();
    const QSize screen = form.screen()->geometry().size();
    const int scale = std::min(screen.width() / ClientWidth, screen.height() / ClientHeight);
    ASSERT_GE(scale, 2) << "the test screen holds the picture twice";
    const QPoint origin((screen.width() - scale * ClientWidth) / 2,
                        (screen.height() - scale * ClientHeight) / 2);

    form.move(123, 77);
    const QRect place = form.geometry();
    Key(Qt::Key_Space); // F11 works with the panel's controls holding the keys too
    ASSERT_TRUE(PanelShown());
    Key(Qt::Key_F11);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.size() == screen; }));
    EXPECT_TRUE(form.isFullScreen());
    EXPECT_EQ(form.PictureScale(), scale);
    EXPECT_EQ(form.PictureOrigin(), origin);
    const QImage shown = form.grab().toImage();
    EXPECT_EQ(shown.pixel(origin), Rgb(test::TitleColour));
    EXPECT_EQ(shown.pixel(origin + QPoint(scale - 1, scale - 1)), Rgb(test::TitleColour));
    EXPECT_EQ(shown.pixel(origin + QPoint(scale, 0)), Rgb(0));
    if (origin.x() > 0) {
        EXPECT_EQ(shown.pixel(0, screen.height() / 2), Rgb(0)) << "the black field";
    }
    // The centred panel and its controls at the new scale, clicks in game pixels.
    EXPECT_EQ(form.Panel1->geometry(),
              QRect(origin + QPoint(scale * 101, scale * 73), QSize(scale * 157, scale * 93)));
    EXPECT_EQ(form.BitBtn1->geometry(), QRect(scale * 12, scale * 56, scale * 113, scale * 25));
    EXPECT_EQ(form.Label1->font().pixelSize(), scale * 16);
    Click(origin.x() + scale * 10, origin.y() + scale * 10);
    EXPECT_EQ(PanelAt(), QPoint(0, 0) + origin) << "moved to the click, read in game pixels";

    Key(Qt::Key_F11);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.isFullScreen(); }));
    EXPECT_EQ(form.size(), QSize(ClientWidth, ClientHeight));
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.geometry() == place; })) << "back where it was";
    EXPECT_EQ(form.PictureScale(), 1.0);
    EXPECT_EQ(form.PictureOrigin(), QPoint(0, 0));
    EXPECT_EQ(PanelAt(), QPoint(0, 0));
    EXPECT_EQ(form.BitBtn1->geometry(), QRect(12, 56, 113, 25));
}

// Records the parts of the window that are repainted.
class PaintWatch : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) Painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
    QRegion Painted;
};

TEST_F(Window, OnlyWhatChangedIsRepainted) {
    // The test's tile images are one colour: a walking monster looks like the
    // cave around it, so play frames change nothing on the screen.
    Dir.WriteLevel(QStringLiteral("LEVEL01.MAP"),
                   {"##########", "#P#M_____#", "###=######", "#*E______#", "##########"});
    TForm1& form = Start();
    PaintWatch watch;
    form.installEventFilter(&watch);
    StartLevelAs("Eva");
    Tick(15 + 8);
    QCoreApplication::processEvents();
    EXPECT_EQ(watch.Painted.boundingRect(), form.rect()) << "the wipe changes the whole picture";
    watch.Painted = QRegion();
    Tick(8);
    QCoreApplication::processEvents();
    EXPECT_TRUE(watch.Painted.isEmpty()) << "frames like the last repaint nothing";
    form.removeEventFilter(&watch);
}

TEST_F(Window, AListThatCannotBeReadIsNeverOverwritten) {
    struct Case {
        const char* Name;
        void (*Make)(const test::GameDir& dir);
    };
    const Case cases[] = {
        {"a FIFO",
         [](const test::GameDir& dir) {
             ::mkfifo(QFile::encodeName(dir.Path(QStringLiteral("RKPLAYER.LST"))), 0644);
         }},
        {"a link to a device",
         [](const test::GameDir& dir) {
             QFile::link(QStringLiteral("/dev/zero"), dir.Path(QStringLiteral("RKPLAYER.LST")));
         }},
        {"write-only",
         [](const test::GameDir& dir) {
             dir.WriteBytes(QStringLiteral("RKPLAYER.LST"), "Jan (level 03)\r\n");
             QFile::setPermissions(dir.Path(QStringLiteral("RKPLAYER.LST")), QFile::WriteOwner);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        if (std::string(c.Name) == "write-only" && ::geteuid() == 0) continue; // reads anything
        QFile::remove(Dir.Path(QStringLiteral("RKPLAYER.LST")));
        c.Make(Dir);
        const QFileInfo before(Dir.Path(QStringLiteral("RKPLAYER.LST")));
        Start(); // never waits for a writer
        Tick();
        Key(Qt::Key_Space);
        Type("Eva");
        Key(Qt::Key_Return);
        EXPECT_EQ(Items(), QStringList{QStringLiteral("Eva (level 01)")}) << "for the run";
        const QFileInfo after(Dir.Path(QStringLiteral("RKPLAYER.LST")));
        EXPECT_EQ(after.isSymLink(), before.isSymLink());
        EXPECT_EQ(after.isFile(), before.isFile());
        EXPECT_EQ(after.lastModified(), before.lastModified());
        Form.reset();
        test::Boxes().clear();
    }
}

// A stand-in for the desktop's opener on PATH: it notes each page it is
// asked to open in a log, then takes half a second, as a browser start does.
class FakeOpener {
public:
    FakeOpener() : OldPath(qgetenv("PATH")) {
        QFile script(Bin.path() + QStringLiteral("/xdg-open"));
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\necho \"$1\" >> \"$(dirname \"$0\")/log\"\nsleep 0.5\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(Bin.path()) + ":" + OldPath);
    }
    ~FakeOpener() { qputenv("PATH", OldPath); }

    QStringList Opened() const {
        QFile log(Bin.path() + QStringLiteral("/log"));
        if (!log.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    QTemporaryDir Bin;
    QByteArray OldPath;
};

TEST_F(Window, HelpOpensThePageOnceAClickStorm) {
    FakeOpener opener;
    TForm1& form = Start();
    Tick();
    Key(Qt::Key_Space);
    QElapsedTimer clicking;
    clicking.start();
    for (int i = 0; i < 20; ++i) {
        QTest::mouseClick(form.BitBtn2, Qt::LeftButton); // there is no page: nothing is said
        QTest::qWait(20);
    }
    EXPECT_LT(clicking.elapsed(), 1000) << "the window never waits for the opener";
    QTest::qWait(1500);
    const QString page = QDir::cleanPath(Dir.Root.path() + QStringLiteral("/DOC/ROKA.HTML"));
    EXPECT_EQ(opener.Opened(), QStringList{page});
    // Once the opener is done and a second has gone by, a click opens it again.
    QTest::mouseClick(form.BitBtn2, Qt::LeftButton);
    QTest::qWait(300);
    EXPECT_EQ(opener.Opened(), QStringList({page, page}));
    EXPECT_TRUE(test::Boxes().empty());
}

TEST_F(Window, HelpThatCannotBeOpenedSaysWhereThePageIs) {
    const QString page = QDir::cleanPath(Dir.Root.path() + QStringLiteral("/DOC/ROKA.HTML"));
    for (const char* opener : {"", "#!/bin/sh\nexit 3\n"}) {
        SCOPED_TRACE(*opener ? "an opener that gives up" : "no opener at all");
        QTemporaryDir bin;
        if (*opener) {
            QFile script(bin.path() + QStringLiteral("/xdg-open"));
            ASSERT_TRUE(script.open(QIODevice::WriteOnly));
            script.write(opener);
            script.close();
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        const QByteArray oldPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(bin.path()));
        TForm1& form = Start();
        Tick();
        Key(Qt::Key_Space);
        QTest::mouseClick(form.BitBtn2, Qt::LeftButton);
        for (int i = 0; i < 100 && test::Boxes().empty(); ++i)
            QTest::qWait(20);
        qputenv("PATH", oldPath);
        ASSERT_EQ(test::Boxes().size(), 1u);
        EXPECT_EQ(test::Boxes()[0].Kind, BoxKind::Information);
        EXPECT_TRUE(test::Boxes()[0].Text.endsWith(page)) << test::Boxes()[0].Text.toStdString();
        Form.reset();
        test::Boxes().clear();
    }
}

// Runs this test program as a child window in the game directory.
struct ChildRun {
    int ExitCode = -1;
    QByteArray Output;
};

ChildRun RunChild(const test::GameDir& dir, const char* mode) {
    QProcess child;
    child.setWorkingDirectory(dir.Path(QString()));
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--child"), QString::fromLatin1(mode)});
    EXPECT_TRUE(child.waitForFinished(30000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    return {child.exitCode(), child.readAllStandardOutput()};
}

TEST(WindowStops, WhenABitmapCannotBeLoaded) {
    struct Case {
        const char* Name;
        const char* Setup; // which file to break
        const char* Mode;
        int ExitCode;
        const char* Output;
    };
    const Case cases[] = {
        {"title picture missing", "no RKPICT", "start", 1,
         "error box: Cannot open bitmap file RKPICT.BMP\n"},
        // A damaged picture is refused like a missing one, never shown in part.
        {"title picture cut short", "cut RKPICT", "start", 1,
         "error box: Cannot open bitmap file RKPICT.BMP\n"},
        {"tile images cut short", "cut RKICONS", "play", 1,
         "error box: Cannot open bitmap file RKICONS.BMP\n"},
        {"title picture no bitmap", "text RKPICT", "start", 1,
         "error box: Cannot open bitmap file RKPICT.BMP\n"},
        {"tile images missing at Play", "no RKICONS", "play", 1,
         "error box: Cannot open bitmap file RKICONS.BMP\n"},
        // Without a loadable level the tile images are never needed.
        {"tile images and level missing", "no RKICONS no level", "play", 0,
         "warning box: Cannot open map file LEVEL01.MAP\nstill running\n"},
        {"all there", "", "play", 0, "still running\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        test::GameDir dir;
        dir.WriteBitmaps();
        const std::string setup = c.Setup;
        if (setup.find("no level") == std::string::npos)
            dir.WriteLevel(QStringLiteral("LEVEL01.MAP"), ExitBeside);
        if (setup.find("no RKPICT") != std::string::npos)
            QFile::remove(dir.Path(QStringLiteral("RKPICT.BMP")));
        for (const char* name : {"RKPICT", "RKICONS"}) {
            if (setup.find(std::string("cut ") + name) == std::string::npos) continue;
            const QString file = QString::fromLatin1(name) + QStringLiteral(".BMP");
            const QByteArray whole = dir.ReadBytes(file);
            dir.WriteBytes(file, whole.left(whole.size() / 2));
        }
        if (setup.find("text RKPICT") != std::string::npos)
            dir.WriteBytes(QStringLiteral("RKPICT.BMP"), "not a picture");
        if (setup.find("no RKICONS") != std::string::npos)
            QFile::remove(dir.Path(QStringLiteral("RKICONS.BMP")));
        const ChildRun run = RunChild(dir, c.Mode);
        EXPECT_EQ(run.ExitCode, c.ExitCode);
        EXPECT_EQ(run.Output.toStdString(), c.Output);
    }
}

} // namespace
} // namespace rk
