/*
 * Checks that TDBInfoDlg turns each side's CRLF description into "\n" lines under a bracketed
 * heading followed by an empty line, and leaves out the target when its text is empty. It also
 * checks that Copy puts exactly that text on the clipboard.
 */
#include "UiTestSupport.h"
#include "ui/main/UDBInfoDlg.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

// Each connected side gets its heading, description and an empty line; Copy takes it all.
TEST(DBInfoDlg, ListsConnectedSidesAndCopiesTheText) {
    const QString source = QStringLiteral("DB Type: PostgreSQL\r\nVersion: 15.8");
    const struct {
        QString Target;
        QString Expected;
    } cases[] = {
        {QStringLiteral("DB Type: Oracle\r\nVersion: 19.0.0.0.0"),
         QStringLiteral("[Source DB]\nDB Type: PostgreSQL\nVersion: 15.8\n\n[Target DB]\nDB Type: Oracle\nVersion: "
                        "19.0.0.0.0\n\n")},
        {QString(), QStringLiteral("[Source DB]\nDB Type: PostgreSQL\nVersion: 15.8\n\n")},
    };
    for (const auto& c : cases) {
        TDBInfoDlg dialog(source, c.Target);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Database Information"));
        EXPECT_EQ(dialog.Text(), c.Expected);
        dialog.Copy();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.Expected);
        // Only the two-sided case is shown and captured as a screenshot; the text checks need no
        // visible window.
        if (!c.Target.isEmpty()) {
            uitest::ShowAndWait(dialog);
            uitest::Screenshot(dialog, QStringLiteral("database-information"));
        }
    }
}
