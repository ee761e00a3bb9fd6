#pragma once

#include <QString>
#include <QStringList>

// Where the installed Oracle client keeps its files: $ORACLE_HOME and $TNS_ADMIN.
class TOraUtil {
public:
    static QString GetOracleHome();
    static QString GetTnsAdmin();
    // True when the Oracle home holds bin/sqlldr.
    static bool IsSqlLoaderInstalled();
    // The net service names of tnsnames.ora (in $TNS_ADMIN, else $ORACLE_HOME/network/admin or
    // $ORACLE_HOME/net80/admin). A ".WORLD" ending is left out. Errors end the reading quietly
    // with what was found so far.
    static QStringList GetOCIAliases();
    // The same for a tnsnames.ora text.
    static QStringList ParseTnsNames(const QString& text);
};
