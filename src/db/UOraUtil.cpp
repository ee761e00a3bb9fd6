/*
 * Reads where the Oracle client lives from the ORACLE_HOME and TNS_ADMIN environment variables,
 * and from that works out whether SQL*Loader is present and which net service names tnsnames.ora
 * defines. GetOCIAliases builds a short list of candidate tnsnames.ora paths and passes the first
 * readable one to ParseTnsNames. ParseTnsNames is a small tokenizer that collects the words
 * written before each top-level "=".
 */
#include "db/UOraUtil.h"

#include <QDir>
#include <QFile>

QString TOraUtil::GetOracleHome() { return qEnvironmentVariable("ORACLE_HOME"); }

// The value is cut to its first 255 characters.
QString TOraUtil::GetTnsAdmin() { return qEnvironmentVariable("TNS_ADMIN").left(255); }

bool TOraUtil::IsSqlLoaderInstalled() {
    const QString home = GetOracleHome();
    return !home.isEmpty() && QFile::exists(QDir(home).filePath(QStringLiteral("bin/sqlldr")));
}

QStringList TOraUtil::GetOCIAliases() {
    QStringList candidates;
    // Candidates are tried in this order: TNS_ADMIN, then ORACLE_HOME/network/admin, then
    // ORACLE_HOME/net80/admin. The first file that exists and opens is the only one read, even if
    // it lists no aliases.
    if (!GetTnsAdmin().isEmpty()) candidates << QDir(GetTnsAdmin()).filePath(QStringLiteral("tnsnames.ora"));
    if (!GetOracleHome().isEmpty()) {
        candidates << QDir(GetOracleHome()).filePath(QStringLiteral("network/admin/tnsnames.ora"))
                   << QDir(GetOracleHome()).filePath(QStringLiteral("net80/admin/tnsnames.ora"));
    }
    for (const QString& path : candidates) {
        QFile file(path);
        // The file is decoded as UTF-8.
        if (file.exists() && file.open(QIODevice::ReadOnly)) return ParseTnsNames(QString::fromUtf8(file.readAll()));
    }
    return {};
}

QStringList TOraUtil::ParseTnsNames(const QString& text) {
    QStringList lines = text.split(u'\n');
    // Only lines whose first non-blank character is # are dropped. A # later in a line stays and
    // counts as a word character.
    lines.removeIf([](const QString& line) { return line.trimmed().startsWith(u'#'); });
    const QString body = lines.join(u'\n');

    QStringList aliases;
    QString alias;
    QString previous;
    int depth = 0;
    qsizetype i = 0;
    // depth counts parentheses, and only tokens at depth 0 build an alias. Example
    // "my-db.corp.world = (DESCRIPTION=...)": "my", "-" and "db" append, a word after "." appends
    // ".corp", "world" after "." is skipped, and the "=" pushes "my-db.corp".
    while (i < body.size()) {
        const QChar c = body[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        QString token;
        bool word = false;
        if (c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#') {
            qsizetype end = i;
            while (end < body.size() &&
                   (body[end].isLetterOrNumber() || body[end] == u'_' || body[end] == u'$' || body[end] == u'#'))
                ++end;
            token = body.mid(i, end - i);
            word = true;
            i = end;
        } else {
            token = c;
            ++i;
        }
        if (token == u"(") {
            ++depth;
        } else if (token == u")") {
            --depth;
        } else if (depth == 0 && token == u"=") {
            // An "=" with nothing collected pushes nothing. Names that repeat are kept each time.
            if (!alias.isEmpty()) aliases << alias;
            alias.clear();
        } else if (depth == 0 && (word || token == u"-")) {
            if (previous == u".") {
                if (token.toUpper() != u"WORLD") alias += u'.' + token;
            } else {
                alias += token;
            }
        }
        previous = token;
    }
    // Words after the last top-level "=" never become an alias.
    return aliases;
}
