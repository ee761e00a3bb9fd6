#pragma once

#include "ui/wizard/UWizardServices.h"

#include <QDialog>
#include <functional>
#include <memory>

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;
class TStepImage;

// One page of a conversion wizard. A page holds no logic: its Back and Next buttons fire
// OnBack and OnNext, Cancel (or Esc, or the title bar) closes it, and closing fires
// OnWizardClose, whose handler may refuse. What the page shows is built by the subclass in
// Body(); the controls carry the names the page parts look up.
class TWizardDlg : public QDialog {
    Q_OBJECT
public:
    using TPageEvent = std::function<void(TWizardDlg& page)>;
    // Set accept to false to keep the page open.
    using TCloseEvent = std::function<void(TWizardDlg& page, bool& accept)>;

    explicit TWizardDlg(TWizardServices& services, QWidget* parent = nullptr);
    ~TWizardDlg() override;

    TPageEvent OnBack;
    TPageEvent OnNext;
    TCloseEvent OnWizardClose;

    TWizardServices& Services() const { return FServices; }
    TStepImage& StepImage() const { return *FStepImage; }
    QPushButton& BackButton() const { return *FBack; }
    QPushButton& NextButton() const { return *FNext; }
    QPushButton& CancelButton() const { return *FCancel; }

    void reject() override;

protected:
    // Puts a button of the page's own into the row of Back, Next and Cancel, before Back.
    void AddButton(QPushButton* button);
    // The area beside the step list where the page puts its controls.
    QWidget& Body() const { return *FBody; }
    QVBoxLayout& BodyLayout() const { return *FBodyLayout; }
    void closeEvent(QCloseEvent* event) override;

private:
    TWizardServices& FServices;
    TStepImage* FStepImage;
    QWidget* FBody;
    QVBoxLayout* FBodyLayout;
    QPushButton* FBack;
    QPushButton* FNext;
    QPushButton* FCancel;
    QHBoxLayout* FButtons;
};

// Makes the pages by class name ("TOpenTableDlg"). Page classes register themselves; a name
// nobody registered gets an empty page of that name, so a wizard can be walked while some of
// its pages are not built.
class TWizardPageFactory {
public:
    using TConstructor = std::function<std::unique_ptr<TWizardDlg>(TWizardServices& services)>;

    static void Register(const QString& className, TConstructor constructor);
    static bool IsRegistered(const QString& className);
    static std::unique_ptr<TWizardDlg> Create(const QString& className, TWizardServices& services);
};

// Registers a page class from a static object in its source file:
//   static const TWizardPageRegistration<TOpenTableDlg> reg("TOpenTableDlg");
template <class T>
struct TWizardPageRegistration {
    explicit TWizardPageRegistration(const char* className) {
        TWizardPageFactory::Register(QString::fromLatin1(className),
                                     [](TWizardServices& services) -> std::unique_ptr<TWizardDlg> {
                                         return std::make_unique<T>(services);
                                     });
    }
};
