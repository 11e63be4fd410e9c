#pragma once

#include <QString>
#include <memory>

class QLockFile;

// One process at a time on a folder: a lock file in it, held for as long as the lock lives and
// removed when it goes. The file names the process, its program and its computer (QLockFile's
// format). A lock never keeps the folder's owner out for good:
// - a lock left on this computer by a process that no longer runs (killed, or from before a
//   restart) is taken over, however old it is;
// - a file that cannot be read as a lock (empty, garbled, no process number) is taken over, once
//   it is old enough not to be another start's lock still being written;
// - a lock naming another computer (a folder copied or restored from there) cannot be checked
//   from here: the caller asks whether the program still runs there, and takes it over (takeOver);
// - a lock file that cannot be removed (a folder, a file the user may not delete) is reported
//   with its path, so that the user can remove it.
namespace qm {

class FolderLock
{
public:
    enum class Outcome {
        Held,           // this lock holds the folder
        HeldByAnother,  // a process running on this computer holds it
        HeldElsewhere,  // the lock names another computer (holder()); takeOver() takes it
        CannotTakeOver, // the lock file (path()) is no lock or left over, but cannot be removed
        Unavailable,    // no lock file can be made (a folder that cannot be written): nothing held
    };

    FolderLock(const QString &folder, const QString &fileName);
    ~FolderLock();
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

    Outcome outcome() const { return m_outcome; }
    QString folder() const { return m_folder; }
    // The lock file's full path.
    QString path() const;
    // The computer a lock held elsewhere names (its host name; empty when the lock gives none).
    QString holder() const { return m_holder; }

    // With HeldElsewhere, once the user has said that the program no longer runs there: removes
    // that lock and takes the folder; the new outcome.
    Outcome takeOver();

private:
    enum class TakeOver { LeftOver, ElsewhereToo };
    // Takes the folder, taking over a lock left over (and one held elsewhere with ElsewhereToo).
    Outcome acquire(TakeOver takeOver = TakeOver::LeftOver);

    QString m_folder;
    std::unique_ptr<QLockFile> m_file;
    Outcome m_outcome;
    QString m_holder;
};

} // namespace qm
