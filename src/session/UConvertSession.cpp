/*
 * Builds a conversion session from its conversion type. The factory makes the source set,
 * destination set and item map for that type; the session adds the rows selection and run
 * settings, and owns all six as models in a fixed order. Saving, loading, comparison and debug
 * output walk the models in that order. ConfigItem selects an item in the map and points the one
 * conversion item at the options now current.
 */
#include "session/UConvertSession.h"

#include "base/ULog.h"
#include "platform/UException.h"
#include "platform/UFileUtil.h"
#include "session/UConvertItem.h"
#include "session/UConvertMiscOptions.h"
#include "session/UConvertRowsSelectOptions.h"
#include "session/UConvertSessionObjectFactory.h"
#include "session/UConvertTypeOptions.h"
#include "session/UDestOptions.h"
#include "session/UDestSetOptions.h"
#include "session/UItemMapOptions.h"
#include "session/USourceOptions.h"
#include "session/USourceSetOptions.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

TConvertSession::TConvertSession(TConvertSessionObjectFactory& factory,
                                 std::unique_ptr<TConvertTypeOptions> convertType)
    : FFactory(factory) {
    // The factory reads the type here, before it is moved into FModels below.
    std::unique_ptr<TSourceSetOptions> sourceSet = factory.NewSourceSetOptions(*convertType);
    std::unique_ptr<TDestSetOptions> destSet = factory.NewDestSetOptions(*convertType);
    std::unique_ptr<TItemMapOptions> itemMap = factory.NewItemMapOptions(*convertType);
    auto rowsSelect = std::make_unique<TConvertRowsSelectOptions>();
    auto misc = std::make_unique<TConvertMiscOptions>();
    // The item map gets both sets it selects items in.
    itemMap->SetSourceSet(sourceSet.get());
    itemMap->SetDestSet(destSet.get());

    // Raw pointers are taken before the unique_ptrs move into FModels, which owns them from then
    // on. The push order below is the order of saving, loading and comparison.
    FConvertType = convertType.get();
    FSourceSet = sourceSet.get();
    FDestSet = destSet.get();
    FItemMap = itemMap.get();
    FRowsSelect = rowsSelect.get();
    FMisc = misc.get();
    FModels.push_back(std::move(convertType));
    FModels.push_back(std::move(sourceSet));
    FModels.push_back(std::move(destSet));
    FModels.push_back(std::move(itemMap));
    FModels.push_back(std::move(rowsSelect));
    FModels.push_back(std::move(misc));
    // One conversion item serves every item; ConfigItem refills its pointers.
    FConvertItem = std::make_unique<TConvertItem>();
}

TConvertSession::~TConvertSession() {
    // The item refers to the models, so it goes first.
    FConvertItem.reset();
    FModels.clear();
}

void TConvertSession::SaveToFile(const QString& fileName) {
    TTaskSession::SaveToFile(fileName);
    SaveContent(fileName);
}

