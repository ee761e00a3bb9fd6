// Tables nobody wrote, run through every path. From each seed the generator (SchemaGenerator.h)
// makes PostgreSQL tables with awkward names, shapes and values; they are copied PostgreSQL ->
// PostgreSQL by every session kind and load type, into existing tables and into tables the
// run creates, and compared value by value and through the catalogs; and they are written
// into Oracle load scripts (every SqlToSqlEncoding, names of 30 and 128 bytes) that the rules
// checker reads.
//
// A finding names a fault by a tag. Faults still open on this branch are listed in
// kKnownFaults: a seed that shows only those is reported, not failed. Any other finding fails
// the run with its seed and the smallest table that still shows it.
//
// GENERATOR_SEEDS=N runs seeds 1..N instead of the handful below; GENERATOR_SEED=n runs one;
// GENERATOR_NO_SHRINK=1 reports failures without looking for their smallest table;
// GENERATOR_MENDED=tag,... holds those known faults as mended.
// Seeds that found a fault go into generator-seeds.txt beside this file and always run.
#include "E2ESupport.h"
#include "SchemaGenerator.h"

#include "dbaccess/UDBConnection.h"
#include "dbaccess/UDBQuery.h"
#include "platform/UTextEncoding.h"
#include "session/USessionValueCodec.h"
#include "support/OracleRules.h"
#include "support/PgTestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <iostream>

namespace {

// ---------------------------------------------------------------------------------------------
// Faults known to be open on this branch. A finding with one of these tags is reported and the
// run goes on; switch Open to false when the mend lands, and the generator holds the mend.
struct TKnownFault {
    const char* Tag;
    bool Open;
    const char* Fault;
};

// Grouped by the mend that closes them; the report of each run names the tags it met.
const TKnownFault kKnownFaults[] = {
    // Generated and unfed columns.
    {"generated-column-fed", false, "an existing destination's generated column is sent a value: every row rejected"},
    {"identity-always-fed", false, "a GENERATED ALWAYS identity column of an existing destination is sent a value "
                                  "without OVERRIDING SYSTEM VALUE: every row rejected"},
    {"unfed-column-bound", false, "a destination column the source does not feed stays an unbound :p_x_0 in the "
                                 "INSERT: every row rejected"},
    // Partitioned tables.
    // Column pairing.
    {"column-pairing-case", false, "two source columns whose names differ only in case are paired with one "
                                  "destination column: values land in the wrong column or rows fail"},
    // Found by the generator, in no list before it.
    {"float-negative-zero", false, "a real or double precision -0 arrives as 0"},
    {"oracle-index-column-renamed", false, "a created Oracle column is renamed (blanks, cutting, suffix) but its index "
                                          "names the source's column (ORA-00904)"},
    {"created-varchar-255", false, "an unbounded varchar is created as varchar(255): longer values are rejected rows"},
    {"created-names-collide", false, "two source tables whose names differ only in case create one destination table"},
    {"partition-and-parent-copied", false, "a session naming a partitioned table and one of its partitions copies "
                                          "the partition's rows twice instead of refusing the run"},
    // Keys, indexes and constraints of created tables.
    {"created-not-null-lost", false, "a created table drops NOT NULL of columns outside keys and unique indexes"},
    {"created-not-null-added", false, "a created table makes a nullable column NOT NULL (single-column unique)"},
    {"created-unique-lost", false, "a created table drops a unique constraint or index of the source"},
    {"created-key-order", false, "a created table's primary key lists its columns in another order"},
    {"created-key-lost", false, "a created table has no primary key where the source has one"},
    {"created-foreign-key-lost", false, "a created table has no foreign key where the source has one"},
    {"created-default-lost", false, "a created table lacks a default of the source"},
    {"created-index-lost", false, "a created table drops an index of the source (one sharing a column with the key)"},
    {"not-null-holds-null", false, "a created Oracle column is NOT NULL and a row gives it NULL (ORA-01400): a unique "
                                  "column over NULLs made NOT NULL, or '' read as NULL"},
    {"oracle-reserved-names", false, "a column named ROWID, or a reserved word written unquoted as a name "
                                    "(ORA-00904/ORA-00903/ORA-00953)"},
    {"oracle-unquoted-names", false, "an index or key name is written unquoted although it holds characters other than "
                                    "letters, digits and _ of ASCII or is a reserved word (ORA-00911/ORA-00953)"},
    {"oracle-index-twice", false, "two indexes over one column list (ORA-01408)"},
    {"oracle-key-too-wide", false, "a key wider than the block allows (ORA-01450)"},
    {"oracle-column-twice", false, "a column named twice in an INSERT or CREATE TABLE (ORA-00957)"},
    {"oracle-names-collide", false, "two created tables, keys or indexes of one run with the same name (ORA-00955/ORA-02264)"},
    {"oracle-tz-key", false, "a key over TIMESTAMP WITH TIME ZONE (ORA-02329)"},
    // Offline Oracle scripts.
    {"script-bom-before-command", false, "UTF-8 + BOM puts the byte order mark in front of SET DEFINE OFF (SP2-0734)"},
    {"script-utf16", false, "a UTF-16 load script, which SQL*Plus cannot read, is written instead of refused"},
    {"script-ansi-lossy", false, "SqlToSqlEncoding=ANSI writes ? for characters it cannot hold instead of a row error"},
    {"national-length", false, "a varchar(n) value of n characters does not fit the NVARCHAR2(n) made for it "
                              "(ORA-12899: lengths in UTF-16 code units)"},
    {"number-time-range", false, "time 24:00:00, more than 38 significant digits or a number below 1E-130 is not a row "
                                "error on every path"},
    {"script-line-bytes", false, "a script line longer than SQL*Plus's limit in bytes (SP2-0027)"},
    {"script-rows-lost", false, "rows read are neither in the script nor rejected"},
    {"oracle-date-mask", false, "a date or time text reaches a DATE/TIMESTAMP column without a mask that reads it "
                               "(ORA-01830/01858/01861)"},
};

const TKnownFault* KnownFault(const QString& tag) {
    for (const TKnownFault& f : kKnownFaults)
        if (tag == QLatin1String(f.Tag)) return &f;
    return nullptr;
}

// What the rules checker reports, by error, when the error stands for a fault listed above;
// the checker's other errors are faults of their own.
struct TRuleTag {
    const char* Error;
    const char* Tag;
};
const TRuleTag kRuleTags[] = {
    {"ORA-12899", "national-length"},       {"ORA-01400", "not-null-holds-null"},  {"ORA-00903", "oracle-reserved-names"},
    {"ORA-00953", "oracle-reserved-names"}, {"ORA-01408", "oracle-index-twice"},   {"ORA-01450", "oracle-key-too-wide"},
    {"ORA-00957", "oracle-column-twice"},   {"ORA-00955", "oracle-names-collide"}, {"ORA-02264", "oracle-names-collide"},
    {"ORA-01830", "oracle-date-mask"},      {"ORA-01858", "oracle-date-mask"},     {"ORA-01861", "oracle-date-mask"},
    {"ORA-01873", "number-time-range"},     {"ORA-01426", "number-time-range"},    {"ORA-01438", "number-time-range"},
    {"SP2-0027", "script-line-bytes"},
};

// The tag of a rules checker's violation. ORA-00904 and ORA-02329 name older rules as well;
// only their forms that stand for a listed fault carry its tag.
QString RuleTag(const QString& violation) {
    if (violation.startsWith(QLatin1String("ORA-00904")))
        return violation.contains(QLatin1String("ROWID"), Qt::CaseInsensitive) ? QStringLiteral("oracle-reserved-names")
                                                                               : QStringLiteral("oracle-index-column-renamed");
    if (violation.startsWith(QLatin1String("ORA-02329")) && violation.contains(QLatin1String("TIME ZONE"), Qt::CaseInsensitive))
        return QStringLiteral("oracle-tz-key");
    for (const TRuleTag& rt : kRuleTags)
        if (violation.startsWith(QLatin1String(rt.Error))) return QLatin1String(rt.Tag);
    return QStringLiteral("rules ") + violation.section(u' ', 0, 0);
}

struct TFinding {
    QString Tag;
    QString Path;
    QString Table;  // the source table that shows it, when one does
    QString Detail;
};

bool Open(const TFinding& f);

QString Env(const char* name) { return qEnvironmentVariable(name); }

// ---------------------------------------------------------------------------------------------
// Reading PostgreSQL as it is, without parameter markers (names here hold ":" and "?").
QStringList Rows(TDBConnection& c, const QString& sql) {
    TDBQuery q(c);
    q.SetParamCheck(false);
    q.SetSQL(sql);
    QStringList rows;
    for (q.Open(); !q.Eof(); q.Next()) {
        QStringList values;
        for (int i = 0; i < q.FieldCount(); ++i) values << (q.IsNull(i) ? QStringLiteral("<null>") : q.Value(i));
        rows << values.join(QChar(0x1F));
    }
    return rows;
}

// A value for a failure message: control characters as \xNN.
QString Shown(const QString& value) {
    QString out;
    for (const QChar c : value.left(200)) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0'));
        else out += c;
    }
    return value.size() > 200 ? out + QStringLiteral("...") : out;
}

QString Lit(const QString& s) { return u'\'' + QString(s).replace(u'\'', QLatin1String("''")) + u'\''; }

// The column names of a table as stored, in order.
QStringList ColumnsOf(TDBConnection& c, const QString& schema, const QString& table) {
    return Rows(c, QStringLiteral("select attname from pg_attribute where attrelid = (%1)::regclass and attnum > 0 "
                                  "and not attisdropped order by attnum")
                       .arg(Lit(gen::Qualified(schema, table))));
}

