// Session-file loading over any file text: the checks and every reader of keys that needs no
// database refuse with a message or read; nothing crashes or hangs.
#include "FuzzSupport.h"

#include "platform/UException.h"
#include "platform/UIniFile.h"
#include "session/UConvertMiscOptions.h"
#include "session/UConvertRowsSelectOptions.h"
#include "session/UConvertTypeOptions.h"
#include "session/UDataConvertModel.h"
#include "session/UDestBatchSettings.h"
#include "session/UDestTableSettings.h"
#include "session/UItemMapSettings.h"
#include "session/USessionFileCheck.h"
#include "session/USourceChoiceSettings.h"
#include "session/USourceColumnsSettings.h"
#include "session/USourceQuerySettings.h"
#include "session/USourceTableSettings.h"

namespace {
// Runs one reader and accepts an Exception as a refusal with a message. Anything else thrown
// leaves the call, and the fuzzer reports it.
template <class F>
void Refusable(F&& read) {
    try {
        read();
    } catch (const Exception&) {
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Static, so one path per process is rewritten for every input and removed when the process
    // ends.
    static const fuzz::TScratchFile file(".uld");
    file.Write(data, size);
    const QString& path = file.Path();
    // The written file is small and regular, so FileProblem must return an empty message for it;
    // anything else stops the run.
    if (!TSessionFileCheck::FileProblem(path).isEmpty()) fuzz::Fail("a small regular file refused", path);
    // When no convert type can be read from the file, TableToTable is used, so Check still runs on
    // every input.
    std::unique_ptr<TConvertTypeOptions> kind = TConvertTypeOptions::LoadFromSessionFile(path);
    if (!kind) kind = TConvertTypeOptions::FromConvertType(QStringLiteral("TableToTable"));
    Refusable([&] { TSessionFileCheck::Check(path, *kind); });
    const QString section = TDataConvertModel::FindSectionName(path);
    // Without a section name there is nothing for the key readers to read, so the input ends here.
    if (section.isEmpty()) return 0;
    const TIniFile ini(path);
    // Each reader is wrapped on its own, so a refusal from one does not keep the others from
    // running.
    Refusable([&] { TSourceChoiceSettings::Load(ini, section, QStringLiteral("public")); });
    Refusable([&] { TSourceColumnsSettings::Load(ini, section, true); });
    Refusable([&] { TSourceTableSettings::Load(ini, section, QStringLiteral("public")); });
    Refusable([&] { TSourceQuerySettings::Load(ini, section); });
    Refusable([&] { TDestTableSettings::Load(ini, section, QStringLiteral("public")); });
    Refusable([&] { TDestBatchSettings::Load(ini, section, QStringLiteral("public")); });
    Refusable([&] { TItemMapSettings::Load(ini, section); });
    Refusable([&] { TItemMapSettings::ReadSourceItems(ini, section); });
    // These two option objects load from the file path, not from the TIniFile opened above.
    TConvertRowsSelectOptions rows;
    Refusable([&] { rows.Load(path, section); });
    TConvertMiscOptions misc;
    Refusable([&] { misc.Load(path, section); });
    return 0;
}
