#pragma once

// Tables nobody wrote: from a seed, PostgreSQL tables with awkward names, every column type the
// type map handles, keys, indexes, partitions, inheritance, generated and identity columns,
// defaults, domains, enums and foreign keys, filled with awkward but legal values. The same
// seed always gives the same schema, on every machine and library version.

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace gen {

// A small PRNG of our own (splitmix64): the standard distributions give other numbers on
// other library versions, and a seed must name the same schema everywhere.
class TSeededRandom {
public:
    explicit TSeededRandom(std::uint64_t seed) : FState(seed) {}
    std::uint64_t Next();
    // 0 .. n-1 (0 when n <= 0).
    int Below(int n);
    // from .. to, both included.
    int Between(int from, int to) { return from + Below(to - from + 1); }
    bool Chance(int percent) { return Below(100) < percent; }
    template <typename T>
    const T& Pick(const QList<T>& items) {
        return items[Below(int(items.size()))];
    }

private:
    std::uint64_t FState;
};

enum class TKind {
    SmallInt, Int, BigInt, Numeric, NumericPS, Real, Double, Money, Bool, Char, Varchar, VarcharUnbounded, Text, Name,
    Bytea, Date, Timestamp, TimestampTz, Time, TimeTz, Interval, Uuid, Json, Jsonb, Xml, Inet, Cidr, Macaddr, IntArray,
    TextArray, Bit, VarBit, Oid, Enum, Domain
};

struct TColumn {
    QString Name;
    TKind Kind = TKind::Int;
    QString Type;       // as written in CREATE TABLE (schema-qualified types get %1 for the schema)
    int Length = 0;     // char(n), varchar(n), numeric(p,s) precision
    int Scale = 0;
    bool NotNull = false;
    QString Default;    // an expression, or empty
    QString Generated;  // the expression of a stored generated column, or empty
    QString Identity;   // "always", "by default" or empty
    bool Fed() const { return Generated.isEmpty() && Identity.isEmpty(); }
};

struct TIndex {
    QString Name;
    QStringList Columns;  // column names; empty when Expression is used
    QString Expression;   // an expression index, e.g. lower("x")
    QString Where;        // the predicate of a partial index, or empty
    bool Unique = false;
};

struct TForeignKey {
    QString Name;
    QStringList Columns;
    QString RefTable;
    QStringList RefColumns;
};

struct TTable {
    QString Name;
    QList<TColumn> Columns;
    QStringList PrimaryKey;       // in the key's order
    QList<QStringList> Uniques;   // UNIQUE constraints
    QList<TIndex> Indexes;
    QList<TForeignKey> ForeignKeys;
    QString PartitionColumn;      // a partitioned table: by range of this integer column
    int PartitionLevels = 0;      // 1 or 2
    bool DefaultPartition = false;
    QString Inherits;             // a child table: the table it inherits from
    QString ExtraDestColumn;      // an existing destination gets this column more ("name type ...")
    // One literal per column and row ("null" for NULL); ignored for columns that are not fed.
    QList<QStringList> Rows;

    qsizetype ColumnIndex(const QString& name) const;
    // The partitions as "name|bounds|parent" lines, in creation order.
    QStringList Partitions() const;
    // Every table this one creates: itself and its partitions.
    QStringList AllNames() const;
};

struct TSchema {
    std::uint64_t Seed = 0;
    QStringList TypeDdl;  // enums and domains, with %1 for the schema
    QList<TTable> Tables;

    const TTable* Find(const QString& name) const;
};

TSchema Generate(std::uint64_t seed);

// "schema"."name", each part quoted for PostgreSQL.
QString Quote(const QString& name);
QString Qualified(const QString& schema, const QString& name);

// The statements that make the types and tables of the schema in schema, with their rows,
// partitions and indexes, one statement each. An existing destination (asDestination) gets
// every table as a plain one (no partitions, inheritance or foreign keys) without rows, plus
// each table's extra column.
QStringList Ddl(const TSchema& s, const QString& schema, bool asDestination = false);

// The table as a reader sees it, for a failure message: its DDL and rows.
QString Describe(const TSchema& s, const TTable& t);

// A copy that keeps only the named table (its foreign keys and inheritance dropped, the
// types kept), without the given column, or with only the given rows.
TSchema OnlyTable(const TSchema& s, const QString& table);
TSchema WithoutColumn(const TSchema& s, const QString& table, const QString& column);
TSchema WithRows(const TSchema& s, const QString& table, qsizetype from, qsizetype count);

// Oracle's reserved words, upper case.
const QStringList& OracleReservedWords();

// Whether a kind holds text a reader compares as written (texts, names, chars).
bool IsTextKind(TKind kind);

}  // namespace gen
