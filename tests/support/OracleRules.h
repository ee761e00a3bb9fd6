#pragma once

// A stand-in for the Oracle server and SQL*Plus that no test can run: Oracle's documented rules
// checked over the statements and scripts the program generates. Each rule names the error a
// real server (ORA-) or SQL*Plus (SP2-) would give.

#include <QHash>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

namespace oraclerules {

struct TRule {
    const char* Error;
    const char* Text;
};

// The rules, one row each; a violation message starts with the row's error and text.
extern const TRule kStringLiteralTooLong;     // ORA-01704
extern const TRule kIdentifierTooLong;        // ORA-00972
extern const TRule kQuoteInIdentifier;        // ORA-03001
extern const TRule kEmptyIdentifier;          // ORA-01741
extern const TRule kLobInKey;                 // ORA-02329
extern const TRule kLobInIndex;               // ORA-02327
extern const TRule kLobCompared;              // ORA-00932
extern const TRule kUnknownColumn;            // ORA-00904
extern const TRule kMeridianWithHH24;         // ORA-01818
extern const TRule kFormatNotRecognised;      // ORA-01821
extern const TRule kFormatTwice;              // ORA-01810
extern const TRule kPictureEndsEarly;         // ORA-01830
extern const TRule kLiteralMismatch;          // ORA-01861
extern const TRule kNotNumeric;               // ORA-01858
extern const TRule kYearOutOfRange;           // ORA-01841
extern const TRule kEraRequired;              // ORA-01856
extern const TRule kMeridianRequired;         // ORA-01855
extern const TRule kMonthOutOfRange;          // ORA-01843
extern const TRule kDayOutOfRange;            // ORA-01847
extern const TRule kHourOutOfRange;           // ORA-01850 (HH24), ORA-01849 (HH, HH12)
extern const TRule kMinuteOutOfRange;         // ORA-01851
extern const TRule kSecondOutOfRange;         // ORA-01852
extern const TRule kLineTooLong;              // SP2-0027
extern const TRule kBlankLineEndsStatement;   // SP2-0042-style: the buffer is ended, not run
extern const TRule kSubstitution;             // SP2-0552: & read as a substitution variable
extern const TRule kPrefixCommand;            // SQLPREFIX: a # line runs as a SQL*Plus command
extern const TRule kCommandInScript;          // a line SQL*Plus runs as one of its commands
extern const TRule kSlashRepeats;             // a lone / runs the buffer again
extern const TRule kUnfinished;               // a statement without its end never runs
extern const TRule kDateWithoutMask;          // ORA-01861: a date text read through the session's NLS format
extern const TRule kMarkBeforeCommand;        // SP2-0734: a byte order mark makes the first line unknown
extern const TRule kUtf16Script;              // SP2-0042-style: SQL*Plus reads no UTF-16 script
extern const TRule kNotInEncoding;            // a character the file's encoding cannot hold ("?")
extern const TRule kNationalTooLong;          // ORA-12899: NCHAR/NVARCHAR2 length in UTF-16 units
extern const TRule kNumberOverflow;           // ORA-01426: NUMBER magnitude of 1E126 or more
extern const TRule kNumberUnderflow;          // NUMBER below 1E-130 becomes 0 (SQL Language Reference, NUMBER)
extern const TRule kNumberPrecision;          // more than 38 significant digits are rounded
extern const TRule kIntervalOutOfRange;       // ORA-01873: leading precision of the interval is too small
extern const TRule kNullIntoNotNull;          // ORA-01400: NULL (or '') into a NOT NULL column
// Names and keys of created objects.
extern const TRule kReservedTableName;        // ORA-00903
extern const TRule kReservedColumnName;       // ORA-00904 (also ROWID as a column, quoted or not)
extern const TRule kReservedIndexName;        // ORA-00953
extern const TRule kColumnListIndexed;        // ORA-01408
extern const TRule kKeyTooLong;               // ORA-01450
extern const TRule kColumnTwice;              // ORA-00957
extern const TRule kNameInUse;                // ORA-00955
extern const TRule kConstraintNameInUse;      // ORA-02264
extern const TRule kTimeZoneInKey;            // ORA-02329
// Foreign keys added by ALTER TABLE.
extern const TRule kTableUnknown;             // ORA-00942
extern const TRule kForeignKeyColumnCount;    // ORA-02256
extern const TRule kForeignKeyType;           // ORA-02267
extern const TRule kNoMatchingKey;            // ORA-02270
extern const TRule kForeignKeyAction;         // ORA-00905: ON UPDATE, or an ON DELETE action Oracle lacks

// Oracle's reserved words (SQL Language Reference, "Oracle SQL Reserved Words"): none may be
// an unquoted name.
bool IsReservedWord(const QString& word);
// The bytes Oracle counts for a column of this (upper-case) type in an index key: CHAR
// semantics four bytes a character (AL32UTF8), national types two (AL16UTF16).
int KeyBytes(const QString& upperType);

// Reads SQL the way Oracle and SQL*Plus do and collects what they would refuse. Tables created
// by statements it has seen (or declared) are remembered, so later statements are checked
// against their columns.
class TChecker {
public:
    // Identifiers up to 128 bytes (12.2 and later); 30 for older servers.
    explicit TChecker(int maxIdentifierBytes = 128) : FMaxIdentifierBytes(maxIdentifierBytes) {}

