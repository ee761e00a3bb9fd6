/*
 * Computes or edits the column map between one source table and one destination of a many-to-many
 * item map. It uses a map fields dialog with its own controller and package. Prepare selects both
 * items and points the controller at their options. ComputeMap and Edit then fill the map, and
 * Release clears the column choice the session's source would otherwise keep.
 */
#include "ui/wizard/UFieldsMapper.h"

#include "platform/UException.h"
#include "session/UDestSetOptions.h"
#include "session/UNItemSourceSetOptions.h"
#include "session/USourceOptions.h"
#include "session/UTableSourceOptions.h"
#include "session/UNToNItemMapOptions.h"
#include "session/UTableItemMapDestColumnOptions.h"
#include "ui/wizard/UMapFieldsDlg.h"

#include <QWidget>

TFieldsMapper::TFieldsMapper(TNToNItemMapOptions& itemMap, TWizardServices& services, QWidget* parent)
    : FItemMap(itemMap), FDialog(std::make_unique<TMapFieldsDlg>(services, parent)) {
    // Binds the package to the dialog's controls before any Prepare attaches it to the controller.
    FPackage.BindControls(*FDialog);
    // "OK" keeps the window open while the map is not acceptable; the check says why.
    FDialog->CanAccept = [this] { return FController.IsValid(); };
}

TFieldsMapper::~TFieldsMapper() = default;

TNItemSourceSetOptions& TFieldsMapper::SourceSet() const {
    auto* sourceSet = dynamic_cast<TNItemSourceSetOptions*>(FItemMap.SourceSet());
    // A source set that is not a many-item one raises an exception naming its real class, or "nil"
    // when there is none.
    if (!sourceSet)
        throw Exception(QStringLiteral("Cast Error: TSourceSetOptions to TNItemSourceSetOptions, Real type: ") +
                        (FItemMap.SourceSet() ? FItemMap.SourceSet()->ClassName() : QStringLiteral("nil")));
    return *sourceSet;
}

QString TFieldsMapper::CurrentSource() const { return SourceSet().TableSource().GetTable(); }

void TFieldsMapper::SelectSource(const QString& sourceName) {
    TNItemSourceSetOptions& sourceSet = SourceSet();
    const int index = sourceSet.IndexOfItem(sourceName);
    // Changes the selection only for a known name that is not already current; an unknown name is
    // ignored.
    if (index >= 0 && sourceSet.TableSource().GetTable() != sourceName) sourceSet.SelectItem(index);
}

void TFieldsMapper::Prepare(const QString& sourceName, const QString& destName) {
    TNItemSourceSetOptions* sourceSet = &SourceSet();
    const int index = sourceSet->IndexOfItem(sourceName);
    // Unlike SelectSource, an unknown source name here raises an exception.
    if (index < 0) throw Exception(QStringLiteral("Source table ") + sourceName + QStringLiteral(" is not chosen."));
    sourceSet->SelectItem(index);
    // The destination is chosen together with its source name.
    FItemMap.DestSet()->SelectDest(destName, sourceName);
    FController.SetOptions(sourceSet->GetSourceOptions());
    FController.SetDestOptions(FItemMap.DestSet()->GetDestOptions());
    // The package is attached only once; later calls only swap the options the controller works
    // on.
    if (!FAttached) {
        FController.AttachUIPackage(&FPackage);
        FAttached = true;
    }
}

QString TFieldsMapper::ComputeMap(const QString& sourceName, const QString& destName) {
    Prepare(sourceName, destName);
    // Builds the map from the freshly selected source and destination, source first.
    FController.SourceChanged();
    FController.DestChanged();
    const QString text = FController.GetMapText();
    Release();
    return text;
}

void TFieldsMapper::Release() {
    // Taking the map wrote it into the session's current source; a many-table session keeps
    // its maps per table, and its source carries a column choice only when one was made.
    TSourceOptions* source = FItemMap.SourceSet()->GetSourceOptions();
    if (source && !source->MapColumns()) source->ClearSelection();
}

bool TFieldsMapper::Edit(const QString& sourceName, const QString& destName, bool useStored) {
    Prepare(sourceName, destName);
    const QString stored = useStored ? FItemMap.DestColumn().FieldsMap(sourceName) : QString();
    // When useStored is false, or no map is stored for this source, the map is built from the
    // tables as in ComputeMap.
    if (stored.isEmpty()) {
        FController.SourceChanged();
        FController.DestChanged();
    } else {
        FController.SetMapText(stored);
    }
    FDialog->setWindowTitle(QStringLiteral("Map Fields"));
    const bool accepted = FDialog->exec() == QDialog::Accepted;
    // The map is stored only on OK. A cancelled dialog leaves the stored map unchanged, but
    // Release still runs.
    if (accepted) FItemMap.DestColumn().SetFieldsMap(sourceName, FController.GetMapText());
    Release();
    return accepted;
}
