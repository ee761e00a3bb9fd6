#pragma once

#include <QSet>
#include <QString>

// The longest start of the name that fits in maxBytes bytes of UTF-8 (Oracle measures names in
// bytes); a surrogate pair is never cut.
QString LeftBytes(const QString& name, int maxBytes);

// The names of the objects one run creates in each schema: tables, keys and indexes. A name
// asked for a second time gets a suffix "_2", "_3", … the way a repeated column name does, so
// no two objects of the run collide, also when their names differ only in case or become equal
// once cut to the length limit. Names compare as the database stores them (exactly).
class TNameRegistry {
public:
    // The name itself when the schema has no object of that name yet, else the name cut to
    // leave room for the smallest free suffix; the result is taken from then on.
    QString Claim(const QString& schema, const QString& name, int maxBytes);
    bool Holds(const QString& schema, const QString& name) const;
    // Forgets every name: a new run begins.
    void Clear() { FNames.clear(); }

private:
    static QString Key(const QString& schema, const QString& name) { return schema + QChar(0x1f) + name; }

    QSet<QString> FNames;
};
