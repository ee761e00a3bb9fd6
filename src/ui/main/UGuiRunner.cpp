#include "ui/main/UGuiRunner.h"

#include <QApplication>
#include <QMainWindow>

int RunTarnlightGui(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarnlight"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tarnlight"));
    window.show();
    return QApplication::exec();
}
