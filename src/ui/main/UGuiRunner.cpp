#include "ui/main/UGuiRunner.h"

#include "app/UApp.h"
#include "ui/main/UMainForm.h"

#include <QApplication>
#include <QMessageBox>
#include <memory>

namespace {
class TTarnlightApplication : public QApplication {
public:
    using QApplication::QApplication;

    // Errors escaping an event handler end up here instead of terminating the program.
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& e) {
            if (TApp::HasInstance()) TApp::GetInstance().HandleException(QString::fromUtf8(e.what()));
        }
        return false;
    }
};
}  // namespace

int TQtGuiHost::RunMainWindow(int& argc, char** argv, const QString& title) {
    TTarnlightApplication app(argc, argv);
    QApplication::setApplicationName(title);
    TMainForm window;
    window.setWindowTitle(title);
    window.show();
    return QApplication::exec();
}

void TQtGuiHost::ShowErrorReport(const QString& message) {
    // Start-up errors come before the application exists; make a short-lived one.
    std::unique_ptr<QApplication> temporary;
    if (!QApplication::instance()) {
        static int argc = 1;
        static char name[] = "tarnlight";
        static char* argv[] = {name, nullptr};
        temporary = std::make_unique<QApplication>(argc, argv);
    }
    QMessageBox::critical(nullptr, QStringLiteral("Tarnlight"), message);
}
