/*
 * Opens SQL windows for the source or target factory as tabs of the pager. Every opening goes
 * through Open, which needs the SQL window maker to be set first. The optional file loader or
 * statement runner then acts on the new window, and each is skipped when not set.
 */
#include "ui/main/UDBConvertFormManager.h"

#include "db/UDBObjectFactory.h"
#include "dbaccess/UDBConnection.h"
#include "platform/UException.h"
#include "ui/common/UMDIChildForm.h"
#include "ui/common/UMessageNotifier.h"
#include "ui/main/UMDIPager.h"

#include <QFileInfo>
#include <QMainWindow>

TDBConvertFormManager::TDBConvertFormManager(QMainWindow& owner, TMDIPager& pager, TMessageNotifier& notifier,
                                             TDBObjectFactory& source, TDBObjectFactory& target)
    : TConvertFormManager(owner, pager, notifier), FSource(source), FTarget(target) {}

// For example, the source side with provider "PostgreSQL" gives "Source PostgreSQL:", to which
// callers add a space and the rest.
QString TDBConvertFormManager::CaptionPrefix(TSide side) const {
    const TDBObjectFactory& factory = side == TSide::Source ? FSource : FTarget;
    return (side == TSide::Source ? QStringLiteral("Source ") : QStringLiteral("Target ")) +
           factory.GetConnection().ProviderName() + QStringLiteral(":");
}

TMDIChildForm* TDBConvertFormManager::Open(TSide side, const QString& caption) {
    // With no maker set, the user is told, and every opener returns null.
    if (!FSqlFormMaker) {
        Notifier().Message(&Owner(), TMessageNotifier::TKind::Information, QStringLiteral("Tarnlight"),
                           QStringLiteral("The SQL window is not available in this version."));
        return nullptr;
    }
    TDBObjectFactory& factory = side == TSide::Source ? FSource : FTarget;
    QWidget* child = Pager().OpenChild([&]() -> QWidget* { return FSqlFormMaker(factory, &Owner()); }, caption);
    return static_cast<TMDIChildForm*>(child);
}

TMDIChildForm* TDBConvertFormManager::OpenQuery(TSide side) {
    return Open(side, CaptionPrefix(side) + QStringLiteral(" Query"));
}

TMDIChildForm* TDBConvertFormManager::OpenSqlFile(TSide side, const QString& fileName) {
    // Only the file's name part is shown, so "/tmp/a.sql" gives "Source PostgreSQL: a.sql".
    TMDIChildForm* form = Open(side, CaptionPrefix(side) + QStringLiteral(" ") + QFileInfo(fileName).fileName());
    if (form && FLoadFile) {
        // Set before loading, so the loader can find which file to read.
        form->setProperty("fileName", fileName);
        try {
            FLoadFile(*form);
        } catch (const Exception& e) {
            // A file that cannot be read leaves no empty window behind.
            Notifier().Message(&Owner(), TMessageNotifier::TKind::Error, QStringLiteral("Tarnlight"), e.Message());
            // Both the window and its frame are closed, and null is returned as if nothing had
            // been opened.
            form->window()->close();
            if (QWidget* frame = form->parentWidget()) frame->close();
            return nullptr;
        }
    }
    return form;
}

TMDIChildForm* TDBConvertFormManager::RunSql(TSide side, const QString& statement) {
    TMDIChildForm* form = Open(side, CaptionPrefix(side) + QStringLiteral(" ") + statement);
    // The whole statement goes into the caption; a null window skips the run.
    if (form && FRunSql) FRunSql(*form, statement);
    return form;
}
