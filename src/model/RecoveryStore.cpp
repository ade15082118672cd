#include "model/RecoveryStore.h"

#include "model/LabelDataTable.h"
#include "model/LabelFile.h"
#include "model/LabelPrint.h"
#include "platform/Clock.h"
#include "platform/HomeFolder.h"
#include "platform/KelvoraError.h"
#include "platform/XmlDocument.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QUuid>
#include <algorithm>

const QString TRecoveryStore::FolderName = QStringLiteral("Recovery");

namespace {

const QString LabelFileName = QStringLiteral("Label.mpt");
const QString InfoFileName = QStringLiteral("Recovery.xml");
const QString InfoRootName = QStringLiteral("LabelRecovery");

QString LockPathOf(const QString& folder) {
    return folder + QStringLiteral(".lock");
}

// A lock that is never taken for its age alone: a designer holds its lock as
// long as it runs, and only a lock whose owner has died is stale.
std::unique_ptr<QLockFile> MakeLock(const QString& folder) {
    auto lock = std::make_unique<QLockFile>(LockPathOf(folder));
    lock->setStaleLockTime(0);
    return lock;
}

} // namespace

// A copy of the label waiting to be written: its file tree without the data
// table's text, and the table, which the worker packs into that tree.
struct TRecoveryStore::TJob {
    TXmlDocument Xml{TLabelFile::RootName};
    TXmlNode* TableData = nullptr;
    TLabelDataTable Table;
    QString OriginalPath;
    QDateTime Time;
};

// The folder is found here, on the caller's thread, once: the worker must not
// be the first to ask for the home folder.
TRecoveryStore::TRecoveryStore()
    : FRootPath(THomeFolder::FilePath(FolderName) + QLatin1Char('/')),
      FId(QUuid::createUuid().toString(QUuid::WithoutBraces)), FWorker([this] { Run(); }) {}

TRecoveryStore::~TRecoveryStore() {
    {
        std::lock_guard guard(FMutex);
        FStop = true;
    }
    FWake.notify_all();
    FWorker.join();
}

// The lock comes first: a folder is never seen without its lock while its
// run is alive.
bool TRecoveryStore::EnsureOwnFolder() {
    if (FFolderMade)
        return true;
    const QString folder = FRootPath + FId;
    if (!QDir().mkpath(FRootPath))
        return false;
    if (!FLock) {
        FLock = MakeLock(folder);
        if (!FLock->tryLock(0)) {
            FLock.reset();
            return false;
        }
    }
    FFolderMade = QDir().mkpath(folder);
    return FFolderMade;
}

void TRecoveryStore::Save(const TLabelPrint& doc, const QString& originalPath) {
    auto job = std::make_unique<TJob>();
    TLabelFile::SaveToXml(doc, job->Xml.Root(), &job->TableData);
    job->Table = doc.DataTable;
    job->OriginalPath = originalPath;
    job->Time = TClock::Now();
    {
        std::lock_guard guard(FMutex);
        FWaiting = std::move(job);
    }
    FWake.notify_all();
}

void TRecoveryStore::Wait() {
    std::unique_lock guard(FMutex);
    FIdle.wait(guard, [this] { return !FWaiting && !FWriting; });
}

QString TRecoveryStore::LastError() const {
    std::lock_guard guard(FMutex);
    return FLastError;
}

void TRecoveryStore::Run() {
    std::unique_lock guard(FMutex);
    for (;;) {
        FWake.wait(guard, [this] { return FStop || FWaiting; });
        if (!FWaiting)
            return;
        std::unique_ptr<TJob> job = std::move(FWaiting);
        FWriting = true;
        guard.unlock();
        Write(*job);
        job.reset();
        guard.lock();
        FWriting = false;
        FIdle.notify_all();
    }
}

