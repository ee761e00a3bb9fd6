#pragma once

#include "session/UDataConvertModel.h"

#include <QString>
#include <QStringList>

class TDBObjectFactory;

// The schema the source tables are taken from, whether views are offered beside tables,
// and the list of tables (and views) that schema offers.
class TSourceSchemaOptions : public TDataConvertModel {
public:
    // Starts with the source dictionary's current schema when a source is connected.
    TSourceSchemaOptions();

    void Save(const QString& fileName, const QString& section) override;
    void Load(const QString& fileName, const QString& section) override;
    bool Equals(const TDataConvertModel& other) const override;

    const QString& SourceSchema() const { return FSourceSchema; }
    bool ShowViews() const { return FShowViews; }
    // Sets both; the offered list is rebuilt when either changed.
    void Assign(const QString& schema, bool showViews);
    // The tables of the schema, followed by its views when ShowViews is set; empty while no
    // source is connected.
    const QStringList& Tables() const { return FTables; }
    void RefreshTables();
    TDBObjectFactory* Factory() const { return FFactory; }

    // The source side's factory when it is connected, else null.
    static TDBObjectFactory* ConnectedSourceFactory();

private:
    QString FSourceSchema;
    bool FShowViews = false;
    QStringList FTables;
    TDBObjectFactory* FFactory = nullptr;
};
