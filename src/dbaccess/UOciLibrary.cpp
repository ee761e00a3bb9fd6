/*
 * Finds the Oracle client shared library and loads it with dlopen, storing the address of each OCI
 * entry point in a TOciApi table owned by the returned TOciLibrary. Candidates builds the ordered
 * list of paths from the options. Load tries them in turn and returns the first one that opens. It
 * throws when that library lacks a function, or lists every failed dlopen reason when none opens.
 * Shared runs Load once per process with the default options and keeps either the library or the
 * failure message. It also clears the unload flag so the library stays mapped until exit.
 */
#include "dbaccess/UOciLibrary.h"

#include "dbaccess/UDBError.h"
#include "dbaccess/UOciApi.h"

#include <QDir>
#include <QFileInfo>
#include <dlfcn.h>
#include <mutex>

namespace {

const QString kOracle = QStringLiteral("Oracle");
const char* const kLibraryName = "libclntsh.so";

// Newest first, so that a machine with several clients takes the latest.
QStringList Glob(const QString& folderPattern, const QString& subPath) {
    const QFileInfo pattern(folderPattern);
    QDir parent(pattern.path());
    QStringList found;
    // The last part of the pattern becomes a name filter, and the matches come back in ascending
    // name order. Iterating in reverse yields, for example, instantclient_23_5 before
    // instantclient_21_1.
    const QStringList folders = parent.entryList({pattern.fileName()}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (auto it = folders.crbegin(); it != folders.crend(); ++it) {
        const QString path = parent.filePath(*it) + subPath;
        // Only folders that actually contain the library file become candidates.
        if (QFileInfo::exists(path)) found << path;
    }
    return found;
}

QString MissingLibraryText(const QStringList& attempts) {
    QString text = QStringLiteral(
        "Cannot load the Oracle client library (libclntsh.so). Tarnlight reaches Oracle through Oracle Instant "
        "Client. To install it, download the Instant Client \"Basic\" (or \"Basic Light\") package for Linux from "
        "Oracle, unzip it into a folder (for example /opt/oracle/instantclient_23_5), then either add that folder "
        "to LD_LIBRARY_PATH or set TARNLIGHT_OCI_LIBRARY to the full path of libclntsh.so in it.\nTried:");
    // Happens when every search source is switched off or yields nothing, for example with no
    // LibraryPath, no ORACLE_HOME and no matching folders.
    if (attempts.isEmpty()) text += QStringLiteral("\n  (no place to look)");
    for (const QString& attempt : attempts) text += QStringLiteral("\n  ") + attempt;
    return text;
}

}  // namespace

// FApi starts with every function pointer null; only Load fills it in.
TOciLibrary::TOciLibrary(void* handle, QString path, bool unloadOnDestroy)
    : FHandle(handle), FPath(std::move(path)), FUnload(unloadOnDestroy), FApi(std::make_unique<TOciApi>()) {}

TOciLibrary::~TOciLibrary() {
    // Closes the handle only when this instance owns the unload. Shared instances never do.
    if (FUnload && FHandle) dlclose(FHandle);
}

QStringList TOciLibrary::Candidates(const TOciLoadOptions& options) {
    QStringList candidates;
    if (options.UseEnvironmentOverride) {
        const QString over = qEnvironmentVariable("TARNLIGHT_OCI_LIBRARY");
        if (!over.isEmpty()) candidates << over;
    }
    if (!options.LibraryPath.isEmpty()) candidates << options.LibraryPath;
    // A bare name makes dlopen search LD_LIBRARY_PATH, the ld.so cache and the default folders.
    if (options.UseDefaultSearch) candidates << QString::fromLatin1(kLibraryName);
    if (options.UseOracleHome) {
        const QString home = qEnvironmentVariable("ORACLE_HOME");
        if (!home.isEmpty()) candidates << QDir(home).filePath(QStringLiteral("lib/") + QLatin1String(kLibraryName));
    }
    if (options.UseInstantClientFolders) {
        candidates << Glob(QStringLiteral("/usr/lib/oracle/*"), QStringLiteral("/client64/lib/") + QLatin1String(kLibraryName));
        candidates << Glob(QStringLiteral("/opt/oracle/instantclient*"), QStringLiteral("/") + QLatin1String(kLibraryName));
    }
    // removeDuplicates keeps the first occurrence. A path given both by the environment variable
    // and by LibraryPath is therefore tried once, at its earliest position.
    candidates.removeDuplicates();
    return candidates;
}

std::shared_ptr<TOciLibrary> TOciLibrary::Load(const TOciLoadOptions& options) {
    QStringList attempts;
    for (const QString& candidate : Candidates(options)) {
        // Clears any pending loader error, so the message read after a failed dlopen belongs to
        // this attempt.
        dlerror();
        // RTLD_NOW binds every symbol at load time, so a library with unresolved dependencies
        // fails here rather than at a later call.
        void* handle = dlopen(QFile::encodeName(candidate).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            attempts << candidate + QStringLiteral(": ") + QString::fromLocal8Bit(why ? why : "not loadable");
            continue;
        }
        // Owns the unload from the start. If the check below throws, this shared_ptr unwinds and
        // closes the handle.
        std::shared_ptr<TOciLibrary> library(new TOciLibrary(handle, candidate, true));
        QStringList missing;
        TOciApi& api = *library->FApi;
#define TARNLIGHT_OCI_RESOLVE(name)                                                   \
    api.name = reinterpret_cast<oci::name##_t>(dlsym(handle, #name));                 \
    if (!api.name) missing << QStringLiteral(#name);
        // A library that opens but lacks any function ends the search with an error; later
        // candidates are not tried.
        TARNLIGHT_OCI_FUNCTIONS(TARNLIGHT_OCI_RESOLVE)
#undef TARNLIGHT_OCI_RESOLVE
        if (!missing.isEmpty())
            throw TDBError(kOracle, TDBError::TAction::Connect, {},
                           QStringLiteral("The Oracle client library ") + candidate +
                               QStringLiteral(" lacks these OCI functions: ") + missing.join(QStringLiteral(", ")) +
                               QStringLiteral(". Install a current Oracle Instant Client."));
        return library;
    }
    // Reached only when no candidate opened; each attempt is listed with its loader message.
    throw TDBError(kOracle, TDBError::TAction::Connect, {}, MissingLibraryText(attempts));
}

std::shared_ptr<TOciLibrary> TOciLibrary::Shared() {
    static std::once_flag once;
    static std::shared_ptr<TOciLibrary> library;
    static QString failure;
    // Only the first caller loads. A failure is stored rather than retried, so every later call
    // throws the same message below.
    std::call_once(once, [] {
        try {
            library = Load(TOciLoadOptions{});
            // Client libraries install exit handlers; unloading them early would crash at exit.
            library->FUnload = false;
        } catch (const TDBError& e) {
            failure = e.Message();
        }
    });
    if (!library) throw TDBError(kOracle, TDBError::TAction::Connect, {}, failure);
    return library;
}
