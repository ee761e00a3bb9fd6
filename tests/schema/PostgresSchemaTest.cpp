// Against the throwaway PostgreSQL: every type of the server's catalog maps to an Oracle type,
// and tables read from the catalog are created again through the mapper and the creator.
#include "db/USqlExecutor.h"
#include "db/UTableInfo.h"
#include "platform/UException.h"
#include "schema/SchemaTestSupport.h"
#include "schema/UCreateDestTableCommand.h"
#include "schema/UDBFieldTypeMap.h"
#include "support/TestSupport.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <memory>
#include <vector>

namespace {

// A connection from the PG* variables of the test server; just enough to run statements and
// read rows as texts.
class PgConnection {
public:
    // PQconnectdb with an empty string takes host, port, user and database from the PG*
    // environment variables. The unique_ptr closes the connection with PQfinish even when the
    // status check throws. Raising client_min_messages to warning silences the notices that "drop
    // ... if exists" and "cascade" print.
    PgConnection() : FConn(PQconnectdb(""), &PQfinish) {
        if (PQstatus(FConn.get()) != CONNECTION_OK) throw Exception(QString::fromUtf8(PQerrorMessage(FConn.get())));
        Query("set client_min_messages = warning");
    }
    // One call may hold several statements separated by semicolons; the rows returned are those of
    // the last one. Any status other than rows or command done throws with the server's message,
    // and the PGresult is freed by PQclear on either path. Every value comes back as text, and an
    // SQL NULL reads as an empty string.
    std::vector<QStringList> Query(const QString& sql) {
        const std::unique_ptr<PGresult, decltype(&PQclear)> result(PQexec(FConn.get(), sql.toUtf8().constData()),
                                                                   &PQclear);
        const ExecStatusType status = PQresultStatus(result.get());
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
            throw Exception(QString::fromUtf8(PQresultErrorMessage(result.get())));
        std::vector<QStringList> rows;
        for (int r = 0; r < PQntuples(result.get()); ++r) {
            QStringList row;
            for (int c = 0; c < PQnfields(result.get()); ++c) row << QString::fromUtf8(PQgetvalue(result.get(), r, c));
            rows.push_back(row);
        }
        return rows;
    }

private:
    std::unique_ptr<PGconn, decltype(&PQfinish)> FConn;
};

// Executes through the shared connection. A failed statement throws from Query instead of
// returning false, so Execute returns true whenever it returns. The connection must outlive the
// executor.
class PgExecutor : public TSqlExecutor {
public:
    explicit PgExecutor(PgConnection& conn) : FConn(conn) {}
    bool Execute(const QString& sql) override {
        FConn.Query(sql);
        return true;
    }

private:
    PgConnection& FConn;
};

// Quotes text as an SQL string literal by doubling each single quote, so it's becomes 'it''s'. The
// copy is needed because replace changes the string in place and text is const.
QString Literal(const QString& text) { return "'" + QString(text).replace("'", "''") + "'"; }

// The description the PostgreSQL dictionary gives: information-schema type names with the
// length of character and bit types and the precision and scale of numeric types.
TTableInfoReader CatalogReader(PgConnection& conn) {
    // The reader keeps a reference to the connection, so it can be called only while that
    // connection lives.
    return [&conn](const QString& schema, const QString& table) {
        auto info = std::make_unique<TTableInfo>();
        info->Schema = schema;
        info->TableName = table;
        // Rows come in column order, so FieldNames keeps the table's order. The coalesce calls
        // turn NULL lengths, precisions and defaults into empty texts.
        const auto columns = conn.Query(
            "select column_name, lower(data_type), coalesce(column_default, ''), is_nullable, "
            "coalesce(character_maximum_length::text, ''), coalesce(numeric_precision::text, ''), "
            "coalesce(numeric_scale::text, '') from information_schema.columns where table_schema = " +
            Literal(schema) + " and table_name = " + Literal(table) + " order by ordinal_position");
        for (const QStringList& c : columns) {
            QString type = c[1];
            // Builds the text the type map expects. numeric(12,2) stays numeric(12,2), while
            // numeric with no precision becomes "numeric(,)". A character type with no length
            // becomes, for example, "character varying()". Other types, such as text or uuid, stay
            // bare.
            if (type == "numeric" || type == "decimal")
                type += "(" + c[5] + "," + c[6] + ")";
            else if (QStringList{"character", "character varying", "bit", "bit varying"}.contains(type))
                type += "(" + c[4] + ")";
            info->FieldNames << c[0];
            info->FieldTypes.SetValue(c[0], type);
            // information_schema reports NOT NULL columns as is_nullable "NO"; these are marked
            // "-1", as the other tables in these tests mark them.
            info->NotNulls.SetValue(c[0], c[3] == "NO" ? "-1" : "0");
            info->IndexTypes.SetValue(c[0], "No");
            info->DefaultValues.SetValue(c[0], c[2]);
        }
        // One row per column of each index, ordered by index name and then by the column's place
        // in indkey. A unique index on (email, name) therefore lists email before name, whatever
        // their order in the table.
        const auto indexes = conn.Query(
            "select i.relname, a.attname, ix.indisunique, ix.indisprimary from pg_index ix "
            "join pg_class t on t.oid = ix.indrelid join pg_class i on i.oid = ix.indexrelid "
            "join pg_namespace n on n.oid = t.relnamespace "
            "join pg_attribute a on a.attrelid = t.oid and a.attnum = any(ix.indkey) "
            "where n.nspname = " + Literal(schema) + " and t.relname = " + Literal(table) +
            " order by i.relname, array_position(ix.indkey::int2[], a.attnum)");
        for (const QStringList& r : indexes) {
            // Rows of the primary key index go only into PrimaryKeys, in key order, and never into
            // IndexColumns. The key is therefore not created a second time as an index.
            if (r[3] == "t") {
                info->PrimaryKeys.SetValue(r[1], "-1");
                continue;
            }
            // Builds the comma list one column at a time: email, then "email,name". SetValue on
            // the same index name overwrites the shorter list.
            const QString before = info->IndexColumns.Value(r[0]);
            info->IndexColumns.SetValue(r[0], before.isEmpty() ? r[1] : before + "," + r[1]);
            info->IndexTypes.SetValue(r[0], r[2] == "t" ? "UNIQUE" : "NON_UNIQUE");
        }
        return info;
    };
}

// Whether Oracle accepts the text as a column type: one of its type shapes, with sizes in range.
bool IsValidOracleType(const QString& type) {
    // Names that take no size: number, the binary floats, date, timestamp, timestamp with time
    // zone, clob, nclob, blob, and interval day to second with one-digit precisions.
    static const QRegularExpression bare(
        "^(number|binary_double|binary_float|date|timestamp|timestamp with time zone|clob|nclob|blob|"
        "interval day\\(\\d\\) to second\\(\\d\\))$");
    if (bare.match(type).hasMatch()) return true;
    static const QRegularExpression sized("^(varchar2|nvarchar2|char|nchar|raw)\\((\\d+)\\)$");
    if (const auto m = sized.match(type); m.hasMatch()) {
        const int n = m.captured(2).toInt();
        const QString name = m.captured(1);
        // Largest size per name: varchar2 4000, nchar 1000, and 2000 for nvarchar2, char and raw.
        // For example, nvarchar2(2000) passes and nvarchar2(2001) or nchar(1001) fails.
        const int max = name == "varchar2" ? 4000 : name == "nchar" ? 1000 : 2000;
        return n >= 1 && n <= max;
    }
    static const QRegularExpression number("^number\\((\\d+)(?:,(-?\\d+))?\\)$");
    if (const auto m = number.match(type); m.hasMatch()) {
        // Precision must be 1 to 38 and scale -84 to 127. Without a scale, captured(2) is empty
        // and toInt gives 0, so number(10) passes.
        const int p = m.captured(1).toInt(), s = m.captured(2).toInt();
        return p >= 1 && p <= 38 && s >= -84 && s <= 127;
    }
    return false;
}

}  // namespace

