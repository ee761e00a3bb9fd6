#pragma once

#include "platform/UObject.h"

#include <QString>

// One option object of a session. Every option object stores its settings as keys of one
// section of the session file, reads them back, compares itself with another object of its
// own class and describes itself for the debug log.
class TDataConvertModel : public TObject {
public:
    // Writes every setting as keys of the section; keys it does not write keep their value.
    virtual void Save(const QString& fileName, const QString& section) = 0;
    // Reads the same keys; a missing key yields its default.
    virtual void Load(const QString& fileName, const QString& section) = 0;
    // True when other is of the same class and every saved setting is equal (texts
    // compared case-sensitively).
    virtual bool Equals(const TDataConvertModel& other) const = 0;
    // Rebuilds derived state (sample data, structures, contained objects) after Load.
    virtual void AfterLoad() {}
    virtual QString Describe() const;

    // The section a session file keeps its settings in, judged from the whole text: the
    // first of "Load", "Unload", "Import", "Export", "Convert" whose header appears
    // (any case); empty when none does or the file cannot be read.
    static QString FindSectionName(const QString& fileName);
};
