#include "ui/main/UMainForm.h"

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Tarnlight"));
    resize(1024, 700);
}
