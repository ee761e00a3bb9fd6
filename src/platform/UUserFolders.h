#pragma once

#include <QString>

// The folders the program keeps its files in. Folders are returned with a trailing "/".
class TUserFolders {
public:
    // The per-user application-data folder: $XDG_DATA_HOME, else ~/.local/share.
    static QString AppDataFolder();

    // The "Tarnlight" folder under the application-data folder (config.ini, known SSH host
    // keys, session templates). Created when missing; throws Exception
    // "Cannot create \"<folder>\"" when that fails.
    static QString DataFolder();

    // A folder of the given name under the application-data folder, created when missing.
    static QString AppDataSubFolder(const QString& name);

    // The user's documents folder (XDG documents folder, else ~/Documents).
    static QString DocumentsFolder();

    // The "Tarnlight" folder of the documents folder, where files written without a chosen
    // folder go (rejected-rows files). Created when missing.
    static QString DocumentsDataFolder();

private:
    static QString EnsureFolder(const QString& folder);
};
