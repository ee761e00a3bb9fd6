/*
 * Drives a command-line database run. DoExecute reads the session and workspace parameters,
 * refuses an unusable session path before any logon, and logs on. It then runs a workspace, else
 * one session file, else the first SQL script parameter given. Logon takes values from the
 * parameters when any parameter name mentions a database or server, otherwise from the session
 * file's SourceDB and TargetDB sections. It skips the destination when every session only writes
 * SQL files. Every outcome is noted in the run summary, whose final status decides DoExecute's
 * result; each session gets its own summary entry and runs through TConvertSessionCmdHandler.
 */
#include "app/UDBConvertCmdLineProcessor.h"

#include "app/UConvertSessionCmdHandler.h"
#include "base/ULog.h"
#include "db/UDBLogon.h"
#include "db/UDBObjectFactory.h"
#include "db/UUniSqlExecutor.h"
#include "platform/UFileUtil.h"
#include "platform/UIniFile.h"
#include "platform/UStopSignals.h"
#include "platform/UTextEncoding.h"
#include "session/UConvertSessionObjectFactory.h"
#include "session/UDataConvertModel.h"
#include "session/UProgressLine.h"
#include "session/URunSummary.h"
#include "session/USessionFileCheck.h"

#include <QFile>
#include <QFileInfo>
#include <unistd.h>

QString TDBConvertCmdLineProcessor::Usage() {
    return QStringLiteral(
        "Usage: tarnlight name=value ...\n"
        "Runs without windows when any parameter is given; without parameters the window opens.\n"
        "\n"
        "  logfile=<file>        log of the run (the lines also go to standard error on a terminal)\n"
        "  session=<file>        run one session file (.uld, .ulq, .uls, .ula)\n"
        "  workspace=<file>      run every session file listed in the file, one path per line\n"
        "  source_sql=<file>     run an SQL script on the source database\n"
        "  dest_sql=<file>       run an SQL script on the destination database\n"
        "  sql=<file>            run an SQL script on the source (else the destination)\n"
        "  summary=<file.json>   at the end of the run, a JSON report of every session and item\n"
        "  loglevel=<level>      debug, info (the default), warn or error\n"
        "  progress=0            no live progress line on a terminal (never shown elsewhere)\n"
        "  postgres_server= postgres_port= postgres_database= postgres_username= postgres_password=\n"
        "  oracle_username= oracle_password= oracle_database=<host:port:SID|host:port/service|alias>\n"
        "  oracle_mode=\n"
        "                        logon parameters; without them the session file's SourceDB and\n"
        "                        TargetDB sections are used\n"
        "\n"
        "Examples:\n"
        "  tarnlight session=/data/orders.uld logfile=/var/log/orders.log\n"
        "  tarnlight workspace=/data/nightly.txt logfile=/var/log/nightly.log\n"
        "  tarnlight dest_sql=/data/after_load.sql session=/data/orders.uld logfile=run.log\n"
        "\n"
        "Exit codes: 0 all rows arrived; 1 an item, a script or a logon failed; 2 bad input\n"
        "(an unknown option, a parameter value, a session or workspace file missing or refused);\n"
        "3 some rows rejected; 128 + the signal's number when stopped (130 SIGINT, 143 SIGTERM).\n"
        "Rejected rows go to <schema>.<table>_bad.csv, named after the destination table, in the\n"
        "Tarnlight folder of your documents folder.\n");
}

