#pragma once

#include <QString>
#include <memory>
#include <mutex>

class TDBConnection;
class TDBDictionary;
class TDBHelper;
class TDBObjectFactory;

// The connection of one SQL window: a session of its own on the side's server, opened from
// the side's logon on first use and closed with the window, so nothing the window runs (nor
// leaves uncommitted) is seen by, joins or disturbs any other window, the object trees or a
// conversion. What the window runs stays in the window's transaction until Commit or
// Rollback; a run that changed nothing ends it at once, so reading a result never holds a
// transaction (nor its locks) open. A failing statement is undone alone (see
// TStatementSavepoint). Everything but Cancel runs where the window runs its server work, off
// the window thread.
class TSqlWindowConnection {
public:
    explicit TSqlWindowConnection(TDBObjectFactory& side);
    ~TSqlWindowConnection();
    TSqlWindowConnection(const TSqlWindowConnection&) = delete;
    TSqlWindowConnection& operator=(const TSqlWindowConnection&) = delete;

    // Opens the connection unless it is open; then opens the window's transaction unless one
    // is open. Throws the server's error.
    void BeginWork();
    bool IsOpen() const;
    // Valid after BeginWork.
    TDBConnection& Connection() const;
    // Metadata read on the window's own connection (the window's own uncommitted tables too).
    TDBDictionary& Dictionary() const;
    const TDBHelper& Helper() const;
    TDBObjectFactory& Side() const { return FSide; }

    // After a run: asks the server whether the window's transaction holds changes (where it
    // cannot tell, ranChanges stands for the answer); without changes the transaction ends.
    // Returns HasChanges().
    bool SettleWork(bool ranChanges);
    // Whether the last run or post left changes that are not committed.
    bool HasChanges() const { return FHasChanges; }
    void Commit();
    void Rollback();
    // Asks the server to stop the running statement; any thread.
    void Cancel();
    // Closes the connection; what is not committed is rolled back by the server.
    void Close();

private:
    TDBObjectFactory& FSide;
    std::unique_ptr<TDBConnection> FConnection;
    std::unique_ptr<TDBDictionary> FDictionary;
    mutable std::mutex FLock;  // FConnection's pointer, for Cancel
    bool FHasChanges = false;
};
