#include "ui/wizard/UConvertDlg.h"
#include "ui/wizard/UStepImage.h"
#include "ui/wizard/UWizardDlg.h"
#include "ui/wizard/UWizardObjectFactory.h"

#include "UiTestSupport.h"

#include "ui/common/UFormUtil.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace uitest;

TEST(WizardDlg, ButtonsFireTheirEventsAndCloseCanBeRefused) {
    TRecordingNotifier notifier;
    TWizardServices services(notifier);
    // The factory creates a page by class name and gives it that name as its objectName.
    auto page = TWizardPageFactory::Create(QStringLiteral("TNotBuiltDlg"), services);
    EXPECT_EQ(page->objectName(), QStringLiteral("TNotBuiltDlg"));

    QStringList fired;
    page->OnBack = [&](TWizardDlg&) { fired << QStringLiteral("back"); };
    page->OnNext = [&](TWizardDlg&) { fired << QStringLiteral("next"); };
    bool allowClose = false;
    // Cancel and Esc both go through this handler, and accept decides whether the page closes.
    page->OnWizardClose = [&](TWizardDlg&, bool& accept) {
        fired << QStringLiteral("close");
        accept = allowClose;
    };
    ShowAndWait(*page);
    FindControl<QPushButton>(*page, QStringLiteral("btnBack"))->click();
    FindControl<QPushButton>(*page, QStringLiteral("btnNext"))->click();
    FindControl<QPushButton>(*page, QStringLiteral("btnCancel"))->click();
    // The handler set accept to false, so Cancel left the page open.
    EXPECT_TRUE(page->isVisible());
    allowClose = true;
    page->reject();  // Esc
    EXPECT_FALSE(page->isVisible());
    // The handler was called for both Cancel and Esc, so "close" appears twice.
    EXPECT_EQ(fired, (QStringList{"back", "next", "close", "close"}));
}

TEST(WizardDlg, PartsFindTheServicesOfTheirPage) {
    TRecordingNotifier notifier;
    TWizardServices services(notifier);
    TWizardDlg page(services);
    // A widget with the page above it reaches the notifier given to the page's services; the loose
    // widget below has no page above it and throws.
    auto* edit = new QLineEdit(&page);
    EXPECT_EQ(&ServicesOf(*edit).Notifier, &notifier);
    QLineEdit loose;
    loose.setObjectName(QStringLiteral("edtLoose"));
    // The inner catch checks the message, which carries the object name, and rethrows so that
    // EXPECT_THROW still sees the Exception type.
    EXPECT_THROW(
        {
            try {
                ServicesOf(loose);
            } catch (const Exception& e) {
                EXPECT_EQ(e.Message(), QStringLiteral("Can not find wizard page of 'edtLoose'"));
                throw;
            }
        },
        Exception);
}

TEST(WizardDlg, StepImageHighlightsOneStep) {
    TStepImage steps;
    steps.AddItem(QStringLiteral("Source"), QStringLiteral("Open Source"));
    steps.AddItem(QStringLiteral("Target"), QStringLiteral("Set Target"));
    // Indexes start at 0, so Highlight(1) picks "Target". Clear resets the highlighted index to
    // -1.
    steps.Highlight(1);
    EXPECT_EQ(steps.count(), 2);
    EXPECT_EQ(steps.Caption(1), QStringLiteral("Target"));
    EXPECT_EQ(steps.Comment(0), QStringLiteral("Open Source"));
    EXPECT_EQ(steps.HighlightedIndex(), 1);
    steps.Clear();
    EXPECT_EQ(steps.count(), 0);
    EXPECT_EQ(steps.HighlightedIndex(), -1);
}

TEST(WizardDlg, ConversionPageRunningTakesOnlyStopAndStopEnablesCloseAtOnce) {
    TRecordingNotifier notifier;
    TWizardServices services(notifier);
    TConvertDlg page(services);
    // Named memOutput, which is where the page writes "Stopped".
    auto* output = new QPlainTextEdit(&page);
    output->setObjectName(QStringLiteral("memOutput"));
    int stops = 0;
    page.OnStop = [&] { ++stops; };
    // From BeginRun until EndRun, only Stop is enabled.
    page.BeginRun();
    const auto enabled = [&] {
        QStringList names;
        for (const char* name : {"btnBack", "btnClose", "btnSaveSession", "btnView", "btnStop"})
            if (FindControl<QPushButton>(page, QString::fromLatin1(name))->isEnabled()) names << QString::fromLatin1(name);
        return names;
    };
    EXPECT_EQ(enabled(), QStringList{"btnStop"});
    page.StopButton().click();
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(output->toPlainText(), QStringLiteral("Stopped"));
    // Close is enabled right after Stop, before EndRun.
    EXPECT_TRUE(page.CloseButton().isEnabled());
    page.EndRun();
    // After EndRun, the four other buttons are enabled again and Stop is disabled.
    EXPECT_EQ(enabled(), (QStringList{"btnBack", "btnClose", "btnSaveSession", "btnView"}));
}

// Every wizard class the session kinds name is built: none is left to a do-nothing stand-in,
// which would take no controls and silently save nothing.
TEST(WizardDlg, NoWizardClassIsLeftToAStandIn) {
    EXPECT_EQ(TWizardObjectFactory::StandInClassNames(), QStringList());
}
