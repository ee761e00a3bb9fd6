#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// SQL text with its ":name" parameters located. Text inside quoted literals, double-quoted
// identifiers, comments and PostgreSQL dollar quotes is never a parameter, so date masks such
// as 'HH24:MI:SS' stay intact; "::" (PostgreSQL cast) and ":=" (PL/SQL assignment) are not
// parameters either.
struct TParsedSql {
    struct TOccurrence {
        int Position = 0;  // index of the ':' in Sql
        int Length = 0;    // ':' and the name
        int NameIndex = 0; // index into Names
    };

    QString Sql;
    // Distinct names in order of first appearance; a repeated name (in any case) occurs once.
    QStringList Names;
    std::vector<TOccurrence> Occurrences;

    // Sql with every parameter replaced by what placeholder(occurrence index, name index) gives.
    QString Rewrite(const std::function<QString(int occurrence, int nameIndex)>& placeholder) const;
};

class TParamParser {
public:
    static TParsedSql Parse(const QString& sql);
};