TEST(PostgresSchema, EveryCatalogTypeMapsToAnOracleType) {
    REQUIRE_PG_SERVER(pg);
    (void)pg;
    PgConnection conn;
    TDBFieldTypeMap map;
    map.SetSourceDBType("PostgreSQL");
    map.SetDestDBType("Oracle");

    // Base, range and multirange types under the names the information schema gives them.
    const auto types = conn.Query(
        "select distinct case when t.typelem <> 0 and t.typlen = -1 then 'array' else format_type(t.oid, null) end "
        "from pg_type t join pg_namespace n on n.oid = t.typnamespace "
        "where n.nspname = 'pg_catalog' and t.typtype in ('b', 'r', 'm') order by 1");
    // The query lists every base, range and multirange type of pg_catalog. Variable-length types
    // with an element type are named 'array', as information_schema names them, and the rest get
    // format_type without a modifier, so they carry no size. More than 60 rows guards against a
    // query that finds almost nothing.
    ASSERT_GT(types.size(), 60u);
    for (const QStringList& row : types) {
        // Each catalog type must have its own row in the map, not only reach the varchar2(255)
        // fallback.
        EXPECT_TRUE(map.KnowsSourceType(row[0])) << "no row for " << row[0].toStdString();
        const QString oracle = map.ConvertType(row[0]);
        EXPECT_TRUE(IsValidOracleType(oracle)) << row[0].toStdString() << " => " << oracle.toStdString();
    }

    // Columns as a table holds them: arrays, an enum and domains included.
    conn.Query("drop schema if exists typemap cascade; create schema typemap;"
               "create type typemap.mood as enum ('sad', 'happy');"
               "create domain typemap.code as varchar(20);"
               "create domain typemap.huge as numeric(50,5);"
               "create table typemap.t (a int[], b text[][], c json, d jsonb, e uuid, f interval, g typemap.mood,"
               " h typemap.code, i typemap.huge, j numeric(60,2), k char(10), l char(1500), m bit(3), n varbit,"
               " o timetz, p money, q varchar(3000), r numeric, s tsvector, u point, v xml, w int4range)");
    // The table is read back the way a real run reads it: domains report their underlying type and
    // the enum reports user-defined.
    const auto info = CatalogReader(conn)("typemap", "t");
    ASSERT_EQ(info->FieldNames.size(), 22);
    const TNameValueList oracle = map.ConvertTypes(info->FieldTypes);
    for (qsizetype i = 0; i < oracle.Count(); ++i)
        EXPECT_TRUE(IsValidOracleType(oracle.ValueFromIndex(i)))
            << info->FieldTypes.Line(i).toStdString() << " => " << oracle.ValueFromIndex(i).toStdString();
    // Worked rows: domain code over varchar(20) gives nvarchar2(40); domain huge, numeric(50,5),
    // and j numeric(60,2) lose their precision and become number. char(10) gives nchar(20), while
    // char(1500) and varchar(3000) exceed the national limits and become nclob. The enum becomes
    // nclob.
    EXPECT_EQ(oracle.Lines(),
              QStringList({"a=clob", "b=clob", "c=clob", "d=clob", "e=varchar2(36)", "f=varchar2(255)", "g=nclob",
                           "h=nvarchar2(40)", "i=number", "j=number", "k=nchar(20)", "l=nclob", "m=varchar2(3)",
                           "n=varchar2(255)", "o=varchar2(32)", "p=number", "q=nclob", "r=number",
                           "s=clob", "u=varchar2(255)", "v=nclob", "w=varchar2(255)"}));
    // Reached only when the asserts above hold. A schema left by a failed run is removed by the
    // "drop schema if exists" at the start of the next run.
    conn.Query("drop schema typemap cascade");
}