// FSessionPath is set first because RunnableSessionParam, Logon and HasSessionSection all read it.
bool TDBConvertCmdLineProcessor::DoExecute() {
    FSessionPath = Param(QStringLiteral("session"));
    const QString workspace = Param(QStringLiteral("workspace"));
    // The session parameter is checked only without a workspace; an absent session parameter
    // passes.
    if (workspace.isEmpty() && !RunnableSessionParam()) return false;
    // For a missing workspace, RunWorkspace is called only to log the error and note bad input; no
    // logon is tried.
    if (!workspace.isEmpty() && !QFile::exists(workspace)) {
        RunWorkspace(workspace);  // says that the file is missing
        return false;
    }
    // LogonSide may already have noted bad input; the failure is noted as well.
    if (!Logon()) {
        Summary().Note(TRunStatus::Failed);
        return false;
    }
    // A workspace takes precedence over the session parameter, and a session over any SQL script
    // parameter.
    if (!workspace.isEmpty()) {
        RunWorkspace(workspace);
    } else if (!FSessionPath.isEmpty()) {
        RunSessionFile(FSessionPath);
    } else {
        // The order is the precedence: with source_sql=a.sql and dest_sql=b.sql, only a.sql runs
        // because of the break.
        const std::pair<const char*, const char*> scripts[] = {
            {"source_sql", "source"}, {"dest_sql", "dest"}, {"sql", "check"}};
        for (const auto& [name, kind] : scripts) {
            const QString path = Param(QString::fromLatin1(name));
            if (path.isEmpty()) continue;
            RunSqlFile(path, QString::fromLatin1(kind));
            break;
        }
    }
    // Any noted problem, including bad input or a stop, makes the result false.
    return Summary().Status() == TRunStatus::Success;
}

bool TDBConvertCmdLineProcessor::RunnableSessionParam() {
    // Covers "session=" given with an empty value: the name is present, but Param returned
    // nothing.
    if (Params().IndexOfName(QStringLiteral("session")) >= 0 && FSessionPath.isEmpty()) {
        Log().Error(QStringLiteral("The parameter session names no file."));
        Summary().Note(TRunStatus::BadInput);
        return false;
    }
    // A path that cannot be a session file (missing, unreadable, a folder, a FIFO that would
    // block the reading of its logon sections, a huge file) is refused before the logon, whose
    // own failure would hide the reason.
    if (!FSessionPath.isEmpty()) {
        const QString problem = TSessionFileCheck::FileProblem(FSessionPath);
        if (!problem.isEmpty()) {
            Log().Error(problem);
            Summary().Note(TRunStatus::BadInput);
            return false;
        }
    }
    return true;
}

bool TDBConvertCmdLineProcessor::HasSessionSection(const QString& section) const {
    // A path with a file problem is never opened as an INI file, and counts as lacking every
    // section.
    if (FSessionPath.isEmpty() || !TSessionFileCheck::FileProblem(FSessionPath).isEmpty()) return false;
    return TIniFile(FSessionPath).SectionExists(section);
}

bool TDBConvertCmdLineProcessor::LogonSide(TDBObjectFactory& factory, const QString& section, bool useParams,
                                           const QString& failure) {
    TDBLogon& logon = *factory.GetLogon();
    // With parameter logon the session file is not consulted for either side.
    if (useParams) return logon.LogonFromParams(Params());
    if (HasSessionSection(section)) return logon.LogonFromIni(FSessionPath, section);
    // Nothing says how to log on: the parameters or the session file lack it.
    Log().Error(failure);
    Summary().Note(TRunStatus::BadInput);
    return false;
}

bool TDBConvertCmdLineProcessor::Logon() {
    // A run with no database factory has nothing to log on to and succeeds.
    if (!FSourceDBFactory && !FDestDBFactory) return true;
    bool logonParams = false;
    // Any name containing "database" or "server", in any case, switches both sides to the
    // parameters; for example postgres_server or oracle_database does, but oracle_username alone
    // does not.
    for (const QString& name : Params().Names()) {
        const QString lower = name.toLower();
        logonParams = logonParams || lower.contains(QLatin1String("database")) || lower.contains(QLatin1String("server"));
    }
    try {
        bool ok = false;
        if (FSourceDBFactory) {
            // When both sides share one factory, there are no logon parameters and there is no
            // SourceDB section, the shared logon uses TargetDB instead.
            const QString section = !logonParams && !HasSessionSection(QStringLiteral("SourceDB")) &&
                                            FDestDBFactory == FSourceDBFactory
                                        ? QStringLiteral("TargetDB")
                                        : QStringLiteral("SourceDB");
            ok = LogonSide(*FSourceDBFactory, section, logonParams,
                           QStringLiteral("Can not logon Source DB, no cmd params, no ini values."));
            if (!ok) return false;
        }
        // A shared factory has already logged on as the source, so it is not logged on twice.
        if (FDestDBFactory && FDestDBFactory != FSourceDBFactory) {
            if (RunsOnlyOfflineSessions() && !HasDestLogonValues(logonParams)) {
                Log().Info(QStringLiteral("No destination logon: every session writes its rows into SQL files."));
                // Any source has already logged on successfully by this point, so the result is
                // true in both cases.
                return FSourceDBFactory ? ok : true;
            }
            ok = LogonSide(*FDestDBFactory, QStringLiteral("TargetDB"), logonParams,
                           QStringLiteral("Can not logon Target DB, no cmd params, no ini values."));
            // The longer hint is added only when nothing said how to log on, not when a given
            // logon failed.
            if (!ok && !logonParams && !HasSessionSection(QStringLiteral("TargetDB")))
                Log().Error(QStringLiteral("A destination logon is missing ([TargetDB] section or oracle_... "
                                           "parameters), or, to write SQL files instead, a folder for the load "
                                           "scripts (SaveToSqlFolder; SaveToSqlFile for one-table sessions)."));
        }
        return ok;
    } catch (const std::exception& e) {
        Log().Error(QString::fromUtf8(e.what()));
        return false;
    }
}