void TConvertSession::SaveContent(const QString& fileName) {
    // The models write into a copy next to the file, which replaces the file only when all
    // of them succeeded; the file keeps its permissions (owner-only for files with logons).
    const QFileInfo target(fileName);
    // The work file sits in the target's folder with a leading dot. QTemporaryFile fills in
    // "XXXXXX" and removes the file when work goes out of scope.
    QTemporaryFile work(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    if (!work.open())
        throw Exception(QStringLiteral("Cannot write \"%1\": %2").arg(fileName, work.errorString()));
    // The existing content is copied first, including what TTaskSession::SaveToFile just wrote, so
    // keys outside this section survive.
    if (target.exists()) {
        work.write(TFileUtil::ReadAll(fileName));
        work.flush();
    }
    // Closed so the models can open it by name; the file itself stays until work is destroyed.
    work.close();
    const QString section = SectionName();
    for (const auto& model : FModels) model->Save(work.fileName(), section);
    // If any model throws before this line, the original file is left as it was.
    TFileUtil::WriteAtomically(fileName, TFileUtil::ReadAll(work.fileName()));
}

void TConvertSession::LoadFromFile(const QString& fileName) {
    TTaskSession::LoadFromFile(fileName);
    // Older files keep their settings in a section of another name ("Unload", "Import").
    QString section = TDataConvertModel::FindSectionName(fileName);
    // Falls back to this session's own section name when the file names none.
    if (section.isEmpty()) section = SectionName();
    for (const auto& model : FModels) {
        model->Load(fileName, section);
        model->AfterLoad();
    }
    // A file that sets no type gets one from its extension: "orders.csv" passes ".csv", and a name
    // without a dot passes an empty text.
    if (FConvertType->ConvertType.isEmpty()) {
        const QString suffix = QFileInfo(fileName).suffix();
        FConvertType->ConvertType = FFactory.ConvertTypeOfExtension(
            QFileInfo(fileName).fileName().contains(u'.') ? u'.' + suffix : QString());
    }
}

bool TConvertSession::Equals(const TTaskSession& other) const {
    const auto* o = dynamic_cast<const TConvertSession*>(&other);
    // Sessions with different numbers of models are unequal; otherwise the models are compared
    // pair by pair in order.
    if (!o || o->FModels.size() != FModels.size()) return false;
    for (size_t i = 0; i < FModels.size(); ++i)
        if (!FModels[i]->Equals(*o->FModels[i])) return false;
    return true;
}

bool TConvertSession::IsBlank() const {
    // A session with a file name is not blank; otherwise it is blank when no destination is
    // described or when it has no items.
    if (!FileName().isEmpty()) return false;
    if (FDestSet->DescribeSet().isEmpty()) return true;
    return GetItemCount() == 0;
}

std::unique_ptr<TTaskSession> TConvertSession::NewEmptyLike() const {
    // A new session of the same conversion type, built from a copy of the type options.
    return FFactory.NewSession(TConvertTypeOptions::Clone(*FConvertType));
}

QString TConvertSession::Describe() const {
    // Gives "From : <source>", a CR LF line break, then "To : <destination>".
    return QStringLiteral("From : ") + FSourceSet->DescribeSet() + QStringLiteral("\r\nTo : ") +
           FDestSet->DescribeSet();
}

int TConvertSession::GetItemCount() const {
    return FItemMap->GetItemCount();
}

// The source set gets every item's source name at once.
void TConvertSession::PrepareRun() { FSourceSet->PrepareRun(FItemMap->GetSourceItemNames()); }

void TConvertSession::ConfigItem(int index) {
    // Selecting first makes the sets switch to this item, so the options read below are this
    // item's.
    FItemMap->SelectItem(index);
    TLogger& log = TLog::GetLogger(QStringLiteral("Global"));
    for (const auto& model : FModels) log.Debug(model->Describe());
    // MultiItem makes TConvertItem::Prepare read a source sample even when the destination is not
    // a table.
    FConvertItem->MultiItem = GetItemCount() > 1;
    FConvertItem->ConvertTypeOptions = FConvertType;
    FConvertItem->SourceOptions = FSourceSet->GetSourceOptions();
    FConvertItem->DestOptions = FDestSet->GetDestOptions();
    FConvertItem->RowsSelectOptions = FRowsSelect;
    FConvertItem->MiscOptions = FMisc;
}

bool TConvertSession::IsItemToConvert() const {
    const TDestOptions* dest = FDestSet->GetDestOptions();
    // No current destination options means no item to convert.
    return dest && dest->IsItemToConvert();
}

bool TConvertSession::WritesStructureOnly() const {
    const TDestOptions* dest = FDestSet->GetDestOptions();
    return dest && dest->WritesStructureOnly();
}

QStringList TConvertSession::FinishRun() { return FItemMap->FinishRun(); }

void TConvertSession::AfterConvertItem(int index) {
    FItemMap->AfterConvertItem(index);
}

QString TConvertSession::GetItemSourceName() const {
    const TSourceOptions* source = FSourceSet->GetSourceOptions();
    // Empty when no source options are current.
    return source ? source->GetItemSourceName() : QString();
}

QString TConvertSession::GetItemDestName() const {
    const TDestOptions* dest = FDestSet->GetDestOptions();
    return dest ? dest->GetItemDestName() : QString();
}
