#pragma once

#include <QString>

// One process at a time on a folder: a lock file in it, held with flock through one descriptor
// kept open for as long as the lock lives, and removed by its holder when it goes. The kernel
// lets go of the flock however the process ends, so on this computer a lock file whose flock no
// process holds is left over, whatever it says; nothing is judged by process numbers or ages.
// - A left-over lock file (a gone process's, empty, garbled, cut short, a link to nothing) is
//   taken over without a word.
// - A lock file whose flock a process holds keeps the folder (another copy, or one starting).
// - A left-over lock naming another computer (a folder copied or restored from there, or one
//   shared with it) cannot be checked from here: the caller asks whether the program still runs
//   there, and takes it over (takeOver).
// - What stands in the lock file's place and cannot be removed (a folder, another user's file)
//   is reported with its path, so that someone who may can remove it.
// The file names the process, its program and its computer (QLockFile's format: process number,
// program, host name, machine id, boot id), for other computers and for people.
namespace qm {

class FolderLock
{
public:
    enum class Outcome {
        Held,           // this lock holds the folder
        HeldByAnother,  // a process holds the lock file's flock (a copy running, or starting)
        HeldElsewhere,  // the lock names another computer (holder()); takeOver() takes it
        CannotTakeOver, // the lock file (path()) is no lock or left over, but cannot be removed
        Unavailable,    // no lock file can be made (a folder that cannot be written): nothing held
    };

    FolderLock(const QString &folder, const QString &fileName);
    // The holder removes its lock file, then lets go of it.
    ~FolderLock();
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

    Outcome outcome() const { return m_outcome; }
    QString folder() const { return m_folder; }
    // The lock file's full path.
    QString path() const;
    // The computer a lock held elsewhere names (its host name; empty when the lock gives none).
    QString holder() const { return m_holder; }
    // With CannotTakeOver: whether this user may remove what stands at path(). When not, only
    // the folder's owner (or the file's) or an administrator can.
    bool removableByUser() const { return m_removableByUser; }

    // With HeldElsewhere, once the user has said that the program no longer runs there: takes
    // that lock over; the new outcome.
    Outcome takeOver();

private:
    enum class TakeOver { LeftOver, ElsewhereToo };
    // Takes the folder, taking over a lock left over (and one held elsewhere with ElsewhereToo).
    Outcome acquire(TakeOver takeOver = TakeOver::LeftOver);
    // Removes what stands at the lock file's path and cannot be opened to be flocked (a link, a
    // socket); the outcome that ends the start, or nothing to go on.
    bool removeUnlockable(const QByteArray &folder, Outcome &ending);
    Outcome cannotTakeOver(bool removableByUser);
    // What a refused removal (its errno) means: a folder that cannot be written holds no lock at
    // all; anything else stands in the way until someone who may removes it.
    Outcome removalRefused(int error);

    QString m_folder;
    QByteArray m_path;
    int m_fd = -1; // the held lock file, while Held
    Outcome m_outcome = Outcome::Unavailable;
    QString m_holder;
    bool m_removableByUser = true;
};

} // namespace qm
