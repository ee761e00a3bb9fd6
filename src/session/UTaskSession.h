#pragma once

#include "platform/UObject.h"
#include "session/URecentFileList.h"
#include "session/USessionFileSetting.h"

#include <memory>

// A session that lives in a file: its file kind (filter, extension, section), the file it
// was last loaded from or saved to, and the recent list of its kind.
class TTaskSession : public TObject {
public:
    // Points the recent list at the kind's key and takes filter, extension and section.
    void SetFileSetting(const TSessionFileSetting& setting);

    // Remembers the path, keeps the file's previous contents in path + ".bak" (a failed
    // copy does not stop the save) and puts the path first in the recent list.
    virtual void SaveToFile(const QString& fileName);
    // Remembers the path and puts it first in the recent list.
    virtual void LoadFromFile(const QString& fileName);
    virtual bool Equals(const TTaskSession& other) const = 0;
    // Writes the settings into the file: no backup, no recent-list entry.
    virtual void SaveContent(const QString& fileName) = 0;
    // True for a new session nobody has filled in.
    virtual bool IsBlank() const = 0;
    virtual std::unique_ptr<TTaskSession> NewEmptyLike() const = 0;
    virtual QString Describe() const = 0;

    // True for a session never saved; otherwise whether it differs from its file.
    bool IsChanged() const;
    // The file name, or the description of a session never saved.
    QString GetDisplayName() const;

    const QString& FileFilter() const { return FFileFilter; }
    const QString& DefaultExt() const { return FDefaultExt; }
    const QString& FileName() const { return FFileName; }
    // The section the settings are written to; "Convert" when the kind names none.
    QString SectionName();
    const TRecentFileList& RecentFiles() const { return FRecentFiles; }

private:
    TRecentFileList FRecentFiles;
    QString FFileFilter;
    QString FDefaultExt;
    QString FSectionName;
    QString FFileName;
};
