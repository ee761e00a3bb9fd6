#pragma once

#include "dbaccess/UDBConnection.h"
#include "dbaccess/UDBQuery.h"
#include "support/TestSupport.h"

#include <QStringList>
#include <memory>

namespace testsupport {

// An open connection to the throwaway server.
inline std::unique_ptr<TDBConnection> ConnectPg(const PgServer& pg) {
    auto connection = CreateDBConnection(QStringLiteral("postgresql"));
    connection->SetServer(pg.Host);
    connection->SetPort(pg.Port);
    connection->SetDatabase(pg.Database);
    connection->SetUserName(pg.User);
    connection->SetPassword(pg.Password);
    connection->Open();
    return connection;
}

// Runs a statement as it is (no parameters).
inline void RunSql(TDBConnection& connection, const QString& sql) {
    TDBQuery q(connection);
    q.SetParamCheck(false);
    q.SetSQL(sql);
    q.Execute();
}

// Every row as its values joined by "|", NULL spelt "<null>".
inline QStringList RowsOf(TDBConnection& connection, const QString& sql) {
    TDBQuery q(connection);
    q.SetSQL(sql);
    QStringList rows;
    for (q.Open(); !q.Eof(); q.Next()) {
        QStringList values;
        for (int i = 0; i < q.FieldCount(); ++i) values << (q.IsNull(i) ? QStringLiteral("<null>") : q.Value(i));
        rows << values.join(u'|');
    }
    return rows;
}

}  // namespace testsupport
