// The shell tests' program: an application object for the window tests, and
// child runs of the window for the cases that end the program.
#include "ShellFixture.h"
#include "Unit1.h"

#include <QApplication>
#include <QComboBox>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

namespace {

// Boxes of a child run go to its standard output, for the parent to read.
void PrintBox(QWidget*, rk::BoxKind kind, const QString& text) {
    const char* kinds[] = {"error", "warning", "information"};
    std::printf("%s box: %s\n", kinds[static_cast<int>(kind)], text.toUtf8().constData());
    std::fflush(stdout);
}

// `--child start`: create the window. `--child play`: create it, type the
// name Eva and press Play. Both in the working directory they are given.
int RunChild(int argc, char** argv, const char* mode) {
    QApplication app(argc, argv);
    rk::SetBoxHandler(PrintBox);
    rk::TForm1 form;
    if (std::strcmp(mode, "play") == 0) {
        form.ComboBox1->setEditText(QStringLiteral("Eva"));
        form.ComboBox1Change();
        form.BitBtn1Click();
    }
    std::printf("still running\n");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // The window tests need no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0) return RunChild(argc, argv, argv[2]);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