// One line per row, every column as text, sorted: two tables hold the same rows when these agree.
QStringList RowTexts(TDBConnection& c, const QString& from, const QStringList& columns, bool only = false) {
    if (columns.isEmpty()) return Rows(c, QStringLiteral("select count(*) from %1").arg(from));
    QStringList texts;
    for (const QString& col : columns) texts << QStringLiteral("(%1)::text").arg(gen::Quote(col));
    QStringList rows = Rows(c, QStringLiteral("select (array[%1])::text from %2%3")
                                   .arg(texts.join(", "), only ? QStringLiteral("only ") : QString(), from));
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The columns whose values differ between the two tables (compared as sorted value lists),
// with the first value that does.
QStringList ColumnDifferences(TDBConnection& c, const QString& source, const QStringList& sourceColumns,
                              const QString& dest, const QStringList& destColumns) {
    QStringList out;
    for (qsizetype i = 0; i < sourceColumns.size() && i < destColumns.size(); ++i) {
        const QStringList a = RowTexts(c, source, {sourceColumns[i]}), b = RowTexts(c, dest, {destColumns[i]});
        if (a == b) continue;
        qsizetype k = 0;
        while (k < a.size() && k < b.size() && a[k] == b[k]) ++k;
        out << QStringLiteral("column %1: source %2 | destination %3")
                   .arg(sourceColumns[i], Shown(a.value(k, "<none>")), Shown(b.value(k, "<none>")));
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
class TRunner {
public:
    TRunner(const e2e::Workspace& w, const testsupport::PgServer& pg, QString prefix)
        : W(w), Pg(pg), Prefix(std::move(prefix)), C(testsupport::ConnectPg(pg)) {}

    QString Src() const { return Prefix + QStringLiteral("_src"); }
    QString Dst() const { return Prefix + QStringLiteral("_dst"); }
    QString New() const { return Prefix + QStringLiteral("_new"); }

    void Sql(const QString& sql) { testsupport::RunSql(*C, sql); }

    // The schema's source tables in place (again only when another schema was installed).
    bool Install(const gen::TSchema& s, QString* error) {
        const QStringList ddl = gen::Ddl(s, Src());
        if (ddl == FInstalled) return true;
        FInstalled.clear();
        Sql(QStringLiteral("drop schema if exists %1 cascade; ").arg(gen::Quote(Src())));
        Sql(QStringLiteral("create schema %1").arg(gen::Quote(Src())));
        for (const QString& statement : ddl) {
            try {
                Sql(statement);
            } catch (const std::exception& e) {
                *error = QString::fromUtf8(e.what()) + QStringLiteral("\nin: ") + statement.left(2000);
                return false;
            }
        }
        FInstalled = ddl;
        return true;
    }

    void FreshSchema(const QString& name) {
        Sql(QStringLiteral("drop schema if exists %1 cascade").arg(gen::Quote(name)));
        Sql(QStringLiteral("create schema %1").arg(gen::Quote(name)));
    }

    // The existing destination: every table plain, without rows, with its extra column.
    void MakeDestination(const gen::TSchema& s) {
        FreshSchema(Dst());
        for (const QString& statement : gen::Ddl(s, Dst(), true)) Sql(statement);
    }

    e2e::RunResult RunSession(const QString& file, const QStringList& load, bool pgDestination,
                              const QString& config = QString()) {
        W.Write("data/Tarnlight/config.ini", pgDestination ? QStringLiteral("[Destination]\nDBType=Postgres\n")
                                                           : QStringLiteral("[DBImport]\n") + config);
        QString logons = W.LogonSections();
        if (!pgDestination) logons = logons.left(logons.indexOf("[TargetDB]"));
        W.Write(file, logons + "[Load]\n" + load.join('\n') + "\nErrorsToAllow=100000\n");
        return W.Run({"session=" + W.Path(file)});
    }

    const e2e::Workspace& W;
    testsupport::PgServer Pg;
    QString Prefix;
    std::unique_ptr<TDBConnection> C;
    QStringList FInstalled;
};

// The fed-or-not columns every comparison reads: all columns of the source table.
QStringList SourceColumns(const gen::TTable& t) {
    QStringList names;
    for (const gen::TColumn& c : t.Columns) names << c.Name;
    return names;
}

// The tables a user chooses when choosing all tables of the schema: every table, no partition.
QStringList Chosen(const gen::TSchema& s) {
    QStringList names;
    for (const gen::TTable& t : s.Tables) names << t.Name;
    return names;
}

// The errors a run logged for rejected rows, and how each names a known fault.
QString TagOfLog(const QString& log) {
    if (log.contains(QLatin1String("identity column defined as GENERATED ALWAYS"))) return QStringLiteral("identity-always-fed");
    if (log.contains(QLatin1String("cannot insert a non-DEFAULT value into column")))
        return QStringLiteral("generated-column-fed");
    if (log.contains(QLatin1String("syntax error at or near \":\""))) return QStringLiteral("unfed-column-bound");
    if (log.contains(QLatin1String("value too long for type character varying(255)")))
        return QStringLiteral("created-varchar-255");
    // A created column NOT NULL that the source lets hold NULL (a unique constraint over it).
    if (log.contains(QLatin1String("violates not-null constraint"))) return QStringLiteral("created-not-null-added");
    return {};
}

// The first few error lines of a run's log, each once, with the line after each (the message).
QString LogErrors(const QString& log) {
    QStringList lines;
    const QStringList all = log.split(u'\n');
    for (qsizetype i = 0; i < all.size() && lines.size() < 8; ++i) {
        if (all[i].startsWith(QLatin1String("ERROR:"))) {
            if (!lines.contains(all[i].left(300))) lines << all[i].left(300);
            continue;
        }
        if (!all[i].contains(QLatin1String("[error]")) && !all[i].contains(QLatin1String("Error"))) continue;
        QString text = all[i].section(u']', 2).trimmed().left(300);
        if (i + 1 < all.size() && !all[i + 1].startsWith(u'[')) text += QStringLiteral(" ") + all[i + 1].left(300);
        if (!lines.contains(text)) lines << text;
    }
    return lines.join(u'\n');
}

// Rows of the source against rows of the destination; a run that rejected rows is explained
// by the log's errors when they name a known fault.
// Whether two columns of the table have names that differ only in case.
bool HasCaseTwins(const gen::TTable& t) {
    QSet<QString> folded;
    for (const gen::TColumn& c : t.Columns) {
        if (folded.contains(c.Name.toLower())) return true;
        folded.insert(c.Name.toLower());
    }
    return false;
}

// Tables the program refuses with a message, as it should: a name with a double quote into
// Oracle (no Oracle name holds one), a column name with ";" or "|" in a table set (no session
// file can store it).
bool Refused(const gen::TTable& t, const QString& log) {
    for (const gen::TColumn& c : t.Columns) {
        if (c.Name.contains(u'"') && log.contains(QLatin1String("which an Oracle name cannot hold"))) return true;
        if ((c.Name.contains(u';') || c.Name.contains(u'|')) && log.contains(QLatin1String("which a session file cannot store")))
            return true;
    }
    // Columns whose names differ only in case, into a table whose names Oracle's case made
    // equal (one of them renamed): no name pairs the second, and the run says so before any row.
    return HasCaseTwins(t) && log.contains(QLatin1String("have no column of the same name in the destination table"));
}

// A parent of inherited tables reads its children's rows too; a copy of the parent's own rows
// alone is taken as well.
void CompareRows(TRunner& r, const gen::TTable& t, const QString& dest, const QStringList& destColumns,
                 const QString& path, const e2e::RunResult& run, QList<TFinding>& findings) {
    const QString source = gen::Qualified(r.Src(), t.Name);
    const QStringList columns = SourceColumns(t);
    const QStringList want = RowTexts(*r.C, source, columns), got = RowTexts(*r.C, dest, destColumns);
    if (want == got) return;
    if (RowTexts(*r.C, source, columns, true) == got) return;
    if (Refused(t, run.Log) && got.isEmpty()) return;
    QString tag = TagOfLog(run.Log);
    QString detail = QStringLiteral("%1 source rows, %2 destination rows").arg(want.size()).arg(got.size());
    if (want.size() == got.size()) {
        const QStringList differences = ColumnDifferences(*r.C, source, columns, dest, destColumns);
        detail += u'\n' + differences.join(u'\n');
        // Every column that differs is a float column holding -0.
        bool negativeZero = !differences.isEmpty();
        for (const QString& d : differences) {
            const QString name = d.section(u':', 0, 0).mid(7);
            const qsizetype at = t.ColumnIndex(name);
            negativeZero = negativeZero && at >= 0 &&
                           (t.Columns[at].Kind == gen::TKind::Real || t.Columns[at].Kind == gen::TKind::Double) &&
                           Rows(*r.C, QStringLiteral("select count(*) from %1 where %2::text = '-0'").arg(source, gen::Quote(name)))
                                   .value(0)
                                   .toInt() > 0;
        }
        if (tag.isEmpty() && negativeZero) tag = QStringLiteral("float-negative-zero");
    }
    if (tag.isEmpty() && HasCaseTwins(t)) tag = QStringLiteral("column-pairing-case");
    if (tag.isEmpty()) tag = want.size() != got.size() ? QStringLiteral("rows-lost") : QStringLiteral("values-differ");
    detail += u'\n' + LogErrors(run.Log);
    findings << TFinding{tag, path, t.Name, detail};
}

// ---------------------------------------------------------------------------------------------
// The created table's name as the destination stores it, found among the schema's tables.
QString FindCreated(TRunner& r, const QString& sourceName) {
    const QStringList tables = Rows(*r.C, QStringLiteral("select relname from pg_class where relnamespace = %1::regnamespace "
                                                         "and relkind in ('r', 'p')")
                                              .arg(Lit(gen::Quote(r.New()))));
    if (tables.contains(sourceName)) return sourceName;
    const auto squeeze = [](QString s) {
        s = s.toLower();
        s.remove(QRegularExpression(QStringLiteral("[^\\p{L}\\p{N}]")));
        return s;
    };
    QStringList matches;
    for (const QString& t : tables)
        if (squeeze(t) == squeeze(sourceName)) matches << t;
    return matches.size() == 1 ? matches.first() : QString();
}

struct TCatalog {
    QStringList NotNull;              // positions
    QString PrimaryKey;               // positions in key order
    QSet<QString> Uniques;            // sorted positions of unique constraints and unique plain indexes
    QSet<QString> Indexes;            // positions of plain indexes that are not unique
    int OtherUniques = 0;             // partial and expression unique indexes
    QStringList Defaults;             // positions with a default
    int ForeignKeys = 0;
};

bool IsTrue(const QString& value) {
    const QString v = value.toLower();
    return v == u"true" || v == u"t" || v == u"1" || v == u"-1";
}

// plain: the positions of the source's columns that are neither generated nor identity columns.
TCatalog CatalogOf(TRunner& r, const QString& schema, const QString& table, const QSet<int>& plain) {
    TCatalog c;
    const QString rel = Lit(gen::Qualified(schema, table));
    const QString position = QStringLiteral("(select count(*) from pg_attribute b where b.attrelid = a.attrelid and "
                                            "b.attnum > 0 and not b.attisdropped and b.attnum <= a.attnum)");
    for (const QString& row : Rows(*r.C, QStringLiteral("select %1, a.attnotnull, a.atthasdef from pg_attribute a where "
                                                        "a.attrelid = (%2)::regclass and a.attnum > 0 and not a.attisdropped")
                                             .arg(position, rel))) {
        const QStringList f = row.split(QChar(0x1F));
        if (!plain.contains(f[0].toInt())) continue;
        if (IsTrue(f[1])) c.NotNull << f[0];
        if (IsTrue(f[2])) c.Defaults << f[0];
    }
    const QString keyPositions = QStringLiteral(
        "(select string_agg((select count(*) from pg_attribute b where b.attrelid = i.indrelid and b.attnum > 0 and not "
        "b.attisdropped and b.attnum <= k.n)::text, ',' order by k.o) from unnest(i.indkey) with ordinality k(n, o))");
    c.PrimaryKey = Rows(*r.C, QStringLiteral("select %1 from pg_index i where i.indrelid = (%2)::regclass and i.indisprimary")
                                  .arg(keyPositions, rel))
                       .value(0);
    for (const QString& row :
         Rows(*r.C, QStringLiteral("select %1 from pg_index i where i.indrelid = (%2)::regclass and i.indisunique and not "
                                   "i.indisprimary and i.indpred is null and i.indexprs is null")
                        .arg(keyPositions, rel))) {
        QStringList parts = row.split(u',');
        std::sort(parts.begin(), parts.end());
        c.Uniques.insert(parts.join(u','));
    }
    for (const QString& row :
         Rows(*r.C, QStringLiteral("select %1 from pg_index i where i.indrelid = (%2)::regclass and not i.indisunique and "
                                   "i.indpred is null and i.indexprs is null")
                        .arg(keyPositions, rel)))
        c.Indexes.insert(row);
    c.OtherUniques = Rows(*r.C, QStringLiteral("select count(*) from pg_index i where i.indrelid = (%1)::regclass and "
                                               "i.indisunique and (i.indpred is not null or i.indexprs is not null)")
                                    .arg(rel))
                         .value(0)
                         .toInt();
    c.ForeignKeys = Rows(*r.C, QStringLiteral("select count(*) from pg_constraint where conrelid = (%1)::regclass and "
                                              "contype = 'f'")
                                   .arg(rel))
                        .value(0)
                        .toInt();
    return c;
}

// Keys, unique constraints, NOT NULL, defaults and foreign keys of a created table against the
// source's, by column position.
// foreignKeyTag: the tag of lost foreign keys, when the fault that loses them is another one.
void CompareCatalogs(TRunner& r, const gen::TTable& t, const QString& created, const QString& path,
                     QList<TFinding>& findings, const char* foreignKeyTag = "created-foreign-key-lost") {
    QSet<int> plain;
    for (qsizetype i = 0; i < t.Columns.size(); ++i)
        if (t.Columns[i].Fed()) plain.insert(int(i) + 1);
    const TCatalog want = CatalogOf(r, r.Src(), t.Name, plain), got = CatalogOf(r, r.New(), created, plain);
    const auto add = [&](const char* tag, const QString& detail) { findings << TFinding{tag, path, t.Name, detail}; };
    for (const QString& p : want.NotNull)
        if (!got.NotNull.contains(p)) add("created-not-null-lost", QStringLiteral("column %1 lost NOT NULL").arg(p));
    for (const QString& p : got.NotNull)
        if (!want.NotNull.contains(p)) add("created-not-null-added", QStringLiteral("column %1 became NOT NULL").arg(p));
    if (!want.PrimaryKey.isEmpty() && got.PrimaryKey.isEmpty()) add("created-key-lost", want.PrimaryKey);
    else if (want.PrimaryKey != got.PrimaryKey)
        add("created-key-order", QStringLiteral("key (%1) became (%2)").arg(want.PrimaryKey, got.PrimaryKey));
    // A unique index over the key's own columns is the key again: the key holds it.
    QStringList keyColumns = got.PrimaryKey.split(u',', Qt::SkipEmptyParts);
    std::sort(keyColumns.begin(), keyColumns.end());
    for (const QString& u : want.Uniques)
        if (!got.Uniques.contains(u) && u != keyColumns.join(u','))
            add("created-unique-lost", QStringLiteral("unique (%1) lost").arg(u));
    if (got.OtherUniques < want.OtherUniques)
        add("created-unique-lost", QStringLiteral("%1 partial or expression unique indexes, %2 created").arg(want.OtherUniques).arg(got.OtherUniques));
    // An index over the same columns as a unique one is the one allowed to go.
    for (const QString& i : want.Indexes) {
        QStringList sorted = i.split(u',');
        std::sort(sorted.begin(), sorted.end());
        if (!got.Indexes.contains(i) && !got.Uniques.contains(sorted.join(u',')) && got.PrimaryKey != i)
            add("created-index-lost", QStringLiteral("index (%1) lost").arg(i));
    }
    for (const QString& p : want.Defaults)
        if (!got.Defaults.contains(p)) add("created-default-lost", QStringLiteral("column %1 lost its default").arg(p));
    if (got.ForeignKeys < want.ForeignKeys)
        add(foreignKeyTag, QStringLiteral("%1 foreign keys, %2 created").arg(want.ForeignKeys).arg(got.ForeignKeys));
}

// ---------------------------------------------------------------------------------------------
// The paths. Each runs the schema through the program and adds what it finds.
using TPath = std::function<void(TRunner&, const gen::TSchema&, QList<TFinding>&)>;

QString TableMaps(const QStringList& sources, const QStringList& dests) {
    QStringList entries;
    for (qsizetype i = 0; i < sources.size(); ++i)
        entries << TSessionValueCodec::JoinEntry({"-1", sources[i], dests[i]}, {"selected", "source", "dest"});
    return TSessionValueCodec::JoinBarList(entries, QStringLiteral("TableMaps"));
}

QStringList SetSession(TRunner& r, const QStringList& chosen, const QStringList& dests, const QString& destSchema,
                       const QString& loadType) {
    return {"ConvertType=TableSetToTableSet", "SourceType=TableSet", "DestType=TableSet", "SourceSchema=" + r.Src(),
            "SelectedItems=" + TSessionValueCodec::ToCommaText(chosen), "DestSchema=" + destSchema,
            "LoadType=" + loadType, "TableMaps=" + TableMaps(chosen, dests)};
}

// Every table into a table the run creates.
void PgCreated(TRunner& r, const gen::TSchema& s, QList<TFinding>& findings) {
    r.FreshSchema(r.New());
    const QStringList chosen = Chosen(s);
    const auto run = r.RunSession("c.ula", SetSession(r, chosen, QStringList(chosen.size(), "To Be Created"), r.New(), "Append"),
                                  true);
    QSet<QString> folded;
    for (const gen::TTable& t : s.Tables) {
        // Two tables whose names differ only in case: each is created, the later one under a
        // name with a suffix ("t0", "t0_2").
        if (folded.contains(t.Name.toLower())) {
            const qsizetype twins = std::count_if(s.Tables.begin(), s.Tables.end(),
                                                  [&](const gen::TTable& o) { return o.Name.toLower() == t.Name.toLower(); });
            const QRegularExpression named(u'^' + QRegularExpression::escape(t.Name.toLower()) + QStringLiteral("(_\\d+)?$"));
            const QStringList created = Rows(*r.C, QStringLiteral("select lower(relname) from pg_class where relnamespace = "
                                                                  "%1::regnamespace and relkind in ('r', 'p')")
                                                       .arg(Lit(gen::Quote(r.New()))));
            if (created.filter(named).size() < twins)
                for (const gen::TTable& other : s.Tables)
                    if (other.Name.toLower() == t.Name.toLower())
                        findings << TFinding{"created-names-collide", "created tables", other.Name, QStringLiteral("beside ") + t.Name};
            continue;
        }
        folded.insert(t.Name.toLower());
        if (std::count_if(s.Tables.begin(), s.Tables.end(), [&](const gen::TTable& o) { return o.Name.toLower() == t.Name.toLower(); }) > 1)
            continue;
        const QString created = FindCreated(r, t.Name);
        if (created.isEmpty()) {
            if (Refused(t, run.Log)) continue;
            const QString tag = !TagOfLog(run.Log).isEmpty() ? TagOfLog(run.Log)
                                : HasCaseTwins(t)           ? QStringLiteral("column-pairing-case")
                                                            : QStringLiteral("table-not-created");
            findings << TFinding{tag, "created tables", t.Name, LogErrors(run.Log)};
            continue;
        }
        const QStringList destColumns = ColumnsOf(*r.C, r.New(), created).mid(0, t.Columns.size());
        if (destColumns.size() < t.Columns.size()) {
            findings << TFinding{"columns-lost", "created tables", t.Name,
                                 QStringLiteral("%1 columns created of %2").arg(destColumns.size()).arg(t.Columns.size())};
            continue;
        }
        CompareRows(r, t, gen::Qualified(r.New(), created), destColumns, "created tables", run, findings);
        // A key to a table with a case twin may find the twin's table (created-names-collide).
        const bool twinTarget = std::any_of(t.ForeignKeys.begin(), t.ForeignKeys.end(), [&](const gen::TForeignKey& fk) {
            return std::count_if(s.Tables.begin(), s.Tables.end(), [&](const gen::TTable& o) {
                       return o.Name.toLower() == fk.RefTable.toLower();
                   }) > 1;
        });
        CompareCatalogs(r, t, created, "created tables", findings,
                        twinTarget ? "created-names-collide" : "created-foreign-key-lost");
    }
}

// A copy of the source's own rows in the existing destination (enums are types of each schema).
void Prefill(TRunner& r, const gen::TTable& t) {
    QStringList fed, values;
    for (const gen::TColumn& c : t.Columns) {
        if (!c.Fed()) continue;
        fed << gen::Quote(c.Name);
        values << (c.Kind == gen::TKind::Enum ? QStringLiteral("%1::text::%2.mood").arg(gen::Quote(c.Name), gen::Quote(r.Dst()))
                                              : gen::Quote(c.Name));
    }
    if (!fed.isEmpty())
        r.Sql(QStringLiteral("insert into %1 (%2) select %3 from only %4")
                  .arg(gen::Qualified(r.Dst(), t.Name), fed.join(", "), values.join(", "), gen::Qualified(r.Src(), t.Name)));
}

// Every table into an existing table, emptied first.
void PgExisting(TRunner& r, const gen::TSchema& s, QList<TFinding>& findings) {
    r.MakeDestination(s);
    const QStringList chosen = Chosen(s);
    // Rows that "Replace" must remove first.
    for (const gen::TTable& t : s.Tables) Prefill(r, t);
    const auto run = r.RunSession("e.ula", SetSession(r, chosen, chosen, r.Dst(), "Replace"), true);
    for (const gen::TTable& t : s.Tables)
        CompareRows(r, t, gen::Qualified(r.Dst(), t.Name), SourceColumns(t), "existing tables", run, findings);
}

// One table by each one-table kind and load type.
void PgOneTable(TRunner& r, const gen::TSchema& s, QList<TFinding>& findings, int variant) {
    const gen::TTable& t = s.Tables[variant % s.Tables.size()];
    const QString dest = gen::Qualified(r.Dst(), t.Name);
    QStringList fed;
    for (const gen::TColumn& c : t.Columns)
        if (c.Fed()) fed << gen::Quote(c.Name);
    const int kind = (variant / 7) % 3;
    int loadType = (variant / 3) % 4;
    // Update and Upsert need a one-column key whose other columns the run may write.
    bool plain = t.PrimaryKey.size() == 1;
    for (const gen::TColumn& c : t.Columns) plain = plain && c.Fed();
    if (!plain) loadType = loadType % 2;
    r.MakeDestination(s);
    if (loadType >= 1 && !fed.isEmpty()) {
        Prefill(r, t);
        if (loadType >= 2) {
            for (const gen::TColumn& c : t.Columns)
                if (!c.NotNull && !t.PrimaryKey.contains(c.Name))
                    r.Sql(QStringLiteral("update %1 set %2 = null").arg(dest, gen::Quote(c.Name)));
            if (loadType == 3)
                r.Sql(QStringLiteral("delete from %1 where ctid in (select ctid from %1 limit %2)").arg(dest).arg(t.Rows.size() / 2));
        }
    }
    QStringList load;
    QString path;
    if (kind == 0) {
        path = "TableToTable";
        load = {"ConvertType=TableToTable", "SourceType=Table", "DestType=Table", "SourceSchema=" + r.Src(),
                "SourceTable=" + t.Name};
    } else if (kind == 1) {
        path = "QueryToTable";
        QStringList all;
        for (const gen::TColumn& c : t.Columns) all << gen::Quote(c.Name);
        load = {"ConvertType=QueryToTable", "SourceType=Query", "DestType=Table",
                "Sql=" + TSessionValueCodec::EncodeQuery(QStringLiteral("select %1\r\nfrom %2").arg(all.join(", "),
                                                                                              gen::Qualified(r.Src(), t.Name)))};
    } else {
        // Several tables into one: the table and an empty one of the same columns.
        path = "TableSetToTable";
        const QString empty = t.Name.left(40) + QStringLiteral("_empty");
        r.Sql(QStringLiteral("drop table if exists %1").arg(gen::Qualified(r.Src(), empty)));
        r.Sql(QStringLiteral("create table %1 (like %2)").arg(gen::Qualified(r.Src(), empty), gen::Qualified(r.Src(), t.Name)));
        r.FInstalled.clear();
        load = {"ConvertType=TableSetToTable", "SourceType=TableSet", "DestType=Table", "SourceSchema=" + r.Src(),
                "SelectedItems=" + TSessionValueCodec::ToCommaText({t.Name, empty})};
    }
    static const char* kLoadTypes[] = {"Append", "Replace", "Update", "Upsert"};
    path += QStringLiteral(", ") + QLatin1String(kLoadTypes[loadType]);
    load << "DestSchema=" + r.Dst() << "DestTable=" + t.Name << QStringLiteral("LoadType=%1").arg(loadType);
    if (loadType >= 2) load << "UpdateKey=" + t.PrimaryKey.first();
    const auto run = r.RunSession(QStringLiteral("one.ul") + QStringLiteral("dqs")[kind], load, true);
    CompareRows(r, t, dest, SourceColumns(t), path, run, findings);
}

// A session naming a partitioned table and one of its partitions is refused before any row.
void PgPartitionAndParent(TRunner& r, const gen::TSchema& s, QList<TFinding>& findings) {
    for (const gen::TTable& t : s.Tables) {
        if (t.PartitionColumn.isEmpty()) continue;
        r.FreshSchema(r.New());
        const QString partition = t.Partitions().first().section(u'|', 0, 0);
        const QStringList chosen{t.Name, partition};
        const auto run = r.RunSession("p.ula", SetSession(r, chosen, {"To Be Created", "To Be Created"}, r.New(), "Append"), true);
        const QString created = FindCreated(r, t.Name), createdPart = FindCreated(r, partition);
        int rows = 0;
        for (const QString& name : {created, createdPart})
            if (!name.isEmpty()) rows += Rows(*r.C, QStringLiteral("select count(*) from %1").arg(gen::Qualified(r.New(), name))).value(0).toInt();
        const bool refused = run.ExitCode != 0 && rows == 0 && run.Log.contains(t.Name) && run.Log.contains(partition);
        if (!refused)
            findings << TFinding{"partition-and-parent-copied", "parent and partition chosen", t.Name,
                                 QStringLiteral("%1 rows written, exit code %2").arg(rows).arg(run.ExitCode)};
        return;
    }
}

// ---------------------------------------------------------------------------------------------
// Oracle load scripts.

// The CREATE TABLE columns of a script statement: name -> type text, in order.
QList<QPair<QString, QString>> CreatedColumns(const QString& create) {
    QList<QPair<QString, QString>> columns;
    const qsizetype open = create.indexOf(u'(');
    if (open < 0) return columns;
    static const QRegularExpression line(QStringLiteral("^\"((?:[^\"]|\"\")*)\" ([^\\r\\n]*?),?$"));
    // SQL*Plus hands a statement over with its lines joined by line feeds.
    for (const QString& l : create.mid(open + 1).split(u'\n')) {
        const auto m = line.match(l.trimmed());
        if (m.hasMatch()) columns << qMakePair(m.captured(1), m.captured(2).trimmed());
    }
    return columns;
}

// A column named twice in an INSERT's column list or a CREATE TABLE (names compared as Oracle
// stores them), or empty.
QString NamedTwice(const QString& statement) {
    QStringList names;
    if (statement.startsWith(QLatin1String("create table"), Qt::CaseInsensitive)) {
        for (const auto& column : CreatedColumns(statement)) names << column.first;
    } else if (statement.startsWith(QLatin1String("insert into"), Qt::CaseInsensitive)) {
        const qsizetype open = statement.indexOf(QLatin1String(" ("));
        const qsizetype close = statement.indexOf(QLatin1String(") "), open);
        static const QRegularExpression quoted(QStringLiteral("\"((?:[^\"]|\"\")*)\""));
        for (auto it = quoted.globalMatch(statement.mid(open, close - open)); it.hasNext();) names << it.next().captured(1);
    }
    QSet<QString> seen;
    for (const QString& n : names) {
        if (seen.contains(n)) return QStringLiteral("\"%1\" twice in: %2").arg(n, statement.left(300));
        seen.insert(n);
    }
    return {};
}

// Index and key names a statement writes without quotes that Oracle reads only quoted: names
// with other characters than ASCII letters, digits, _, $ and #, or reserved words.
QString UnquotedName(const QString& statement) {
    static const QRegularExpression named(
        QStringLiteral("^create (?:unique )?index (\\S+) on|CONSTRAINT (\\S+) (?:PRIMARY KEY|UNIQUE|FOREIGN KEY)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_$#]*$"));
    for (auto it = named.globalMatch(statement); it.hasNext();) {
        const auto m = it.next();
        const QString name = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
        if (name.startsWith(u'"')) continue;
        if (!plain.match(name).hasMatch() || gen::OracleReservedWords().contains(name.toUpper())) return name;
    }
    return {};
}

// Keeps statements for the Oracle parse after the tests, all but those that show an open fault
// the parse would refuse them for (the finding names them instead).
void KeepForParse(const QStringList& statements, const QString& path, const QString& table, QList<TFinding>& findings) {
    QStringList kept;
    for (const QString& statement : statements) {
        const QString name = UnquotedName(statement);
        if (name.isEmpty()) {
            kept << statement;
            continue;
        }
        const TFinding f{"oracle-unquoted-names", path, table, QStringLiteral("%1 in: %2").arg(name, statement.left(300))};
        findings << f;
        if (!Open(f)) kept << statement;
    }
    oraclerules::KeepForParse(kept);
}

// Counts of one table's run in the log: rows written and rows rejected, per table in order.
QList<QPair<int, int>> LoggedCounts(const QString& log) {
    QList<QPair<int, int>> counts;
    static const QRegularExpression converted(
        QStringLiteral("\\t(\\d+) records    Elapsed: [^\\r\\n]*?(?:\\.  (\\d+) rows can not convert\\.)?\\r?\\n"));
    for (auto it = converted.globalMatch(log); it.hasNext();) {
        const auto m = it.next();
        counts << qMakePair(m.captured(1).toInt(), m.captured(2).toInt());
    }
    return counts;
}

// Rows written and rejected per source table of a run that converts several: the counts line
// after each table's "From Table: schema.name" line.
QHash<QString, QPair<int, int>> LoggedCountsByTable(const QString& log, const QString& schema) {
    QHash<QString, QPair<int, int>> counts;
    const QString from = QStringLiteral("\tFrom Table: ") + schema + u'.';
    qsizetype at = log.indexOf(from);
    while (at >= 0) {
        const qsizetype end = log.indexOf(u'\n', at);
        const QString table = log.mid(at + from.size(), end - at - from.size()).trimmed();
        const qsizetype next = log.indexOf(from, end);
        const QList<QPair<int, int>> c = LoggedCounts(log.mid(end, next < 0 ? -1 : next - end));
        if (!c.isEmpty()) counts.insert(table, c.first());
        at = next;
    }
    return counts;
}


// A script read the way SQL*Plus reads it, checked by the rules, its values against the
// source's: text columns hold the source's texts (Oracle reads '' as NULL), national columns
// fit their values, NOT NULL columns get no NULL.
void CheckScript(TRunner& r, const gen::TTable& t, const QString& script, oraclerules::TChecker& rules,
                 const QString& path, int rowsWritten, bool compareTexts, QList<TFinding>& findings,
                 bool ownRowsOnly = false) {
    const QStringList violations = rules.CheckScript(script);
    KeepForParse(rules.ScriptStatements(), path, t.Name, findings);
    for (const QString& v : violations) findings << TFinding{RuleTag(v), path, t.Name, v.left(600)};
    QList<QPair<QString, QString>> columns;
    QList<QStringList> inserts;
    QList<QList<bool>> nulls;
    for (const QString& statement : rules.ScriptStatements()) {
        if (statement.startsWith(QLatin1String("create table"), Qt::CaseInsensitive)) columns = CreatedColumns(statement);
        QString insert = statement;
        if (insert.startsWith(QLatin1String("DECLARE"))) {
            insert = insert.mid(insert.indexOf(QLatin1String("insert into")));
            insert = insert.left(insert.indexOf(u';'));
        }
        if (insert.startsWith(QLatin1String("insert into"))) {
            inserts << oraclerules::InsertValues(insert);
            nulls << oraclerules::InsertNulls(insert);
        }
        if (const QString twice = NamedTwice(insert.startsWith(QLatin1String("insert into")) ? insert : statement); !twice.isEmpty())
            findings << TFinding{"oracle-column-twice", path, t.Name, twice};
    }
    if (inserts.size() != rowsWritten) {
        findings << TFinding{"script-rows-lost", path, t.Name,
                             QStringLiteral("the log says %1 rows written, the script holds %2").arg(rowsWritten).arg(inserts.size())};
        // The texts of a script that lost rows differ from the source's for that reason alone.
        compareTexts = false;
    }
    if (columns.size() != t.Columns.size()) return;
    for (const QStringList& row : inserts)
        if (row.size() != columns.size()) return;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const QString type = columns[i].second.toLower();
        const gen::TColumn& c = t.Columns[i];
        QStringList values;
        for (const QStringList& row : inserts) values << row.value(i);
        const bool givesNull = std::any_of(nulls.begin(), nulls.end(), [&](const QList<bool>& row) { return row.value(i); });
        if (type.contains(QLatin1String("not null")) && givesNull)
            findings << TFinding{"not-null-holds-null", path, t.Name,
                                 QStringLiteral("column %1 (%2) is NOT NULL, a row gives it NULL").arg(columns[i].first, type)};
        static const QRegularExpression national(QStringLiteral("^nvarchar2\\((\\d+)\\)"));
        const auto m = national.match(type);
        if (m.hasMatch())
            for (const QString& v : values)
                if (v != u"null" && v.size() > m.captured(1).toInt())
                    findings << TFinding{"national-length", path, t.Name,
                                         QStringLiteral("column %1 %2 gets %3 UTF-16 units").arg(columns[i].first, type).arg(v.size())};
        if (!compareTexts || !gen::IsTextKind(c.Kind) || c.Kind == gen::TKind::Char) continue;
        // Texts as the source holds them, '' as NULL; the script's in the same order of rows.
        QStringList want = Rows(*r.C, QStringLiteral("select coalesce(nullif(%1::text, ''), 'null') from %2%3")
                                          .arg(gen::Quote(c.Name), ownRowsOnly ? QStringLiteral("only ") : QString(),
                                               gen::Qualified(r.Src(), t.Name)));
        for (QString& v : values)
            // Oracle reads '' as NULL; an empty large object is written as one.
            if (v.isEmpty() || v == u"EMPTY_CLOB ( )" || v == u"EMPTY_BLOB ( )") v = QStringLiteral("null");
        std::sort(want.begin(), want.end());
        std::sort(values.begin(), values.end());
        if (want != values) {
            qsizetype k = 0;
            while (k < want.size() && k < values.size() && want[k] == values[k]) ++k;
            const QString got = values.value(k);
            if (!Env("GENERATOR_VERBOSE").isEmpty())
                for (const QString& statement : rules.ScriptStatements())
                    if (statement.contains(QLatin1String("insert into")) && oraclerules::InsertValues(statement).value(i) == got) {
                        std::cout << "script statement: " << statement.left(3000).toStdString() << std::endl;
                        break;
                    }
            findings << TFinding{got.contains(u'?') && !want.value(k).contains(u'?') ? "script-ansi-lossy" : "script-values-differ",
                                 path, t.Name,
                                 QStringLiteral("column %1: source %2 | script %3").arg(c.Name, Shown(want.value(k)), Shown(got))};
        }
    }
}

// Every table into a script of its own, as a table set creates them.
void OracleFolder(TRunner& r, const gen::TSchema& s, QList<TFinding>& findings, int nameBytes) {
    const QString folder = r.W.Path(QStringLiteral("scripts%1").arg(nameBytes));
    QDir(folder).removeRecursively();
    const QStringList chosen = Chosen(s);
    QStringList load = SetSession(r, chosen, QStringList(chosen.size(), "To Be Created"), "HR", "Append");
    load << "SaveToSqlFolder=" + folder;
    const auto run = r.RunSession("o.ula", load, false, QStringLiteral("ScriptNameBytes=%1\n").arg(nameBytes));
    const QString path = QStringLiteral("Oracle scripts, names of %1 bytes").arg(nameBytes);
    const QHash<QString, QPair<int, int>> counts = LoggedCountsByTable(run.Log, r.Src());
    // One checker for the run: names must be unique across its files.
    oraclerules::TChecker rules(nameBytes);
    QSet<QString> usedFiles;
    for (qsizetype i = 0; i < s.Tables.size(); ++i) {
        const gen::TTable& t = s.Tables[i];
        const QStringList files = QDir(folder).entryList({"*.sql"}, QDir::Files);
        const auto squeeze = [](QString name) {
            name = name.toLower();
            name.remove(QRegularExpression(QStringLiteral("[^\\p{L}\\p{N}]")));
            return name;
        };
        // A table whose name another one's takes once cut or in Oracle's case has a script of
        // its name with a suffix ("T0_2.sql"); each script belongs to one table.
        // The log names each table's script; the names of the files are the fallback.
        QString file;
        static const QRegularExpression fromTo(QStringLiteral("\\tFrom Table: ([^\\r\\n]*)\\r?\\n[^\\n]*\\tTo File: ([^\\r\\n]*)"));
        for (auto it = fromTo.globalMatch(run.Log); it.hasNext();) {
            const auto m = it.next();
            const QString name = QFileInfo(m.captured(2)).fileName();
            if (m.captured(1) == r.Src() + u'.' + t.Name && files.contains(name)) file = name;
        }
        for (const QString& f : files)
            if (file.isEmpty() && QFileInfo(f).completeBaseName() == t.Name && !usedFiles.contains(f)) file = f;
        for (const QString& f : files)
            if (file.isEmpty() && !usedFiles.contains(f) && squeeze(QFileInfo(f).completeBaseName()) == squeeze(t.Name)) file = f;
        for (const QString& f : files)
            if (file.isEmpty() && !usedFiles.contains(f) &&
                QRegularExpression(u'^' + QRegularExpression::escape(squeeze(t.Name)) + QStringLiteral("\\d+$"))
                    .match(squeeze(QFileInfo(f).completeBaseName()))
                    .hasMatch())
                file = f;
        usedFiles.insert(file);
        if (file.isEmpty() && files.size() == 1 && s.Tables.size() == 1) file = files.first();
        const bool twin = std::count_if(s.Tables.begin(), s.Tables.end(), [&](const gen::TTable& o) {
                              return o.Name.toLower() == t.Name.toLower();
                          }) > 1;
        if (Refused(t, run.Log)) continue;
        if (file.isEmpty() || !counts.contains(t.Name)) {
            findings << TFinding{twin ? "oracle-names-collide" : "script-missing", path, t.Name,
                                 QStringLiteral("%1 scripts: %2\n").arg(files.size()).arg(files.join(u' ')) + LogErrors(run.Log)};
            continue;
        }
        const QString script = TTextEncoder::DecodeAs(testsupport::ReadAll(QDir(folder).filePath(file)), TTextEncoding::Utf8);
        const int rows = Rows(*r.C, QStringLiteral("select count(*) from %1").arg(gen::Qualified(r.Src(), t.Name))).value(0).toInt();
        // A parent whose inheriting tables the run reads too leaves their rows to them.
        const int ownRows =
            Rows(*r.C, QStringLiteral("select count(*) from only %1").arg(gen::Qualified(r.Src(), t.Name))).value(0).toInt();
        const QPair<int, int> count = counts.value(t.Name);
        const bool lost = count.first + count.second != rows && count.first + count.second != ownRows;
        if (lost)
            findings << TFinding{"script-rows-lost", path, t.Name,
                                 QStringLiteral("%1 rows, %2 written and %3 rejected").arg(rows).arg(count.first).arg(count.second)};
        // The texts of a script that lost rows differ from the source's for that reason alone.
        CheckScript(r, t, script, rules, path, count.first, count.second == 0 && !lost, findings,
                    count.first + count.second != rows);
    }
    // The foreign keys between the tables, in a script of their own that the same checker reads
    // after theirs: each must name tables and keys created before it.
    int wanted = 0;
    QString first;
    for (const gen::TTable& t : s.Tables)
        for (const gen::TForeignKey& fk : t.ForeignKeys) {
            const gen::TTable* target = s.Find(fk.RefTable);
            const auto twins = [&](const QString& name) {
                return std::count_if(s.Tables.begin(), s.Tables.end(), [&](const gen::TTable& o) {
                           return o.Name.toLower() == name.toLower();
                       }) > 1;
            };
            // Tables with a case twin are created-names-collide's.
            if (!target || Refused(t, run.Log) || Refused(*target, run.Log) || twins(t.Name) || twins(target->Name)) continue;
            ++wanted;
            if (first.isEmpty()) first = t.Name;
        }
    const QString keysFile = QDir(folder).filePath(QStringLiteral("foreign-keys.sql"));
    QStringList added;
    if (QFile::exists(keysFile)) {
        const QStringList violations =
            rules.CheckScript(TTextEncoder::DecodeAs(testsupport::ReadAll(keysFile), TTextEncoding::Utf8));
        KeepForParse(rules.ScriptStatements(), path, first, findings);
        for (const QString& v : violations) findings << TFinding{RuleTag(v), path, first, v.left(600)};
        for (const QString& statement : rules.ScriptStatements())
            if (statement.startsWith(QLatin1String("ALTER TABLE"))) added << statement;
    }
    if (added.size() < wanted)
        findings << TFinding{"created-foreign-key-lost", path, first,
                             QStringLiteral("%1 foreign keys, %2 in the script\n").arg(wanted).arg(added.size()) +
                                 run.Log.split(u'\n').filter(QStringLiteral("foreign key")).join(u'\n')};
}

// One table into a script in the chosen encoding.
void OracleFile(TRunner& r, const gen::TSchema& s, QList<TFinding>& findings, int variant) {
    static const char* kEncodings[] = {"UTF-8", "UTF-8 + BOM", "ANSI", "Unicode", "Unicode Big Endian"};
    const QString encoding = QLatin1String(kEncodings[variant % 5]);
    const gen::TTable& t = s.Tables[(variant / 5) % s.Tables.size()];
    const QString file = r.W.Path("one.sql");
    QFile::remove(file);
    // Every other seed writes a query's rows, the query naming its first column twice.
    const bool query = (variant / 5) % 2 == 1;
    QStringList load{"DestType=Table", "DestSchema=HR", "DestTable=" + t.Name, "LoadType=0", "SaveToSqlFile=" + file,
                     "SqlToSqlEncoding=" + encoding};
    if (query) {
        QStringList all;
        for (const gen::TColumn& c : t.Columns) all << QStringLiteral("s.") + gen::Quote(c.Name);
        all << all.first();
        load << "ConvertType=QueryToTable" << "SourceType=Query"
             << "Sql=" + TSessionValueCodec::EncodeQuery(QStringLiteral("select %1 from %2 s").arg(all.join(", "), gen::Qualified(r.Src(), t.Name)));
    } else {
        load << "ConvertType=TableToTable" << "SourceType=Table" << "SourceSchema=" + r.Src() << "SourceTable=" + t.Name;
    }
    const auto run = r.RunSession(query ? "o.ulq" : "o.uld", load, false);
    const QString path = QStringLiteral("Oracle script, %1%2").arg(query ? "query, " : "", encoding);
    const QByteArray bytes = QFile::exists(file) ? testsupport::ReadAll(file) : QByteArray();
    if (encoding.startsWith(QLatin1String("Unicode"))) {
        if (!bytes.isEmpty()) findings << TFinding{"script-utf16", path, t.Name, QStringLiteral("%1 bytes written").arg(bytes.size())};
        return;
    }
    const QList<QPair<int, int>> counts = LoggedCounts(run.Log);
    if (Refused(t, run.Log)) return;
    if (counts.isEmpty() || bytes.isEmpty()) {
        findings << TFinding{"script-missing", path, t.Name, LogErrors(run.Log)};
        return;
    }
    if (encoding == u"UTF-8 + BOM" && bytes.startsWith("\xEF\xBB\xBFSET "))
        findings << TFinding{"script-bom-before-command", path, t.Name, QString::fromUtf8(bytes.left(40))};
    const TTextEncoding as = encoding == u"ANSI" ? TTextEncoding::Ansi : TTextEncoding::Utf8;
    QString script = TTextEncoder::DecodeAs(bytes, as);
    // The mark stands before the first line; the checker reads what follows it.
    if (script.startsWith(QChar(0xFEFF))) script.remove(0, 1);
    oraclerules::TChecker rules;
    CheckScript(r, t, script, rules, path, counts.first().first, counts.first().second == 0, findings);
}

// ---------------------------------------------------------------------------------------------
// The live Oracle path: the program itself loads the OCI stand-in, which answers the
// dictionary's questions about the destination table from a file (the table as the offline
// script creates it) and records every statement and bound row.

// The dictionary's row for a column of a script's CREATE TABLE: COLUMN_NAME, DATA_TYPE,
// CHAR_LENGTH, DATA_PRECISION, DATA_SCALE, NULLABLE, DATA_DEFAULT.
QString DictionaryRow(const QString& name, QString type) {
    const bool notNull = type.contains(QLatin1String("not null"), Qt::CaseInsensitive);
    type = type.section(QStringLiteral(" not null"), 0, 0, QString::SectionCaseInsensitiveSeps).trimmed();
    type.remove(QRegularExpression(QStringLiteral("\\s+default\\s.*$"), QRegularExpression::CaseInsensitiveOption));
    static const QRegularExpression sized(QStringLiteral("^([a-z0-9_ ]+?)\\s*\\((\\d+)(?:\\s*,\\s*(\\d+))?(?: (?:byte|char))?\\)$"),
                                          QRegularExpression::CaseInsensitiveOption);
    QString dataType = type.toUpper(), length = "0", precision = "\\N", scale = "\\N";
    const auto m = sized.match(type);
    if (m.hasMatch() && !type.contains(QLatin1String("interval"), Qt::CaseInsensitive)) {
        dataType = m.captured(1).toUpper();
        if (dataType == u"NUMBER") {
            precision = m.captured(2);
            scale = m.captured(3).isEmpty() ? QStringLiteral("0") : m.captured(3);
        } else {
            length = m.captured(2);
        }
    }
    return QStringList{name, dataType, length, precision, scale, notNull ? "N" : "Y", "\\N"}.join(u'|');
}

// The column as OCI describes it for a select of the table: NAME:type:size:precision:scale.
QString DescribedColumn(const QString& name, const QString& typeText) {
    const QStringList f = DictionaryRow(name, typeText).split(u'|');
    const QString type = f[1];
    int code = 1, size = f[2].toInt() > 0 ? f[2].toInt() : 4000;
    if (type == u"NUMBER") code = 2, size = 22;
    else if (type == u"DATE") code = 12, size = 7;
    else if (type == u"CLOB" || type == u"NCLOB") code = 112, size = 4000;
    else if (type == u"BLOB") code = 113, size = 4000;
    else if (type == u"RAW") code = 23;
    else if (type == u"CHAR" || type == u"NCHAR") code = 96;
    else if (type == u"BINARY_DOUBLE") code = 101, size = 8;
    else if (type == u"BINARY_FLOAT") code = 100, size = 4;
    else if (type.contains(QLatin1String("WITH LOCAL TIME ZONE"))) code = 232, size = 11;
    else if (type.contains(QLatin1String("WITH TIME ZONE"))) code = 188, size = 13;
    else if (type.startsWith(QLatin1String("TIMESTAMP"))) code = 187, size = 11;
    else if (type.startsWith(QLatin1String("INTERVAL DAY"))) code = 190, size = 11;
    else if (type.startsWith(QLatin1String("INTERVAL YEAR"))) code = 189, size = 5;
    return QStringLiteral("%1:%2:%3:%4:%5").arg(name).arg(code).arg(size).arg(f[3] == u"\\N" ? QStringLiteral("0") : f[3],
                                                                             f[4] == u"\\N" ? QStringLiteral("0") : f[4]);
}

// The stand-in's log: each statement prepared, and the rows executed after it.
struct TSent {
    QString Sql;
    QList<QStringList> Rows;
    int Rejected = 0;
};

QString Unescaped(const QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const QChar next = text[++i];
        out += next == u'n' ? QChar(u'\n') : next == u'r' ? QChar(u'\r') : next;
    }
    return out;
}

QList<TSent> ReadSent(const QString& path) {
    QList<TSent> sent;
    for (const QString& line : QString::fromUtf8(testsupport::ReadAll(path)).split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1String("sql "))) {
            sent << TSent{Unescaped(line.mid(4)), {}, 0};
        } else if (!sent.isEmpty() && line.startsWith(QLatin1String("row "))) {
            QStringList values;
            for (const QString& v : line.mid(4).split(QChar(0x1F))) values << (v == u"\\\\N" ? QStringLiteral("<null>") : Unescaped(v));
            sent.last().Rows << values;
        } else if (!sent.isEmpty() && line.startsWith(QLatin1String("rejected "))) {
            ++sent.last().Rejected;
        }
    }
    return sent;
}

