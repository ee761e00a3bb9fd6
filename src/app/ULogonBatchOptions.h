#pragma once

#include "app/UBatchOptions.h"

class TDBLogonOption;

// Batch options that also carry the logons of both sides. The batch file holds no logon
// data: creating it writes the logons into the session file (sections SourceDB and
// TargetDB, passwords encrypted, the file owner-only), from which the run logs on.
class TLogonBatchOptions : public TBatchOptions {
public:
    // Not owned; either may be absent.
    TDBLogonOption* SourceLogonOption = nullptr;
    TDBLogonOption* DestLogonOption = nullptr;

    // The logons first (their own messages), then the three names.
    bool Validate() override;
    // The logon sections into the session file, then the batch file.
    void CreateBatchFile() override;

    // Display name + " (Source DB)" / " (Target DB)"; empty without that logon.
    QString GetSourceTypeText() const;
    QString GetDestTypeText() const;
    // The logon's parameters as command-line text with every password shown as "******".
    QString GetSourceParamsText() const;
    QString GetDestParamsText() const;

    static QString MaskedParamsText(const TDBLogonOption* logon);
};
