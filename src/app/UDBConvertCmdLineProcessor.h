#pragma once

#include "app/UCmdLineProcessor.h"

class TDBConvertObjectFactory;
class TDBObjectFactory;

// The command line of a database conversion: logs on to both sides (from parameters or
// from the session file's SourceDB and TargetDB sections), then runs a workspace, one
// session file or one SQL script. The result is true only when the logon worked, every
// session item succeeded and every script ran; the run's summary says how it ended (a file
// or a logon value missing is bad input, an item or script that failed a failure).
class TDBConvertCmdLineProcessor : public TCmdLineProcessor {
public:
    using TCmdLineProcessor::TCmdLineProcessor;

    void SetSourceDBFactory(TDBObjectFactory* factory) { FSourceDBFactory = factory; }
    void SetDestDBFactory(TDBObjectFactory* factory) { FDestDBFactory = factory; }
    void SetSourceConvertFactory(TDBConvertObjectFactory* factory) { FSourceConvertFactory = factory; }
    void SetDestConvertFactory(TDBConvertObjectFactory* factory) { FDestConvertFactory = factory; }

    // Usage text for --help.
    static QString Usage();

protected:
    bool DoExecute() override;

private:
    bool Logon();
    bool LogonSide(TDBObjectFactory& factory, const QString& section, bool useParams, const QString& failure);
    void RunWorkspace(const QString& path);
    void RunSessionFile(const QString& path);
    void RunSqlFile(const QString& path, const QString& kind);
    bool HasSessionSection(const QString& section) const;
    // False, with the reason logged, when the session parameter is given empty or names a
    // path that cannot be a session file.
    bool RunnableSessionParam();
    // Every session this run performs writes all its items into SQL files, so the run needs
    // no destination database.
    bool RunsOnlyOfflineSessions() const;
    // The parameters or the session file say how to log on to the destination.
    bool HasDestLogonValues(bool logonParams) const;

    QString FSessionPath;
    TDBObjectFactory* FSourceDBFactory = nullptr;
    TDBObjectFactory* FDestDBFactory = nullptr;
    TDBConvertObjectFactory* FSourceConvertFactory = nullptr;
    TDBConvertObjectFactory* FDestConvertFactory = nullptr;
};