// One table through the live path into the table its offline script creates, appended.
void OracleLive(TRunner& r, const gen::TSchema& s, QList<TFinding>& findings, int variant) {
    const gen::TTable& t = s.Tables[variant % s.Tables.size()];
    const QString path = QStringLiteral("Oracle live, through the OCI stand-in");
    // The table as an offline script of the same session creates it.
    const QString file = r.W.Path("live.sql");
    QFile::remove(file);
    r.RunSession("l.uld", {"ConvertType=TableToTable", "SourceType=Table", "DestType=Table", "SourceSchema=" + r.Src(),
                           "SourceTable=" + t.Name, "DestSchema=HR", "DestTable=" + t.Name, "LoadType=4",
                           "SaveToSqlFile=" + file, "SqlToSqlEncoding=UTF-8"},
                 false);
    oraclerules::TChecker scriptRules;
    if (QFile::exists(file)) scriptRules.CheckScript(QString::fromUtf8(testsupport::ReadAll(file)));
    QString create;
    for (const QString& statement : scriptRules.ScriptStatements())
        if (statement.startsWith(QLatin1String("create table"), Qt::CaseInsensitive)) create = statement;
    static const QRegularExpression head(QStringLiteral("^create table \"([^\"]*)\"\\.\"([^\"]*)\""),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto name = head.match(create);
    const QList<QPair<QString, QString>> columns = CreatedColumns(create);
    if (!name.hasMatch() || columns.isEmpty()) {
        if (!Env("GENERATOR_VERBOSE").isEmpty())
            std::cout << "no table for the live path in " << testsupport::ReadAll(file).left(600).toStdString() << std::endl;
        return;  // the offline paths report a script without its table
    }

    // The stand-in's answers file: parts of a line separated by 0x1F.
    const QChar us(0x1F);
    const auto column = [&](const QString& spec) { return QStringLiteral("column ") + QString(spec).replace(u':', us) + u'\n'; };
    QString answers = QStringLiteral("when ALL_TAB_COLUMNS\n");
    for (const char* c : {"COLUMN_NAME:1:128:0:0", "DATA_TYPE:1:128:0:0", "CHAR_LENGTH:1:40:0:0", "DATA_PRECISION:1:40:0:0",
                          "DATA_SCALE:1:40:0:0", "NULLABLE:1:1:0:0", "DATA_DEFAULT:1:4000:0:0"})
        answers += column(QLatin1String(c));
    for (const auto& [name, type] : columns) answers += QStringLiteral("row ") + DictionaryRow(name, type).replace(u'|', us) + u'\n';
    answers += QStringLiteral("when where 1=0\n");
    for (const auto& [name, type] : columns) {
        const QStringList parts = DescribedColumn(QStringLiteral("x"), type).split(u':');
        answers += QStringLiteral("column ") + QStringList{name, parts[1], parts[2], parts[3], parts[4]}.join(us) + u'\n';
    }
    answers += QStringLiteral("when ALL_OBJECTS\n") + column(QStringLiteral("COUNT:1:40:0:0")) + QStringLiteral("row 1\n") +
               QStringLiteral("when CURRENT_SCHEMA\n") + column(QStringLiteral("CURRENT_SCHEMA:1:128:0:0")) +
               QStringLiteral("row HR\n");
    r.W.Write("answers.txt", answers);
    const QString log = r.W.Path("standin.log");
    QFile::remove(log);
    qputenv("TARNLIGHT_OCI_LIBRARY", TARNLIGHT_OCI_STANDIN_PATH);
    qputenv("TARNLIGHT_STANDIN_ANSWERS", r.W.Path("answers.txt").toUtf8());
    qputenv("TARNLIGHT_STANDIN_LOG", log.toUtf8());
    QString logons = r.W.LogonSections();
    logons = logons.left(logons.indexOf("[TargetDB]")) +
             "[TargetDB]\nDBType=Oracle\nServer=dbhost\nPort=1521\nDatabase=ORCL\nUsername=hr\nPassword=hr\n";
    r.W.Write("data/Tarnlight/config.ini", "[DBImport]\n");
    r.W.Write("live.uld", logons + "[Load]\nConvertType=TableToTable\nSourceType=Table\nDestType=Table\nSourceSchema=" +
                              r.Src() + "\nSourceTable=" + t.Name + "\nDestSchema=" + name.captured(1) + "\nDestTable=" +
                              name.captured(2) + "\nLoadType=0\nErrorsToAllow=100000\n");
    const auto run = r.W.Run({"session=" + r.W.Path("live.uld")});
    if (!Env("GENERATOR_VERBOSE").isEmpty())
        std::cout << "live run: exit " << run.ExitCode << ", " << ReadSent(log).size() << " statements sent\n"
                  << run.Log.right(600).toStdString() << run.StdErr.right(600).toStdString() << std::endl;
    for (const char* variable : {"TARNLIGHT_OCI_LIBRARY", "TARNLIGHT_STANDIN_ANSWERS", "TARNLIGHT_STANDIN_LOG"}) qunsetenv(variable);

    const QList<QPair<int, int>> counts = LoggedCounts(run.Log);
    if (counts.isEmpty()) {
        if (Refused(t, run.Log)) return;
        findings << TFinding{"live-run-failed", path, t.Name, LogErrors(run.Log) + u'\n' + run.StdErr.left(600)};
        return;
    }
    oraclerules::TChecker rules;
    rules.DeclareTable(u'"' + name.captured(1) + QStringLiteral("\".\"") + name.captured(2) + u'"', columns);
    int rowsSent = 0;
    for (const TSent& sent : ReadSent(log)) {
        for (const QString& v : rules.CheckStatement(sent.Sql)) findings << TFinding{RuleTag(v), path, t.Name, v.left(600)};
        KeepForParse({sent.Sql}, path, t.Name, findings);
        if (!sent.Sql.startsWith(QLatin1String("insert into"), Qt::CaseInsensitive)) continue;
        rowsSent += int(sent.Rows.size());
        // Each value expression in order; binds are numbered by their order in the statement.
        const QStringList expressions = oraclerules::InsertValues(sent.Sql);
        static const QRegularExpression masked(
            QStringLiteral("^(to_date|to_timestamp|to_timestamp_tz)\\s*\\(\\s*:[^\\s,)]+\\s*,\\s*'([^']*)'\\s*\\)$"),
            QRegularExpression::CaseInsensitiveOption);
        for (qsizetype i = 0; i < expressions.size() && i < columns.size(); ++i) {
            const QString type = columns[i].second.toLower();
            const auto m = masked.match(expressions[i].trimmed());
            const bool dateColumn = type.startsWith(QLatin1String("date")) || type.startsWith(QLatin1String("timestamp"));
            for (const QStringList& row : sent.Rows) {
                const QString value = row.value(int(i));
                if (value == u"<null>") {
                    if (type.contains(QLatin1String("not null")))
                        findings << TFinding{"not-null-holds-null", path, t.Name,
                                             QStringLiteral("column %1 (%2) is NOT NULL, a row binds NULL").arg(columns[i].first, type)};
                    continue;
                }
                if (m.hasMatch()) {
                    const QStringList bad = oraclerules::CheckDateText(m.captured(1).toUpper(), value, m.captured(2));
                    if (!bad.isEmpty())
                        findings << TFinding{"oracle-date-mask", path, t.Name,
                                             QStringLiteral("column %1: %2").arg(columns[i].first, bad.first().left(300))};
                } else if (dateColumn) {
                    findings << TFinding{"oracle-date-mask", path, t.Name,
                                         QStringLiteral("column %1 (%2) binds %3 without a mask").arg(columns[i].first, type, value.left(80))};
                }
            }
        }
    }
    if (rowsSent != counts.first().first)
        findings << TFinding{"live-rows-lost", path, t.Name,
                             QStringLiteral("the log says %1 rows written, %2 were sent").arg(counts.first().first).arg(rowsSent)};
}

// ---------------------------------------------------------------------------------------------
struct TNamedPath {
    QString Name;
    TPath Run;
};

// The paths one seed takes: all of them, with the variants (session kind, load type,
// encoding, name length) chosen by the seed.
QList<TNamedPath> PathsOf(std::uint64_t seed) {
    const int v = int(seed % 1000);
    return {
        {"created tables", PgCreated},
        {"existing tables", PgExisting},
        {"one table", [v](TRunner& r, const gen::TSchema& s, QList<TFinding>& f) { PgOneTable(r, s, f, v); }},
        {"one table, another kind", [v](TRunner& r, const gen::TSchema& s, QList<TFinding>& f) { PgOneTable(r, s, f, v + 7); }},
        {"parent and partition", PgPartitionAndParent},
        {"Oracle scripts", [v](TRunner& r, const gen::TSchema& s, QList<TFinding>& f) { OracleFolder(r, s, f, v % 2 ? 30 : 128); }},
        {"Oracle script", [v](TRunner& r, const gen::TSchema& s, QList<TFinding>& f) { OracleFile(r, s, f, v); }},
        {"Oracle live", [v](TRunner& r, const gen::TSchema& s, QList<TFinding>& f) { OracleLive(r, s, f, v / 3); }},
    };
}

// GENERATOR_MENDED=tag,tag holds the named faults as mended without editing the list, to try a
// mend's branch.
bool Open(const TFinding& f) {
    const TKnownFault* known = KnownFault(f.Tag);
    return known && known->Open && !Env("GENERATOR_MENDED").split(u',').contains(f.Tag);
}

QList<TFinding> RunPath(TRunner& r, const gen::TSchema& s, const TNamedPath& path, QString* error) {
    QList<TFinding> findings;
    if (!r.Install(s, error)) return findings;
    path.Run(r, s, findings);
    return findings;
}

// The smallest table that still shows the finding: the table alone, then without each column
// in turn, then with fewer rows, as long as the path still finds the same tag.
gen::TSchema Shrink(TRunner& r, const gen::TSchema& s, const TNamedPath& path, const TFinding& finding) {
    const auto shows = [&](const gen::TSchema& candidate) {
        QString error;
        for (const TFinding& f : RunPath(r, candidate, path, &error))
            if (f.Tag == finding.Tag) return true;
        return false;
    };
    gen::TSchema best = s;
    if (finding.Table.isEmpty()) return best;
    if (const gen::TSchema one = gen::OnlyTable(s, finding.Table); one.Tables.size() == 1 && shows(one)) best = one;
    const gen::TTable* t = best.Find(finding.Table);
    if (!t) return best;
    for (const QString& column : SourceColumns(*t)) {
        const gen::TSchema fewer = gen::WithoutColumn(best, finding.Table, column);
        const gen::TTable* ft = fewer.Find(finding.Table);
        if (ft && ft->Columns.size() < best.Find(finding.Table)->Columns.size() && !ft->Columns.isEmpty() && shows(fewer))
            best = fewer;
    }
    for (bool progress = true; progress;) {
        progress = false;
        const qsizetype rows = best.Find(finding.Table)->Rows.size();
        if (rows <= 1) break;
        for (const auto& [from, count] : {std::pair{qsizetype(0), rows / 2}, std::pair{rows / 2, rows - rows / 2}}) {
            const gen::TSchema fewer = gen::WithRows(best, finding.Table, from, count);
            if (shows(fewer)) {
                best = fewer;
                progress = true;
                break;
            }
        }
    }
    return best;
}

// Runs one seed through every path; the findings of faults not known to be open fail the test.
void RunSeed(const e2e::Workspace& w, const testsupport::PgServer& pg, const QString& prefix, std::uint64_t seed,
             QStringList& report) {
    SCOPED_TRACE(QStringLiteral("seed %1").arg(seed).toStdString());
    const gen::TSchema schema = gen::Generate(seed);
    TRunner r(w, pg, QStringLiteral("%1_%2").arg(prefix).arg(seed));
    for (const TNamedPath& path : PathsOf(seed)) {
        QString error;
        QList<TFinding> findings;
        QElapsedTimer timer;
        timer.start();
        try {
            findings = RunPath(r, schema, path, &error);
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
        if (!Env("GENERATOR_VERBOSE").isEmpty())
            std::cout << "seed " << seed << ", " << path.Name.toStdString() << ": " << findings.size() << " findings, "
                      << timer.elapsed() << " ms" << std::endl;
        if (!error.isEmpty()) {
            ADD_FAILURE() << "seed " << seed << ", " << path.Name.toStdString() << ": the generator made a schema "
                          << "PostgreSQL refuses (a fault of the generator):\n" << error.toStdString();
            return;
        }
        QSet<QString> shrunk, printed;
        for (const TFinding& f : findings) {
            const QString line = QStringLiteral("seed %1, %2, table %3: [%4] %5")
                                     .arg(seed).arg(f.Path, f.Table, f.Tag, f.Detail.left(300).replace(u'\n', QLatin1String(" / ")));
            if (Open(f)) {
                // Printed as found, so a long run stopped half-way still tells what it met; once
                // per fault, path and table.
                if (!printed.contains(f.Tag + f.Path + f.Table))
                    std::cout << "known fault, still open: " << line.toStdString() << std::endl;
                printed.insert(f.Tag + f.Path + f.Table);
                report << line;
                continue;
            }
            if (shrunk.contains(f.Tag + f.Table) || !Env("GENERATOR_NO_SHRINK").isEmpty()) {
                ADD_FAILURE() << line.toStdString();
                continue;
            }
            shrunk.insert(f.Tag + f.Table);
            const gen::TSchema smallest = Shrink(r, schema, path, f);
            const gen::TTable* t = smallest.Find(f.Table);
            ADD_FAILURE() << "seed " << seed << " (rerun with GENERATOR_SEED=" << seed << "), " << f.Path.toStdString()
                          << ", table " << f.Table.toStdString() << ": [" << f.Tag.toStdString() << "] "
                          << (KnownFault(f.Tag) ? "a fault marked mended is back" : "a fault no tag names") << "\n"
                          << f.Detail.toStdString() << "\nthe smallest table that shows it:\n"
                          << (t ? gen::Describe(smallest, *t).toStdString() : std::string("(none)"));
        }
    }
    r.Sql(QStringLiteral("drop schema if exists %1 cascade").arg(gen::Quote(r.Src())));
    for (const QString& s : {r.Dst(), r.New()}) r.Sql(QStringLiteral("drop schema if exists %1 cascade").arg(gen::Quote(s)));
}

QList<std::uint64_t> CorpusSeeds() {
    QList<std::uint64_t> seeds;
    const QString path = QStringLiteral(TARNLIGHT_GENERATOR_SEEDS);
    for (const QString& line : QString::fromUtf8(testsupport::ReadAll(path)).split(u'\n')) {
        const QString seed = line.section(u'#', 0, 0).trimmed();
        if (!seed.isEmpty()) seeds << seed.toULongLong();
    }
    return seeds;
}

void RunSeeds(const QString& prefix, const QList<std::uint64_t>& seeds) {
    E2E_WORKSPACE(w);
    QStringList report;
    for (std::uint64_t seed : seeds) RunSeed(w, *w_pg, prefix, seed, report);
    if (!report.isEmpty()) std::cout << report.size() << " findings of known faults still open" << std::endl;
}

}  // namespace

// The same seed gives the same schema: a seed printed by a failure names its tables everywhere.
TEST(GeneratedSchemas, ASeedAlwaysGivesTheSameSchema) {
    for (std::uint64_t seed : {1ULL, 7ULL, 123456789ULL}) {
        EXPECT_EQ(gen::Ddl(gen::Generate(seed), "s"), gen::Ddl(gen::Generate(seed), "s")) << seed;
    }
    EXPECT_NE(gen::Ddl(gen::Generate(1), "s"), gen::Ddl(gen::Generate(2), "s"));
    gen::TSeededRandom random(42);
    EXPECT_EQ(random.Next(), 0xBDD732262FEB6E95ULL) << "the generator's numbers changed: every stored seed now names another schema";
}

// The seeds that once found a fault, in two halves that the test command runs side by side.
void RunCorpusHalf(int half) {
    const QList<std::uint64_t> seeds = CorpusSeeds();
    ASSERT_FALSE(seeds.isEmpty());
    QList<std::uint64_t> mine;
    for (qsizetype i = half; i < seeds.size(); i += 2) mine << seeds[i];
    RunSeeds(QStringLiteral("genc%1").arg(half), mine);
}

TEST(GeneratedSchemas, CorpusSeedsFirstHalf) { RunCorpusHalf(0); }
TEST(GeneratedSchemas, CorpusSeedsSecondHalf) { RunCorpusHalf(1); }

// A handful of seeds, or GENERATOR_SEEDS of them, or the one GENERATOR_SEED names.
TEST(GeneratedSchemas, Seeds) {
    QList<std::uint64_t> seeds;
    if (!Env("GENERATOR_SEED").isEmpty()) {
        seeds << Env("GENERATOR_SEED").toULongLong();
    } else {
        const int count = Env("GENERATOR_SEEDS").isEmpty() ? 3 : Env("GENERATOR_SEEDS").toInt();
        const std::uint64_t first = Env("GENERATOR_FIRST_SEED").isEmpty() ? 1 : Env("GENERATOR_FIRST_SEED").toULongLong();
        for (int i = 0; i < count; ++i) seeds << first + std::uint64_t(i);
    }
    RunSeeds(QStringLiteral("gens"), seeds);
}

