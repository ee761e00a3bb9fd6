#pragma once

#include "ui/wizard/UWizardServices.h"

#include <QEventLoop>
#include <QList>
#include <QPair>
#include <QString>
#include <memory>
#include <vector>

class QWidget;
class TConvertDlg;
class TConvertSession;
class TConvertSessionObjectFactory;
class TConvertSessionViewConfiguration;
class TConvertTypeOptions;
class TConvertUIPackage;
class TSessionManager;
class TSummaryDlg;
class TWizardDlg;
class TWizardObjectFactory;

// Drives the pages of one conversion session: makes them for the convert type, binds each
// part of the session's root package on the page that holds its controls, walks Back and
// Next (Next only when the page's controllers say it is valid), and starts the conversion
// from the summary page. Exactly one page is visible at a time; the pages are
// application-modal and one local event loop runs until the wizard closes. Closing any page
// (Cancel, Esc, the window's close button) closes the wizard, after asking whether to save
// the choices made; while a conversion runs the wizard does not close. A run that would
// empty or rewrite tables holding data starts only after the user said so.
//
// The subclasses fill in what differs per shape: T1To1Wizard, TNTo1Wizard, TNToNWizard.
class TConvertWizard {
public:
    // What a wizard needs from the window that opens it.
    struct TContext {
        TConvertSessionObjectFactory& Sessions;
        // The classes of the page parts; made over Sessions when null.
        const TWizardObjectFactory* Objects = nullptr;
        // Asks to save a changed session on Close and saves it; may be null (nothing asked).
        TSessionManager* SessionManager = nullptr;
        // Copied; every page reaches it through its controls.
        TWizardServices Services;
        // The window the pages are shown over (their Qt parent); may be null.
        QWidget* Parent = nullptr;
    };

    virtual ~TConvertWizard();
    TConvertWizard(const TConvertWizard&) = delete;
    TConvertWizard& operator=(const TConvertWizard&) = delete;

    // The wizard of the convert type's shape (one-to-one, many-to-one, many-to-many).
    // options must outlive the wizard. Another shape: "Error ConvertTypeOptions: " + text.
    static std::unique_ptr<TConvertWizard> New(TConvertTypeOptions& options, const TContext& context);

    // Shows the first page; returns when the wizard has closed.
    void RunWizard();
    // Loads the session file into the session and every page, then shows the summary page;
    // returns when the wizard has closed. A file that cannot be loaded: "Can not load session".
    void RunSessionFile(const QString& fileName);

    TConvertSession& Session() const { return *FSession; }
    TConvertUIPackage& Package() const { return *FPackage; }
    TConvertSessionViewConfiguration& Configuration() const { return *FConfiguration; }
    // The pages in page order.
    QList<TWizardDlg*> Pages() const;
    TWizardDlg& TargetPage() const { return *FTargetPage; }
    TSummaryDlg& SummaryPage() const { return *FSummaryPage; }
    TConvertDlg& ConvertPage() const { return *FConvertPage; }
    // The step list as name = text pairs, in page order.
    const QList<QPair<QString, QString>>& Steps() const { return FSteps; }
    // The page on show; null before the wizard runs and after it closed.
    TWizardDlg* VisiblePage() const;

protected:
    TConvertWizard(TConvertTypeOptions& options, const TContext& context);

    // The construction steps in their order; each final subclass calls it at the end of its
    // constructor, when the overrides below can be reached.
    void Build();

    virtual void CreateSourcePages() = 0;
    virtual void CreateItemMapPage() = 0;
    virtual void FillSteps() = 0;
    virtual void BindPages() = 0;
    virtual void AfterSessionCreated() {}
    virtual void AfterPackageCreated() {}
    virtual void TargetNext(TWizardDlg& page) = 0;
    // Puts the session's summary on the summary page and shows it until the wizard closes.
    virtual void ShowLoadedSession();

    // A page of the role ("Source", "SourceSet", "Dest", "DestSet") for the item kind, as
    // the session object factory names it, appended to the page list.
    TWizardDlg& AddPage(const QString& itemKind, const QString& role);
    // A page by its class name, appended to the page list.
    TWizardDlg& AddNamedPage(const QString& className);
    void AddStep(const QString& name, const QString& text) { FSteps.append({name, text}); }

    // Next on the source page of a one-item source.
    void OneItemSourceNext(TWizardDlg& page);
    // Next on the source page of a many-item source.
    void ManyItemSourceNext(TWizardDlg& page);
    // Both target controllers valid: the field map saved and reported. False: stay.
    bool TargetPageDone();
    // Shows the summary of the session on the summary page, then that page instead of from.
    void GoToSummary(TWizardDlg& from);
    // Binds the parts every shape has on their pages: source area on source, destination
    // area and field map on the target page, rows select and misc on the summary page,
    // execute on the conversion page.
    void BindCommonParts(TWizardDlg& source);
    // Shows to in place of from.
    void ShowInstead(TWizardDlg& to, TWizardDlg& from);

    TConvertTypeOptions& ConvertTypeOptions() const { return FConvertType; }
    TWizardDlg& FirstPage() const { return *FPages.front(); }

private:
    void GoBack(TWizardDlg& page);
    void CloseAll(TWizardDlg& page, bool& accept);
    void StartConversion(TWizardDlg& summary);
    // Names the existing tables the run would empty or rewrite and asks; true to run.
    bool ConfirmRewrites(TWizardDlg& summary);
    // A wizard whose choices differ from its session file (or that has none) asks to save
    // them (Save, Discard, Cancel) before it closes; true when it may close.
    bool MayDiscardChoices(TWizardDlg& page);
    void SaveSessionFromSummary();
    void RunFrom(TWizardDlg& page);
    QString PageClass(const QString& itemKind, const QString& role) const;
    TWizardDlg& Append(std::unique_ptr<TWizardDlg> page);

    TConvertTypeOptions& FConvertType;
    TConvertSessionObjectFactory& FSessions;
    std::unique_ptr<TWizardObjectFactory> FOwnObjects;
    const TWizardObjectFactory& FObjects;
    TSessionManager* FSessionManager;
    TWizardServices FServices;
    QWidget* FParent;

    std::vector<std::unique_ptr<TWizardDlg>> FPages;
    TWizardDlg* FTargetPage = nullptr;
    TSummaryDlg* FSummaryPage = nullptr;
    TConvertDlg* FConvertPage = nullptr;
    std::unique_ptr<TConvertUIPackage> FPackage;
    std::unique_ptr<TConvertSession> FSession;
    std::unique_ptr<TConvertSessionViewConfiguration> FConfiguration;
    QList<QPair<QString, QString>> FSteps;

    QEventLoop FLoop;
    bool FClosing = false;
    // The conversion page's Close asked about saving already.
    bool FCloseAsked = false;
};