    // A table whose columns a statement may name: name = type, names as Oracle stores them.
    void DeclareTable(const QString& qualifiedName, const QList<QPair<QString, QString>>& columns);
    // One statement as sent to the server (no SQL*Plus terminator); the violations found.
    QStringList CheckStatement(const QString& sql);
    // One checker reads every file of one run: a table, index or constraint name may be
    // created once per schema across all of them.
    // A whole SQL*Plus script: the script's own rules, then every statement it would send.
    QStringList CheckScript(const QString& script);
    // The statements of the last CheckScript, as SQL*Plus would send them.
    const QStringList& ScriptStatements() const { return FScriptStatements; }

private:
    struct TTable {
        QStringList Columns;         // as stored
        QHash<QString, QString> Types;  // column → upper-cased type
        QStringList NotNull;         // columns declared NOT NULL or in the primary key
    };
    QString Key(const QString& name) const;
    TTable* FindTable(const QString& key);
    // The rules on created objects: names (reserved, used before in the run, ROWID), columns
    // named twice, one index per column list, key width, time zones in keys.
    QStringList CheckSchemaObjects(const QString& sql);

    int FMaxIdentifierBytes;
    QHash<QString, TTable> FTables;
    QStringList FScriptStatements;
    // What the statements seen so far create: tables, indexes (a key's too) and constraints by
    // "SCHEMA.NAME", and each table's indexed column lists.
    QSet<QString> FCreatedTables;
    QSet<QString> FCreatedIndexes;
    QSet<QString> FCreatedConstraints;
    QHash<QString, QList<QStringList>> FIndexedLists;
    // Each table's primary key and unique constraints, which a foreign key may refer to.
    QHash<QString, QList<QStringList>> FKeyLists;
};

// A date text read by TO_DATE, TO_TIMESTAMP or TO_TIMESTAMP_TZ with a mask, the way Oracle reads
// it without FX: each element takes its digits, letters or era word from the text, separators
// stand for one another, and the text may end before the mask but not after it. The violations.
QStringList CheckDateText(const QString& function, const QString& text, const QString& mask);

// The file-level rules of an SQL*Plus script, on its bytes as written in the named encoding
// (the session's SqlToSqlEncoding names): no UTF-16, a byte order mark only before a line that
// may be skipped, and no line over 2499 bytes.
QStringList CheckScriptFile(const QByteArray& bytes, const QString& encoding);
// The characters of a text that the encoding cannot hold ("ANSI" is Windows-1252): each would be
// written as "?".
QStringList CheckEncodable(const QString& text, const QString& encoding);
// A value for an NCHAR(n) or NVARCHAR2(n) column: its length in UTF-16 code units, as Oracle
// counts it with the national character set AL16UTF16. Other types pass.
QStringList CheckNationalLength(const QString& type, const QString& value);
// A number text as a NUMBER column takes it: at most 38 significant digits and a magnitude
// from 1E-130 to below 1E126 (zero aside).
QStringList CheckNumberValue(const QString& number);
// A text for TO_DSINTERVAL into INTERVAL DAY(dayPrecision) TO SECOND: "d hh:mi:ss[.f]" with
// hours below 24 and at most dayPrecision day digits.
QStringList CheckDaySecondText(const QString& text, int dayPrecision);

// The items of an INSERT's VALUES list as Oracle reads them: a string expression built of
// literals, CHR(n) and TO_CLOB pieces joined by || gives its text, any other item its SQL.
QStringList InsertValues(const QString& sql);
// Which items of an INSERT's VALUES list are the keyword NULL (InsertValues gives the literal
// 'null' and the keyword alike as "null").
QList<bool> InsertNulls(const QString& sql);

// Every violation of one statement or script, for a test's failure message.
QString Describe(const QStringList& violations);

// Keeps generated statements for the Oracle-dialect parse that runs once after the tests
// (scripts/parse-oracle-texts.sh): literals and binds are reduced to one form, so the parser
// sees each statement shape once. Does nothing when the suite did not set a folder.
void KeepForParse(const QStringList& statements);
// The text the parse step receives for a statement: one line, literals as 'x', binds as NULL;
// empty for PL/SQL blocks, which the parser does not know.
QString ParseShape(const QString& sql);

}  // namespace oraclerules