namespace {
// Decodes the file, splits it on LF, drops one trailing empty line and strips a CR from each line.
// For example, "a.uld\r\nb.uld\r\n" gives "a.uld" and "b.uld".
QStringList WorkspaceLines(const QString& path) {
    const QString text = TTextEncoder::Decode(TFileUtil::ReadAll(path));
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    // A workspace written on Windows ends its lines with CR.
    for (QString& line : lines)
        if (line.endsWith(u'\r')) line.chop(1);
    return lines;
}

// A session file whose items all go into SQL files: the one-table kinds name a SQL file,
// the many-table kind a folder for its scripts. A file that cannot be read fails later with
// its own message, so it asks for nothing here.
bool WritesOnlySqlFiles(const QString& path, const TConvertSessionObjectFactory* factory) {
    // A file with a problem or with no section counts as offline, so it does not force a
    // destination logon; its session reports its own error later.
    if (!TSessionFileCheck::FileProblem(path).isEmpty()) return true;
    const QString section = TDataConvertModel::FindSectionName(path);
    if (section.isEmpty()) return true;
    const TIniFile ini(path);
    QString convertType = ini.ReadString(section, QStringLiteral("ConvertType"));
    // Without a ConvertType key, the type comes from the file extension.
    if (convertType.isEmpty() && factory)
        convertType = factory->ConvertTypeOfExtension(u'.' + QFileInfo(path).suffix());
    // The compare ignores case; a value of only whitespace counts as not set.
    const QString key = convertType.compare(QLatin1String("TableSetToTableSet"), Qt::CaseInsensitive) == 0
                            ? QStringLiteral("SaveToSqlFolder")
                            : QStringLiteral("SaveToSqlFile");
    return !ini.ReadString(section, key).trimmed().isEmpty();
}
}  // namespace

// False as soon as any session needs a database, when the workspace is missing, or when no session
// runs at all, as with an SQL script alone; the destination then logs on.
bool TDBConvertCmdLineProcessor::RunsOnlyOfflineSessions() const {
    const QString workspace = Param(QStringLiteral("workspace"));
    QStringList sessions;
    if (!workspace.isEmpty()) {
        if (!QFile::exists(workspace)) return false;
        sessions = WorkspaceLines(workspace);
    } else if (!FSessionPath.isEmpty()) {
        sessions << FSessionPath;
    }
    if (sessions.isEmpty()) return false;
    for (const QString& session : sessions)
        if (!WritesOnlySqlFiles(session, FSessionObjectFactory)) return false;
    return true;
}

// Without logon parameters, the TargetDB section of FSessionPath decides. With them, any parameter
// carrying the destination type's prefix counts: oracle_ for a type starting with "oracle",
// otherwise postgres_.
bool TDBConvertCmdLineProcessor::HasDestLogonValues(bool logonParams) const {
    if (!logonParams) return HasSessionSection(QStringLiteral("TargetDB"));
    const QString prefix = FDestDBFactory->GetDBType().toLower().startsWith(QLatin1String("oracle"))
                               ? QStringLiteral("oracle_")
                               : QStringLiteral("postgres_");
    for (const QString& name : Params().Names())
        if (name.toLower().startsWith(prefix)) return true;
    return false;
}

