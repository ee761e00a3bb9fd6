#pragma once

#include "session/UConvertSession.h"
#include "session/UConvertMiscOptions.h"
#include "session/UConvertRowsSelectOptions.h"
#include "session/UConvertTypeOptions.h"
#include "session/UDBToDBSessionObjectFactory.h"
#include "support/TestSupport.h"

#include "SessionTestOptions.h"
#include "session/USourceTableSettings.h"

#include <QByteArray>
#include <gtest/gtest.h>

// A temporary home and the factory of database sessions, with typed access to the
// options of a session.
class SessionTest : public ::testing::Test {
protected:
    testsupport::TempHome Home;
    TDBToDBSessionObjectFactory Factory;

    QString Path(const QString& name) const { return Home.FilePath(name); }

    std::unique_ptr<TConvertSession> NewSession(const QString& convertType) {
        return Factory.NewSession(TConvertTypeOptions::FromConvertType(convertType));
    }
    std::unique_ptr<TConvertSession> Load(const QString& fileName) { return Factory.LoadSession(fileName); }

    static TTableSourceOptions& TableSource(const TConvertSession& s) {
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
        return dynamic_cast<TSchemaChoiceOptions&>(dynamic_cast<TNItemSourceSetOptions&>(s.SourceSetOptions()).Choice());
    }
    static TTableDestOptions& TableDest(const TConvertSession& s) {
        return dynamic_cast<TTableDestOptions&>(*s.DestSetOptions().GetDestOptions());
    }
    static TSchemaContainOptions& Container(const TConvertSession& s) {
        return dynamic_cast<TNItemDestSetOptions&>(s.DestSetOptions()).Container();
    }
    static TNToNItemMapOptions& ItemMap(const TConvertSession& s) {
        return dynamic_cast<TNToNItemMapOptions&>(s.ItemMapOptions());
    }
};

// Joins lines with CRLF, as files written on Windows are.
inline QByteArray CrLfLines(std::initializer_list<const char*> lines) {
    QByteArray text;
    for (const char* line : lines) text += QByteArray(line) + "\r\n";
    return text;
}
