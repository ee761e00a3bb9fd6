#pragma once

#include <QString>
#include <QStringList>
#include <memory>

// Where the OCI client library (libclntsh.so) is looked for, in this order: the environment
// variable TARNLIGHT_OCI_LIBRARY (overrides everything), the caller's LibraryPath, the
// loader's default search (LD_LIBRARY_PATH, ld.so.cache), $ORACLE_HOME/lib and the usual
// Instant Client folders (/usr/lib/oracle/*/client64/lib, /opt/oracle/instantclient*).
struct TOciLoadOptions {
    QString LibraryPath;
    bool UseEnvironmentOverride = true;
    bool UseDefaultSearch = true;
    bool UseOracleHome = true;
    bool UseInstantClientFolders = true;

    bool IsDefault() const {
        return LibraryPath.isEmpty() && UseEnvironmentOverride && UseDefaultSearch && UseOracleHome &&
               UseInstantClientFolders;
    }
};

struct TOciApi;

// The loaded client library with every OCI function we call resolved.
class TOciLibrary {
public:
    ~TOciLibrary();
    TOciLibrary(const TOciLibrary&) = delete;
    TOciLibrary& operator=(const TOciLibrary&) = delete;

    // The library found with the default options, loaded once per process and never unloaded
    // (client libraries register exit handlers). Throws TDBError (action "connect") when no
    // library could be loaded; the same error is thrown on every later call.
    static std::shared_ptr<TOciLibrary> Shared();
    // A library found with the given options; unloaded when the last reference goes.
    static std::shared_ptr<TOciLibrary> Load(const TOciLoadOptions& options);

    const QString& Path() const noexcept { return FPath; }
    const TOciApi& Api() const noexcept { return *FApi; }
    void* Handle() const noexcept { return FHandle; }

    // The candidate files of the options in search order (empty-folder globs expanded).
    static QStringList Candidates(const TOciLoadOptions& options);

private:
    TOciLibrary(void* handle, QString path, bool unloadOnDestroy);

    void* FHandle;
    QString FPath;
    bool FUnload;
    std::unique_ptr<TOciApi> FApi;
};