void TDBConvertCmdLineProcessor::RunWorkspace(const QString& path) {
    if (!QFile::exists(path)) {
        Log().Error(QStringLiteral("workspace file: ") + path + QStringLiteral(" not exists."));
        Summary().Note(TRunStatus::BadInput);
        return;
    }
    Log().Info(path);
    // Also between sessions a stop signal ends the workspace with a word in the log.
    TStopSignals signals;
    for (const QString& line : WorkspaceLines(path)) {
        // A stopped run starts no further session.
        if (TStopSignals::Requested()) {
            Log().Error(QStringLiteral("Stopped by %1: the remaining sessions of the workspace were not started.")
                            .arg(TStopSignals::SignalName()));
            Summary().Note(TRunStatus::Stopped);
            break;
        }
        // Keeps FSessionPath on the session being run.
        FSessionPath = line;
        RunSessionFile(line);
    }
}

void TDBConvertCmdLineProcessor::RunSessionFile(const QString& path) {
    // A bad file gets a bad-input summary entry, and a workspace carries on with its next line.
    const QString problem = TSessionFileCheck::FileProblem(path);
    if (!problem.isEmpty()) {
        Log().Error(problem);
        Summary().Sessions.push_back({path, {}, TRunStatus::BadInput, {}});
        Summary().Note(TRunStatus::BadInput);
        return;
    }
    Log().Info(path);
    if (!FSessionObjectFactory || !FSessionObjectFactory->IsSessionFile(path)) {
        Log().Error(QStringLiteral("invalid session file: ") + path);
        Summary().Sessions.push_back({path, {}, TRunStatus::BadInput, {}});
        Summary().Note(TRunStatus::BadInput);
        return;
    }
    TConvertSessionCmdHandler handler(*FSessionObjectFactory);
    // The entry is added before the run so that, if the run throws, it still exists and can be
    // marked failed.
    Summary().Sessions.emplace_back();
    const std::size_t at = Summary().Sessions.size() - 1;
    try {
        // The handler fills the entry in place; the live progress line depends on the progress
        // parameter and on standard error.
        handler.RunSession(path, LogFileName(), TProgressLine::Wanted(STDERR_FILENO, ProgressWanted()),
                           Summary().Sessions[at]);
    } catch (const std::exception&) {
        Summary().Sessions[at].Status = TRunStatus::Failed;
        Summary().Note(TRunStatus::Failed);
        // After being recorded the exception is rethrown, which also ends a workspace loop before
        // its remaining sessions.
        throw;
    }
    // The session's own status, for example Partly or Stopped, is folded into the run's status.
    Summary().Note(Summary().Sessions[at].Status);
}

void TDBConvertCmdLineProcessor::RunSqlFile(const QString& path, const QString& kind) {
    // "check" (the sql parameter) uses the source factory when there is one, otherwise the
    // destination factory.
    TDBObjectFactory* factory = kind == u"source" ? FSourceDBFactory
                                : kind == u"dest" ? FDestDBFactory
                                                  : (FSourceDBFactory ? FSourceDBFactory : FDestDBFactory);
    // Naming a side that has no factory is bad input rather than a failure.
    if (!factory) {
        Log().Error(QStringLiteral("can not execute sql file, check your parameter sql/source_sql/dest_sql."));
        Summary().Note(TRunStatus::BadInput);
        return;
    }
    Log().Info(QStringLiteral("start execute sql."));
    try {
        // Errors in reading, decoding or running the script all land in the handler below and are
        // noted as failed.
        TUniSqlExecutor executor(&factory->GetConnection());
        const QString sql = TTextEncoder::Decode(TFileUtil::ReadAll(path));
        // The whole script text is logged at info level before it runs.
        Log().Info(sql);
        executor.Execute(sql);
    } catch (const std::exception& e) {
        Log().Error(QStringLiteral("exception: ") + QString::fromUtf8(e.what()));
        Summary().Note(TRunStatus::Failed);
    }
    // The end line is logged even after an error.
    Log().Info(QStringLiteral("end execute sql."));
}
