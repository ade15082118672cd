#pragma once

#include <QDateTime>
#include <QString>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class QLockFile;
class TLabelPrint;

// A label left behind by a designer that did not end cleanly.
struct TRecoveryEntry {
    // The recovered label file.
    QString FilePath;
    // Where the label was last saved; empty for a label never saved.
    QString OriginalPath;
    // When the recovered copy was written; invalid when that is unknown.
    QDateTime Time;
};

// Keeps a copy of the label being edited in the home folder's "Recovery"
// folder, so that a designer that ends without saving (a crash, a power cut)
// loses at most the last minute of work.
//
// Each store writes into a folder of its own, Recovery/<id>, and holds the
// lock file Recovery/<id>.lock while it lives; the lock is taken before the
// folder is made. A folder whose lock can be taken belongs to a run that has
// ended, so two designers never take each other's labels. A run that ends
// cleanly discards its folder; one that does not leaves it for the next run
// to offer.
class TRecoveryStore {
public:
    // The folder's name inside the home folder.
    static const QString FolderName;

    TRecoveryStore();
    // Finishes the write in flight and any newer one waiting, then releases
    // the lock; the files stay unless Discard was called.
    ~TRecoveryStore();
    TRecoveryStore(const TRecoveryStore&) = delete;
    TRecoveryStore& operator=(const TRecoveryStore&) = delete;

    // Writes a copy of the label, as the label file writer writes it, with
    // the original path and the time beside it. The caller's thread only
    // takes a copy of the document; the writing happens on a worker, one
    // write at a time, and a newer copy replaces one still waiting.
    void Save(const TLabelPrint& doc, const QString& originalPath);
    // Waits until every copy handed to Save is written.
    void Wait();
    // Whether the last write failed, and why.
    QString LastError() const;

    // Removes this run's copy (after a clean exit or a normal save); a copy
    // still waiting to be written is dropped.
    void Discard();

    // The labels left by runs that have ended, newest first. The store holds
    // their locks until they are taken, dismissed or the store ends, so that
    // another designer does not offer them at the same time.
    std::vector<TRecoveryEntry> Pending();
    // Loads an entry into the document and removes it. A file that cannot be
    // read leaves the document as it was, gives false and says why in error;
    // the entry stays until it is dismissed.
    bool Take(const TRecoveryEntry& entry, TLabelPrint& doc, QString* error = nullptr);
    // Removes an entry the user does not want back.
    void Dismiss(const TRecoveryEntry& entry);

private:
    struct TJob;

    bool EnsureOwnFolder();
    void Run();
    void Write(TJob& job);
    void Release(const QString& folder);

    const QString FRootPath;
    const QString FId;
    std::unique_ptr<QLockFile> FLock;
    bool FFolderMade = false;
    // Locks of other runs' folders taken by Pending, by folder path.
    std::map<QString, std::unique_ptr<QLockFile>> FClaimed;

    mutable std::mutex FMutex;
    std::condition_variable FWake;
    std::condition_variable FIdle;
    std::unique_ptr<TJob> FWaiting;
    bool FWriting = false;
    bool FStop = false;
    QString FLastError;
    std::thread FWorker;
};