// Source tables are built in schema src, created again in dst through the command, and then
// compared with the catalog's view of the new tables.
TEST(PostgresSchema, FixtureTablesAreCreatedAgain) {
    REQUIRE_PG_SERVER(pg);
    (void)pg;
    PgConnection conn;
    conn.Query(
        "drop schema if exists src cascade; drop schema if exists dst cascade; create schema src; create schema dst;"
        "create table src.customers (id serial primary key, code char(8) not null,"
        " name varchar(100) not null default 'unnamed', email text, born date default '2000-01-01',"
        " created timestamp default now(), updated timestamptz default current_timestamp,"
        " balance numeric(12,2) default 0, rating real, score double precision default 1.5,"
        " active boolean default true, photo bytea, tags text[], profile jsonb, token uuid, wake time,"
        " flags bit(4), big bigint default 42, small smallint);"
        "create unique index uq_customers_code on src.customers (code);"
        "create index ix_customers_name on src.customers (name);"
        "create unique index uq_customers_email_name on src.customers (email, name);"
        "create sequence src.order_no_seq;"
        "create table src.order_lines (order_no integer not null default nextval('src.order_no_seq'),"
        " line_no smallint not null, customer_id integer not null, qty integer default 1,"
        " note varchar(200) default 'it''s', primary key (order_no, line_no));"
        "create index ix_lines_customer on src.order_lines (customer_id);"
        "create table src.payment (payment_id integer, amount numeric(5,2) not null, payment_date date,"
        " uuid uuid, primary key (payment_date, payment_id), unique (uuid, payment_date));"
        "create index ix_payment_date on src.payment (payment_date);"
        "create index ix_payment_key on src.payment (payment_date, payment_id);"
        "create index ix_payment_uuid on src.payment (uuid);"
        "create unique index uq_payment_uuid on src.payment (uuid);");

    PgExecutor executor(conn);
    // The command runs its DDL on the same connection that its reader uses to read src.
    TCreateDestTableCommand command(&executor, "PostgreSQL", CatalogReader(conn));
    for (const char* table : {"customers", "order_lines", "payment"}) {
        // Without name clashes, each created table keeps its source name. CreateIndexes runs after
        // each table is created.
        EXPECT_EQ(command.CreateFromSourceTable("PostgreSQL", "src", table, "dst", "Postgres", table), table);
        command.CreateIndexes();
    }

    // Describes each created column as name, formatted type with its modifier, not null, and the
    // default expression.
    auto columns = [&conn](const QString& table) {
        QStringList lines;
        for (const QStringList& r : conn.Query(
                 "select a.attname || ' ' || format_type(a.atttypid, a.atttypmod) ||"
                 " case when a.attnotnull then ' not null' else '' end ||"
                 " coalesce(' default ' || pg_get_expr(d.adbin, d.adrelid), '') from pg_attribute a"
                 " left join pg_attrdef d on d.adrelid = a.attrelid and d.adnum = a.attnum"
                 " where a.attrelid = 'dst." + table + "'::regclass and a.attnum > 0 and not a.attisdropped"
                 " order by a.attnum"))
            lines << r[0];
        return lines;
    };
    // Describes each index as name, kind and columns. The columns are joined in indkey order, so
    // the key reads in key order.
    auto indexes = [&conn](const QString& table) {
        QStringList lines;
        for (const QStringList& r : conn.Query(
                 "select i.relname || case when ix.indisprimary then ' primary' when ix.indisunique then ' unique'"
                 " else '' end || ' (' || (select string_agg(a.attname, ',' order by k.ord) from"
                 " unnest(ix.indkey::int2[]) with ordinality k(attnum, ord) join pg_attribute a on"
                 " a.attrelid = ix.indrelid and a.attnum = k.attnum) || ')' from pg_index ix"
                 " join pg_class i on i.oid = ix.indexrelid where ix.indrelid = 'dst." + table + "'::regclass"
                 " order by 1"))
            lines << r[0];
        return lines;
    };

    // Literal defaults and now() carry over, and current_timestamp reads back as now(). serial
    // becomes integer not null without the sequence default. tags text[] becomes text.
    EXPECT_EQ(columns("customers"),
              QStringList({"id integer not null", "code character(8) not null",
                           "name character varying(100) not null default 'unnamed'::character varying", "email text",
                           "born date default '2000-01-01'::date", "created timestamp without time zone default now()",
                           "updated timestamp with time zone default now()", "balance numeric(12,2) default 0",
                           "rating real", "score double precision default 1.5", "active boolean default true",
                           "photo bytea", "tags text", "profile jsonb", "token uuid", "wake time without time zone",
                           "flags bit(4)", "big bigint default 42", "small smallint"}));
    // Each index name gets the table name appended, and the key is named pk_ plus the table name.
    EXPECT_EQ(indexes("customers"),
              QStringList({"ix_customers_name_customers (name)", "pk_customers primary (id)",
                           "uq_customers_code_customers unique (code)",
                           "uq_customers_email_name_customers unique (email,name)"}));
    EXPECT_EQ(columns("order_lines"),
              QStringList({"order_no integer not null", "line_no smallint not null", "customer_id integer not null",
                           "qty integer default 1", "note character varying(200) default 'it''s'::character varying"}));
    EXPECT_EQ(indexes("order_lines"), QStringList({"ix_lines_customer_order_lines (customer_id)",
                                                   "pk_order_lines primary (order_no,line_no)"}));
    // The key in the source's column order; the unique constraint and the index sharing a
    // column with the key kept; one index over uuid, the unique one.
    EXPECT_EQ(columns("payment"), QStringList({"payment_id integer not null", "amount numeric(5,2) not null",
                                               "payment_date date not null", "uuid uuid"}));
    // The key stays (payment_date, payment_id), so payment_date becomes not null. The unique
    // constraint's generated index stays. ix_payment_key, over the key's columns, is not created,
    // and uuid keeps only its unique index.
    EXPECT_EQ(indexes("payment"), QStringList({"ix_payment_date_payment (payment_date)",
                                               "payment_uuid_payment_date_key_payment unique (uuid,payment_date)",
                                               "pk_payment primary (payment_date,payment_id)",
                                               "uq_payment_uuid_payment unique (uuid)"}));
    // Removes both schemas only after all the expectations above have been checked.
    conn.Query("drop schema src cascade; drop schema dst cascade");
}