// On the worker. Nothing here may throw out of the thread: failures are kept
// for LastError.
void TRecoveryStore::Write(TJob& job) {
    QString error;
    if (!EnsureOwnFolder()) {
        error = QStringLiteral("%1: the recovery folder cannot be made").arg(FRootPath + FId);
    } else {
        job.Table.SaveToNode(*job.TableData);
        const QString folder = FRootPath + FId + QLatin1Char('/');
        TXmlDocument info(InfoRootName);
        info.Root()->WriteString(u"OriginalPath", job.OriginalPath);
        info.Root()->WriteString(u"Time", job.Time.toString(Qt::ISODateWithMs));
        if (SaveBytesAtomically(folder + LabelFileName, job.Xml.SaveToBytes(), &error))
            info.SaveToFile(folder + InfoFileName, &error);
    }
    std::lock_guard guard(FMutex);
    FLastError = error;
}

void TRecoveryStore::Discard() {
    std::unique_lock guard(FMutex);
    FWaiting.reset();
    FIdle.wait(guard, [this] { return !FWriting; });
    guard.unlock();
    if (FFolderMade)
        QDir(FRootPath + FId).removeRecursively();
    FFolderMade = false;
}

std::vector<TRecoveryEntry> TRecoveryStore::Pending() {
    std::vector<TRecoveryEntry> entries;
    const QDir root(FRootPath);
    for (const QFileInfo& sub : root.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (sub.fileName() == FId)
            continue;
        const QString folder = sub.absoluteFilePath();
        if (!FClaimed.count(folder)) {
            std::unique_ptr<QLockFile> lock = MakeLock(folder);
            if (!lock->tryLock(0))
                continue; // its designer is still running
            FClaimed[folder] = std::move(lock);
        }
        const QString label = folder + QLatin1Char('/') + LabelFileName;
        if (!QFileInfo::exists(label)) {
            // A run that ended before its first copy was written.
            Release(folder);
            continue;
        }
        TRecoveryEntry entry;
        entry.FilePath = label;
        TXmlDocument info;
        if (info.LoadFromFile(folder + QLatin1Char('/') + InfoFileName) &&
            info.Root()->Name() == InfoRootName) {
            entry.OriginalPath = info.Root()->ReadString(u"OriginalPath");
            entry.Time = QDateTime::fromString(info.Root()->ReadString(u"Time"), Qt::ISODateWithMs);
        }
        entries.push_back(std::move(entry));
    }
    // Locks left by runs that ended before they made their folder.
    for (const QFileInfo& file : root.entryInfoList({QStringLiteral("*.lock")}, QDir::Files)) {
        const QString folder = file.absolutePath() + QLatin1Char('/') + file.completeBaseName();
        if (folder != FRootPath + FId && !QFileInfo::exists(folder) && !FClaimed.count(folder))
            MakeLock(folder)->tryLock(0); // taken from a dead run, and removed again on release
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const TRecoveryEntry& a, const TRecoveryEntry& b) { return a.Time > b.Time; });
    return entries;
}

bool TRecoveryStore::Take(const TRecoveryEntry& entry, TLabelPrint& doc, QString* error) {
    const QString folder = QFileInfo(entry.FilePath).absolutePath();
    if (!FClaimed.count(folder)) {
        if (error)
            *error = QStringLiteral("%1: not a recovered label of this run").arg(entry.FilePath);
        return false;
    }
    try {
        if (!doc.LoadFromFile(entry.FilePath)) {
            if (error)
                *error = QStringLiteral("%1: not a label file").arg(entry.FilePath);
            return false;
        }
    } catch (const EKelvoraError& e) {
        if (error)
            *error = e.Message();
        return false;
    } catch (const std::exception& e) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(entry.FilePath, QString::fromLocal8Bit(e.what()));
        return false;
    }
    // The recovered work has not been saved where the user keeps it.
    doc.IsModified = true;
    Release(folder);
    return true;
}

void TRecoveryStore::Dismiss(const TRecoveryEntry& entry) {
    const QString folder = QFileInfo(entry.FilePath).absolutePath();
    if (FClaimed.count(folder))
        Release(folder);
}

// Removes a claimed folder, then its lock.
void TRecoveryStore::Release(const QString& folder) {
    QDir(folder).removeRecursively();
    FClaimed.erase(folder);
}
