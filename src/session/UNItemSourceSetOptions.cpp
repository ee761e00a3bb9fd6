#include "session/UNItemSourceSetOptions.h"

#include "base/URttiUtil.h"
#include "db/UDBDictionary.h"
#include "db/UDBObjectFactory.h"
#include "platform/UException.h"
#include "platform/UTextEncoding.h"
#include "session/UConvertSessionObjectFactory.h"
#include "session/USourceSchemaOptions.h"
#include "session/USourceSetChoiceOptions.h"
#include "session/UTableSourceOptions.h"

#include <QFile>

namespace {
const TClassRegistration<TNItemSourceSetOptions> kTNItemSourceSetOptionsRegistration("TNItemSourceSetOptions");

bool FileTextContains(const QString& fileName, const QString& text) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) && TTextEncoder::Decode(file.readAll()).contains(text);
}
}  // namespace

TNItemSourceSetOptions::TNItemSourceSetOptions() = default;

TNItemSourceSetOptions::~TNItemSourceSetOptions() = default;

void TNItemSourceSetOptions::Init(TConvertSessionObjectFactory& factory, const QString& sourceKind,
                                  const QString& setType) {
    TSourceSetOptions::Init(factory, sourceKind, setType);
    GetSourceOptions()->SetSetType(setType);
    FChoice = CheckedCast<TSourceSetChoiceOptions>(std::unique_ptr<TObject>(factory.NewSourceSetChoiceOptions(sourceKind)),
                                                   QStringLiteral("TDataConvertModel"),
                                                   QStringLiteral("TSourceSetChoiceOptions"));
}

TTableSourceOptions& TNItemSourceSetOptions::TableSource() const {
    auto* table = dynamic_cast<TTableSourceOptions*>(GetSourceOptions());
    if (!table)
        throw Exception(QStringLiteral("Cast Error: TSourceOptions to TTableSourceOptions, Real type: ") +
                        (GetSourceOptions() ? GetSourceOptions()->ClassName() : QStringLiteral("nil")));
    return *table;
}

void TNItemSourceSetOptions::Save(const QString& fileName, const QString& section) {
    FChoice->Save(fileName, section);
    GetSourceOptions()->Save(fileName, section);
}

void TNItemSourceSetOptions::Load(const QString& fileName, const QString& section) {
    FChoice->Load(fileName, section);
    // A many-to-many session keeps per-table columns in its item map; its source keys
    // count only when the columns were mapped explicitly.
    if (SetType() == QLatin1String("SetTypeNTo1") ||
        (SetType() == QLatin1String("SetTypeNToN") && FileTextContains(fileName, QStringLiteral("MapColumns="))))
        GetSourceOptions()->Load(fileName, section);
    if (FChoice->GetItemCount() == 0) return;
    // The schema comes with the table: the per-table keys may be absent or name another.
    FChoice->ApplyItem(TableSource(), 0);
    GetSourceOptions()->ReadSample();
}

bool TNItemSourceSetOptions::Equals(const TDataConvertModel& other) const {
    const auto* o = dynamic_cast<const TNItemSourceSetOptions*>(&other);
    if (!o || !FChoice->Equals(*o->FChoice)) return false;
    // Without an explicit mapping a many-to-many session converts every table with all of its
    // own columns; the per-table keys then only describe whichever item is current (the last
    // one after a run, the first one after loading), which the user never chose.
    if (SetType() == QLatin1String("SetTypeNToN") && !GetSourceOptions()->MapColumns() &&
        !o->GetSourceOptions()->MapColumns())
        return true;
    // Which chosen table is current is no choice either; the columns chosen for the set are.
    return TableSource().EqualsBesidesTable(o->TableSource());
}

void TNItemSourceSetOptions::AfterLoad() { FChoice->AfterLoad(); }

void TNItemSourceSetOptions::AfterRun(const QStringList& succeededItems) { FChoice->AfterRun(succeededItems); }

void TNItemSourceSetOptions::SelectItem(int index) {
    TTableSourceOptions& source = TableSource();
    FChoice->ApplyItem(source, index);
    // Without an explicit mapping every table is converted with all of its own columns.
    if (SetType() == QLatin1String("SetTypeNToN") && !source.MapColumns()) source.ClearSelection();
    source.SetRowFilter(FRowFilters.value(source.GetTable()));
    source.ReadSample();
}

// A SELECT of a table also returns the rows of the tables below it. A partition's rows are
// the partitioned table's own: reading both would copy them twice and neither copy can be
// left out soundly, so the run is refused. A table that inherits from another is a table in
// its own right: when the run reads it too, it reads its rows and those of the tables below
// it, and the parent leaves all of these out (by the table that stores each row, so that the
// rows of a table in between that the run does not read still come with the parent). A
// parent read without the tables below it returns their rows as a plain SELECT does.
void TNItemSourceSetOptions::PrepareRun(const QStringList& itemsToRead) {
    FRowFilters.clear();
    TDBObjectFactory* factory = TSourceSchemaOptions::ConnectedSourceFactory();
    if (!factory) return;
    TDBDictionary& dictionary = *factory->GetDictionary();
    const QString schema = FChoice->SchemaOptions().SourceSchema();
    QHash<QString, QList<TDescendantTable>> below;
    for (const QString& item : itemsToRead) {
        if (below.contains(item)) continue;
        below.insert(item, dictionary.GetDescendantTables(schema, item));
        for (const TDescendantTable& table : below.value(item))
            if (table.Partition && table.Schema == schema && itemsToRead.contains(table.Table))
                throw Exception(QStringLiteral("The session reads both the partitioned table %1 and its partition %2: "
                                               "the rows of %2 are read with %1 and would be copied twice. Leave "
                                               "one of the two out of the session.")
                                    .arg(dictionary.GetQualifiedName(schema, item),
                                         dictionary.GetQualifiedName(table.Schema, table.Table)));
    }
    for (auto item = below.cbegin(); item != below.cend(); ++item) {
        QList<TDescendantTable> readElsewhere;
        for (const TDescendantTable& table : item.value()) {
            if (table.Schema != schema || !itemsToRead.contains(table.Table)) continue;
            for (const TDescendantTable& leftOut : QList<TDescendantTable>{table} + below.value(table.Table))
                if (!readElsewhere.contains(leftOut)) readElsewhere << leftOut;
        }
        if (!readElsewhere.isEmpty())
            FRowFilters.insert(item.key(), dictionary.LeaveOutRowsOfCondition(readElsewhere));
    }
}

int TNItemSourceSetOptions::GetItemCount() const { return FChoice->GetItemCount(); }

QString TNItemSourceSetOptions::DescribeSet() const { return FChoice->GetSetName(); }

int TNItemSourceSetOptions::IndexOfItem(const QString& name) const { return FChoice->IndexOfItem(name); }

QStringList TNItemSourceSetOptions::GetItems() const { return FChoice->GetItems(); }

QString TNItemSourceSetOptions::MapItemName(const QString& name) const { return FChoice->MapItemName(name); }
