/*
 * Base fixture for the session tests, holding a temporary home and the database-to-database
 * session factory. It builds sessions from a convert type name or loads them from a file. Its
 * static helpers cast a session's options to their concrete classes and copy option values into
 * the settings structs the files store. The casts are reference dynamic_casts, so a helper used on
 * a session of the wrong shape throws std::bad_cast.
 */
#pragma once

#include "session/UConvertSession.h"
#include "session/UConvertMiscOptions.h"
#include "session/UConvertRowsSelectOptions.h"
#include "session/UConvertTypeOptions.h"
#include "session/UDBToDBSessionObjectFactory.h"
#include "support/TestSupport.h"

#include "session/UDestBatchDBOptions.h"
#include "session/UDestBatchSettings.h"
#include "session/UDestSchemaOptions.h"
#include "session/UDestSetContainOptions.h"
#include "session/UDestTableSettings.h"
#include "session/UItemMapSettings.h"
#include "session/UNItemDestSetOptions.h"
#include "session/UNItemSourceSetOptions.h"
#include "session/UNToNItemMapOptions.h"
#include "session/UQuerySourceOptions.h"
#include "session/USchemaChoiceOptions.h"
#include "session/USourceTableSettings.h"
#include "session/UTableDestOptions.h"
#include "session/UTableItemMapDestColumnOptions.h"
#include "session/UTableSourceOptions.h"

#include <QByteArray>
#include <gtest/gtest.h>

// A temporary home and the factory of database sessions, with typed access to the
// options of a session.
class SessionTest : public ::testing::Test {
protected:
    // The temporary folder every test file lives in; Path resolves bare names inside it.
    testsupport::TempHome Home;
    TDBToDBSessionObjectFactory Factory;

    QString Path(const QString& name) const { return Home.FilePath(name); }

    // Takes a convert type name such as "TableToTable".
    std::unique_ptr<TConvertSession> NewSession(const QString& convertType) {
        return Factory.NewSession(TConvertTypeOptions::FromConvertType(convertType));
    }
    std::unique_ptr<TConvertSession> Load(const QString& fileName) { return Factory.LoadSession(fileName); }

    static TTableSourceOptions& TableSource(const TConvertSession& s) {
        // Throws std::bad_cast for a session whose source is not a table, such as a query session.
        return dynamic_cast<TTableSourceOptions&>(*s.SourceSetOptions().GetSourceOptions());
    }
    // The table keys of a table source, as the file stores them.
    static TSourceTableSettings SourceTableOf(const TConvertSession& s) {
        const TTableSourceOptions& table = TableSource(s);
        return {table.GetSchema(), table.GetShowViews(), table.GetTable()};
    }
    static TQuerySourceOptions& QuerySource(const TConvertSession& s) {
        return dynamic_cast<TQuerySourceOptions&>(*s.SourceSetOptions().GetSourceOptions());
    }
    static TSchemaChoiceOptions& Choice(const TConvertSession& s) {
        // Only sessions reading a set of tables have an N-item source set, so this throws for the
        // others.
        return dynamic_cast<TSchemaChoiceOptions&>(dynamic_cast<TNItemSourceSetOptions&>(s.SourceSetOptions()).Choice());
    }
    static TTableDestOptions& TableDest(const TConvertSession& s) {
        return dynamic_cast<TTableDestOptions&>(*s.DestSetOptions().GetDestOptions());
    }
    // The destination table keys, as the file stores them.
    static TDestTableSettings DestTableOf(const TConvertSession& s) {
        const TTableDestOptions& dest = TableDest(s);
        // Copies the scalar settings from the getters, then fills the field list one entry per
        // field.
        TDestTableSettings settings{dest.GetSchema(), dest.GetTable(),   dest.GetLoadType(), dest.GetUpdateKey(),
                                    dest.GetSqlFile(), dest.GetSqlFileEncoding(), {}};
        for (int i = 0; i < dest.GetFieldCount(); ++i)
            settings.Fields << TDestFieldEntry{dest.GetFieldName(i), dest.GetFieldDBType(i), dest.GetFieldFormat(i),
                                               dest.GetFieldNullIf(i)};
        return settings;
    }
    // The fields are cleared first, so the given list replaces whatever was stored.
    static void SetDestFields(const TConvertSession& s, const QList<TDestItemInfo>& fields) {
        TableDest(s).ClearFields();
        for (const TDestItemInfo& field : fields) TableDest(s).AddFieldAsStored(field);
    }
    static TDestSetContainOptions& Container(const TConvertSession& s) {
        // Only sessions with an N-item destination set have a container.
        return dynamic_cast<TNItemDestSetOptions&>(s.DestSetOptions()).Container();
    }
    static TDestBatchSettings BatchOf(const TConvertSession& s) {
        return {Container(s).SchemaOptions().DestSchema, Container(s).BatchOptions().LoadType};
    }
    static TNToNItemMapOptions& ItemMap(const TConvertSession& s) {
        return dynamic_cast<TNToNItemMapOptions&>(s.ItemMapOptions());
    }
    static QList<TItemMapEntry> TableMapsOf(const TConvertSession& s) {
        QList<TItemMapEntry> maps;
        // Copies each item's selected flag, source name and destination name in item order.
        for (const TItemMapItem& item : ItemMap(s).Items()) maps << TItemMapEntry{item.Selected, item.SourceName, item.DestName};
        return maps;
    }
    static const QList<QPair<QString, QString>>& FieldsMapsOf(const TConvertSession& s) {
        return ItemMap(s).DestColumn().FieldsMaps();
    }
};

// Joins lines with CRLF, as files written on Windows are.
inline QByteArray CrLfLines(std::initializer_list<const char*> lines) {
    // Every line ends with CRLF, the last one included: {"[Load]", "A=1"} gives
    // "[Load]\r\nA=1\r\n".
    QByteArray text;
    for (const char* line : lines) text += QByteArray(line) + "\r\n";
    return text;
}
