/*
 * Extends batch options with the two logons. Validation checks each logon that is present before
 * the base checks. Batch-file creation writes the logon sections into the session file before the
 * base writes the batch file. The text helpers give display names, and parameter lists with
 * passwords masked.
 */
#include "app/ULogonBatchOptions.h"

#include "db/UDBLogonOption.h"

namespace {
QString TypeText(const TDBLogonOption* logon, const QString& role) {
    if (!logon) return {};
    const QString name = logon->GetDisplayName();
    // A logon with an empty display name gives empty text rather than the role suffix alone.
    return name.isEmpty() ? QString() : name + role;
}
}  // namespace

bool TLogonBatchOptions::Validate() {
    for (TDBLogonOption* logon : {SourceLogonOption, DestLogonOption}) {
        if (logon && !logon->Validate()) {
            ErrorMessage = logon->ErrorMessage;
            // The message is the logon's own, so no single field of the batch options is marked.
            ErrorField = TField::None;
            return false;
        }
    }
    return TBatchOptions::Validate();
}

void TLogonBatchOptions::CreateBatchFile() {
    if (SourceLogonOption) SourceLogonOption->SaveToIni(SessionFile, QStringLiteral("SourceDB"));
    if (DestLogonOption) DestLogonOption->SaveToIni(SessionFile, QStringLiteral("TargetDB"));
    TBatchOptions::CreateBatchFile();
}

QString TLogonBatchOptions::GetSourceTypeText() const {
    return TypeText(SourceLogonOption, QStringLiteral(" (Source DB)"));
}

QString TLogonBatchOptions::GetDestTypeText() const {
    return TypeText(DestLogonOption, QStringLiteral(" (Target DB)"));
}

QString TLogonBatchOptions::GetSourceParamsText() const { return MaskedParamsText(SourceLogonOption); }

QString TLogonBatchOptions::GetDestParamsText() const { return MaskedParamsText(DestLogonOption); }

QString TLogonBatchOptions::MaskedParamsText(const TDBLogonOption* logon) {
    if (!logon) return {};
    // Masked per parameter rather than by searching the rendered text, so a password that
    // itself holds a double quote cannot show its tail, and no length is revealed.
    QString text;
    for (const auto& [name, value] : logon->GetParams()) {
        // Any parameter whose name ends in "password", in any case, is masked, for example
        // DBPassword as well as password.
        const bool secret = name.endsWith(QLatin1String("password"), Qt::CaseInsensitive);
        text += u' ' + name + QStringLiteral("=\"") + (secret ? QStringLiteral("******") : value) + u'"';
    }
    return text;
}
