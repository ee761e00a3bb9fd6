#pragma once

#include "ui/main/UConvertFormManager.h"

#include <QString>
#include <functional>

class TDBObjectFactory;
class QWidget;
class TMDIChildForm;

// Opens the SQL windows of either side as tabs of the main window.
class TDBConvertFormManager : public TConvertFormManager {
public:
    enum class TSide { Source, Target };
    // Makes the SQL window of a side, bound to that side's object factory.
    using TSqlFormMaker = std::function<TMDIChildForm*(TDBObjectFactory& factory, QWidget* parent)>;
    // What an SQL window does once shown: load a file, or put a statement in and run it.
    using TSqlFormAction = std::function<void(TMDIChildForm& form)>;

    TDBConvertFormManager(QMainWindow& owner, TMDIPager& pager, TMessageNotifier& notifier,
                          TDBObjectFactory& source, TDBObjectFactory& target);

    void SetSqlFormMaker(TSqlFormMaker maker) { FSqlFormMaker = std::move(maker); }
    void SetSqlFileLoader(TSqlFormAction load) { FLoadFile = std::move(load); }
    void SetSqlRunner(std::function<void(TMDIChildForm&, const QString&)> run) { FRunSql = std::move(run); }

    // "Source <provider>: Query"
    TMDIChildForm* OpenQuery(TSide side);
    // "Source <provider>: <file name>", the editor loaded from the file.
    TMDIChildForm* OpenSqlFile(TSide side, const QString& fileName);
    // "Source <provider>: <statement>", the statement put in and run.
    TMDIChildForm* RunSql(TSide side, const QString& statement);

    QString CaptionPrefix(TSide side) const;

private:
    TMDIChildForm* Open(TSide side, const QString& caption);

    TDBObjectFactory& FSource;
    TDBObjectFactory& FTarget;
    TSqlFormMaker FSqlFormMaker;
    TSqlFormAction FLoadFile;
    std::function<void(TMDIChildForm&, const QString&)> FRunSql;
};
